// Strip-theory hull loads.
#include "StripTheory.h"

#include "HullLoads.h"
#include "HullPressure.h"
#include "WaveKinematics.h"

#include <algorithm>
#include <cmath>

namespace
{
// Caps the count at what the fixed-size strip and point arrays hold. The minimum is taken in
// size_t, before the narrowing cast.
int32_t UsableSectionCount(const FHullSections& Sections)
{
    return static_cast<int32_t>(std::min(Sections.Sections.size(), static_cast<size_t>(MaxStripSections)));
}

// World point of the centre-plane point at body x and body z of a section.
FPoint3 SectionPoint(const FRigidBodyState& State, const FPoint3& Ex, const FPoint3& Ez, double X, double Z)
{
    return {State.Position.X + X * Ex.X + Z * Ez.X, State.Position.Y + X * Ex.Y + Z * Ez.Y,
            State.Position.Z + X * Ex.Z + Z * Ez.Z};
}

// Velocity at X on the Lagrange cubic through the four samples (Xs, Us).
FPoint3 LagrangeCubic(const double (&Xs)[4], const FPoint3 (&Us)[4], double X)
{
    FPoint3 R;
    for (int A = 0; A < 4; ++A)
    {
        // L is the weight of sample A: 1 at Xs[A] and 0 at the other three positions, so the curve
        // passes through all four samples. The four Xs must differ or the division fails. With Xs
        // 0, 4, 8, 12 and X = 6 the weights are -0.0625, 0.5625, 0.5625, -0.0625.
        double L = 1.0;
        for (int B = 0; B < 4; ++B)
        {
            if (B != A)
            {
                L *= (X - Xs[B]) / (Xs[A] - Xs[B]);
            }
        }
        R = Vec3::Add(R, Vec3::Scale(Us[A], L));
    }
    return R;
}
} // namespace

int32_t StripGridPoints(const FHullSections& Sections, const FRigidBodyState& State,
                        std::array<FPoint3, 2 * MaxStripSections>& Out)
{
    const int32_t M = UsableSectionCount(Sections);
    if (M < 2)
    {
        return 0;
    }
    // Every section point lies in the centre plane, so rotating the body x and z axes once is
    // enough for all of them.
    const FPoint3 Ex = RotateVector(State.Orientation, {1.0, 0.0, 0.0});
    const FPoint3 Ez = RotateVector(State.Orientation, {0.0, 0.0, 1.0});
    for (int32_t K = 0; K < M; ++K)
    {
        const FHullSection& Sec = Sections.Sections[K];
        // Section K owns slots 2K (bottom) and 2K + 1 (top); ComputeHullStrips reads the array
        // back by the same rule.
        Out[2 * static_cast<size_t>(K)] = SectionPoint(State, Ex, Ez, Sec.X, Sec.ZMin);
        Out[2 * static_cast<size_t>(K) + 1] = SectionPoint(State, Ex, Ez, Sec.X, Sec.ZMax);
    }
    return 2 * M;
}

// Works in two passes: first the immersed span of each section from the water level at its two
// ends, then one strip for each neighbouring pair with at least one wet section. Depth stays
// indexed by section, while the other arrays are indexed by strip.
FHullStrips ComputeHullStrips(const FHullSections& Sections, const FRigidBodyState& State, const FSeaState& Sea,
                              const FHullWaveGrid& Grid)
{
    FHullStrips Strips;
    const int32_t M = UsableSectionCount(Sections);
    if (M <= 1)
    {
        return Strips;
    }
    std::array<FPoint3, 2 * MaxStripSections> Points;
    StripGridPoints(Sections, State, Points);
    const bool bWaves = !Sea.Primary.empty();
    std::array<double, MaxStripSections> MidHeight{};
    for (int32_t K = 0; K < M; ++K)
    {
        const FHullSection& Sec = Sections.Sections[K];
        const FPoint3& Bottom = Points[2 * static_cast<size_t>(K)];
        const FPoint3& Top = Points[2 * static_cast<size_t>(K) + 1];
        // In a calm sea the grid is not read: the surface is z = 0, so the immersion is simply -Z.
        const double Sb = bWaves ? SampleHullWaveGrid(Grid, Bottom).Immersion : -Bottom.Z;
        const double St = bWaves ? SampleHullWaveGrid(Grid, Top).Immersion : -Top.Z;
        double Lo = Sec.ZMin;
        double Hi = Sec.ZMax;
        if (Sb >= 0.0 && St < 0.0)
        {
            // The waterline is placed by taking immersion as linear between the ends. With ZMin =
            // -0.5, ZMax = 1.0, Sb = 0.5 and St = -1.0, Hi becomes 0.0 and the depth 0.5 m. The
            // signs differ here, so the divisor cannot be zero.
            Hi = Sec.ZMin + (Sec.ZMax - Sec.ZMin) * Sb / (Sb - St);
        }
        else if (Sb < 0.0 && St >= 0.0)
        {
            // Top wet and bottom dry, as when the hull is upside down: the immersed span runs from
            // the crossing up to ZMax.
            Lo = Sec.ZMax + (Sec.ZMin - Sec.ZMax) * St / (St - Sb);
        }
        else if (Sb < 0.0 && St < 0.0)
        {
            Hi = Lo;
        }
        Strips.Depth[K] = Hi - Lo;
        MidHeight[K] = (Lo + Hi) * 0.5;
    }
    for (int32_t J = 0; J + 1 < M; ++J)
    {
        const bool bAft = Strips.Depth[J] > 0.0;
        const bool bFore = Strips.Depth[J + 1] > 0.0;
        if (!bAft && !bFore)
        {
            continue; // a dry strip is left out; later strips shift down
        }
        const int32_t N = Strips.Count++;
        const double X0 = Sections.Sections[J].X;
        const double X1 = Sections.Sections[J + 1].X;
        // Once a dry strip has been skipped, the strip number N and the section number J differ,
        // so Depth must be looked up through this index.
        Strips.DepthIndex[N] = J;
        // Trapezoid between the two section depths; a dry end counts as 0 and leaves a triangle.
        // Depths 0.4 and 0.6 at 0.5 m spacing give 0.25 m^2. The area is positive only if the
        // sections run from aft to fore.
        Strips.StripArea[N] = (Strips.Depth[J] + Strips.Depth[J + 1]) * 0.5 * (X1 - X0);
        // A dry section's mid-height is just its ZMin, so it is kept out of the average.
        const double Zc =
            (bAft && bFore) ? (MidHeight[J] + MidHeight[J + 1]) * 0.5 : (bAft ? MidHeight[J] : MidHeight[J + 1]);
        Strips.StripCentre[N] = {(X0 + X1) * 0.5, 0.0, Zc};
    }
    return Strips;
}

FStripVelocities SampleStripOrbitalVelocities(const FHullStrips& Strips, const FRigidBodyState& State,
                                              const FSeaState& Sea, double T)
{
    FStripVelocities U{};
    const int32_t N = std::min(Strips.Count, MaxHullStrips);
    if (N < 1 || Sea.Primary.empty())
    {
        return U;
    }
    // Every fourth strip and the last: each sample is an evaluation of every wave component.
    int32_t Samples[MaxHullStrips / 4 + 1];
    // With 32 strips the samples are 0, 4, ..., 28 and 31, nine in all, which exactly fills the
    // array.
    int32_t SampleCount = 0;
    for (int32_t G = 0; G < N; G += 4)
    {
        Samples[SampleCount++] = G;
    }
    // With 9 strips the list 0, 4, 8 already ends on the last one; adding it again would give two
    // samples at the same x.
    if (Samples[SampleCount - 1] != N - 1)
    {
        Samples[SampleCount++] = N - 1;
    }
    for (int32_t K = 0; K < SampleCount; ++K)
    {
        const int32_t G = Samples[K];
        const FPoint3 World = Vec3::Add(State.Position, RotateVector(State.Orientation, Strips.StripCentre[G]));
        U[G] = ComputeOrbitalVelocity(Sea, World, T);
    }
    for (int32_t K = 0; K + 1 < SampleCount; ++K)
    {
        const int32_t G0 = Samples[K];
        const int32_t G1 = Samples[K + 1];
        if (G1 - G0 < 2)
        {
            continue;
        }
        bool bCubic = false;
        double Xs[4];
        FPoint3 Us[4];
        if (SampleCount >= 4)
        {
            // The window is one sample before the interval to two after it, moved inwards at the
            // ends. With nine samples, K = 0 starts at 0 and K = 7 starts at 5.
            const int32_t B = std::min(std::max(K - 1, 0), SampleCount - 4);
            const int32_t D = Samples[B];
            const int32_t E = Samples[B + 3];
            // Evenly spaced only when no dry strip was left out between them.
            bCubic = Strips.DepthIndex[E] - Strips.DepthIndex[D] == E - D;
            for (int A = 0; A < 4; ++A)
            {
                Xs[A] = Strips.StripCentre[Samples[B + A]].X;
                Us[A] = U[Samples[B + A]];
            }
        }
        const double X0 = Strips.StripCentre[G0].X;
        const double X1 = Strips.StripCentre[G1].X;
        for (int32_t I = G0 + 1; I < G1; ++I)
        {
            const double X = Strips.StripCentre[I].X;
            if (bCubic)
            {
                U[I] = LagrangeCubic(Xs, Us, X);
            }
            else
            {
                const double F = (X - X0) / (X1 - X0);
                U[I] = Vec3::Add(U[G0], Vec3::Scale(Vec3::Sub(U[G1], U[G0]), F));
            }
        }
    }
    return U;
}

FWrench SumStripLoads(const FHullSections& Sections, const FHullStrips& Strips, const FRigidBodyState& State,
                      const FStripVelocities& RelativeVelocities)
{
    double Fy = 0.0;
    double Mx = 0.0;
    double Mz = 0.0;
    const int32_t N = std::min(Strips.Count, MaxHullStrips);
    for (int32_t I = 0; I < N; ++I)
    {
        const double U = RelativeVelocities[I].X;
        const double V = RelativeVelocities[I].Y;
        const int32_t J = Strips.DepthIndex[I];
        // Positive U means the strip moves forward through the water, so its aft section J is the
        // downstream end. T1 is the downstream depth, T2 the upstream one.
        const double T1 = U >= 0.0 ? Strips.Depth[J] : Strips.Depth[J + 1];
        const double T2 = U >= 0.0 ? Strips.Depth[J + 1] : Strips.Depth[J];
        // Growth of the squared immersed depth towards the downstream end; none where it shrinks.
        const double Delta = std::max(T1 * T1 - T2 * T2, 0.0);
        // Bounds the sideways speed in the momentum term only; the drag term uses the full V. With
        // U = 4 and a slope of 0.1, a V of 1 enters as 0.4.
        const double Limit = std::fabs(U) * Sections.MaxCrossFlowSlope;
        const double Vc = V > Limit ? Limit : (V < -Limit ? -Limit : V);
        // Both terms oppose V. The V * |V| form keeps the sign that a plain square would lose.
        const double F = -512.5 * Sections.CrossFlowDrag * Strips.StripArea[I] * V * std::fabs(V) -
                         1610.066234964769 * std::fabs(U) * Vc * Delta; // rho / 2 and rho pi / 2
        Fy += F;
        // Cross product of the arm (x, 0, z) with the side force (0, F, 0), which has no pitch
        // component.
        Mx += -Strips.StripCentre[I].Z * F;
        Mz += Strips.StripCentre[I].X * F;
    }
    return {RotateVector(State.Orientation, {0.0, Fy, 0.0}), RotateVector(State.Orientation, {Mx, 0.0, Mz})};
}

FWrench ComputeStripTheoryLoads(const FHullSections& Sections, const FRigidBodyState& State, const FSeaState& Sea,
                                const FHullWaveGrid& Grid, double T)
{
    const FHullStrips Strips = ComputeHullStrips(Sections, State, Sea, Grid);
    const FStripVelocities U = SampleStripOrbitalVelocities(Strips, State, Sea, T);
    FStripVelocities W{};
    // The water velocity is in world axes and differs per strip, so it is turned into a body-axis
    // relative velocity strip by strip before the loads are summed.
    for (int32_t I = 0; I < Strips.Count; ++I)
    {
        W[I] = WaterRelativeVelocity(State, Strips.StripCentre[I], U[I]);
    }
    return SumStripLoads(Sections, Strips, State, W);
}

FWrench ComputeStripTheoryLoads(const FHullSections& Sections, const FRigidBodyState& State, const FSeaState& Sea,
                                double T)
{
    std::array<FPoint3, 2 * MaxStripSections> Points;
    const int32_t Count = StripGridPoints(Sections, State, Points);
    if (Count == 0)
    {
        return {};
    }
    FHullWaveGrid Grid;
    // The span covers just the points that were written; the rest of the array is uninitialised.
    BuildHullWaveGrid(Grid, Sea, T, std::span<const FPoint3>(Points.data(), static_cast<size_t>(Count)),
                      HorizontalHeading(State.Orientation));
    return ComputeStripTheoryLoads(Sections, State, Sea, Grid, T);
}
