/*
 * Evaluates the sea at a point and time by summing its wave components: surface height and slope,
 * water velocity and acceleration, and pressure head. The functions share one phase formula, so
 * their results belong to the same moving surface. Motion and pressure fade with depth below the
 * instantaneous surface, not below still water, so the elevation has to be summed first. The forms
 * that take an FSeaState read just its primary list, and nothing is stored between calls.
 */
#include "WaveKinematics.h"

#include "SeaState.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
// Lists up to this length keep each phase's sine and cosine from the first pass for the second.
constexpr size_t KeptPhaseCount = 64;

double PhaseAt(const FWaveComponent& Component, double X, double Y, double T)
{
    // The phase stays constant for a point moving along (DirX, DirY) at Omega / Wavenumber, so
    // that is the way the crest travels.
    return Component.Wavenumber * (X * Component.DirX + Y * Component.DirY) - Component.Omega * T + Component.Phase;
}
} // namespace

double ComputeElevation(std::span<const FWaveComponent> Components, double X, double Y, double T)
{
    double Elevation = 0.0;
    for (const FWaveComponent& Component : Components)
    {
        Elevation += Component.Amplitude * std::cos(PhaseAt(Component, X, Y, T));
    }
    return Elevation;
}

double ComputeElevation(const FSeaState& Sea, double X, double Y, double T)
{
    return ComputeElevation(Sea.Primary, X, Y, T);
}

// Two passes are needed because the decay of each component depends on the height summed over all
// of them. Without bWithAcceleration the acceleration is left as constructed.
FOrbitalKinematics ComputeOrbitalKinematics(std::span<const FWaveComponent> Components, const FPoint3& Point, double T,
                                            bool bWithAcceleration)
{
    // The same flag decides both the storing and the reading of the arrays, which are not
    // initialised. Longer lists work too, but compute each sine and cosine twice.
    const bool bKeepPhases = Components.size() <= KeptPhaseCount;
    std::array<double, KeptPhaseCount> Sines;
    std::array<double, KeptPhaseCount> Cosines;

    // First pass: the surface height above the point and its rate of change.
    double Elevation = 0.0;
    double ElevationRate = 0.0;
    for (size_t I = 0; I < Components.size(); ++I)
    {
        const FWaveComponent& Component = Components[I];
        const double Theta = PhaseAt(Component, Point.X, Point.Y, T);
        const double Sin = std::sin(Theta);
        const double Cos = std::cos(Theta);
        if (bKeepPhases)
        {
            Sines[I] = Sin;
            Cosines[I] = Cos;
        }
        Elevation += Component.Amplitude * Cos;
        ElevationRate += Component.Amplitude * Component.Omega * Sin;
    }

    // Decay is measured from the instantaneous surface; above it the water moves as at the surface and
    // the stretching term is dropped.
    const double Below = Elevation - Point.Z;
    const double Depth = Below > 0.0 ? Below : 0.0;
    // A point at or above the surface has its depth held at 0, so the moving surface no longer
    // changes the decay and its rate must not enter the acceleration.
    if (!(Depth > 0.0))
    {
        ElevationRate = 0.0;
    }

    FOrbitalKinematics Result;
    FPoint3& U = Result.Velocity;
    FPoint3& A = Result.Acceleration;
    for (size_t I = 0; I < Components.size(); ++I)
    {
        const FWaveComponent& Component = Components[I];
        double Sin;
        double Cos;
        if (bKeepPhases)
        {
            Sin = Sines[I];
            Cos = Cosines[I];
        }
        else
        {
            const double Theta = PhaseAt(Component, Point.X, Point.Y, T);
            Sin = std::sin(Theta);
            Cos = std::cos(Theta);
        }
        const double E = std::exp(-(Component.Wavenumber * Depth)) * (Component.Omega * Component.Amplitude);
        U.X += E * Cos * Component.DirX;
        U.Y += E * Cos * Component.DirY;
        U.Z += E * Sin;
        if (bWithAcceleration)
        {
            // As the surface rises, a fixed point gets deeper and its decay factor shrinks. G is
            // that rate of loss, H the part from the turning phase; together they give the time
            // derivative of the velocity at a fixed point, without the water's own transport.
            const double G = (ElevationRate * Component.Wavenumber) * E;
            const double H = E * Component.Omega;
            A.X += (H * Sin - G * Cos) * Component.DirX;
            A.Y += (H * Sin - G * Cos) * Component.DirY;
            A.Z += -G * Sin - H * Cos;
        }
    }
    return Result;
}

FPoint3 ComputeOrbitalVelocity(const FSeaState& Sea, const FPoint3& Point, double T)
{
    return ComputeOrbitalKinematics(Sea.Primary, Point, T, false).Velocity;
}

FOrbitalKinematics ComputeOrbitalMotion(const FSeaState& Sea, const FPoint3& Point, double T)
{
    return ComputeOrbitalKinematics(Sea.Primary, Point, T, true);
}

FPoint3 ComputeOrbitalAcceleration(const FSeaState& Sea, const FPoint3& Point, double T)
{
    return ComputeOrbitalKinematics(Sea.Primary, Point, T, true).Acceleration;
}

FPoint3 ComputeSurfaceSlope(const FSeaState& Sea, double X, double Y, double T)
{
    FPoint3 Slope;
    for (const FWaveComponent& Component : Sea.Primary)
    {
        const double Steepness = Component.Amplitude * Component.Wavenumber * std::sin(PhaseAt(Component, X, Y, T));
        // The derivative of cos is -sin, hence the subtraction. Z is not touched.
        Slope.X -= Steepness * Component.DirX;
        Slope.Y -= Steepness * Component.DirY;
    }
    return Slope;
}

FImmersionHead ExactPressureHead(const FSeaState& Sea, const FPoint3& Point, double T)
{
    const double Elevation = ComputeElevation(Sea.Primary, Point.X, Point.Y, T);
    const double Immersion = Elevation - Point.Z;
    if (Immersion < 0.0)
    {
        // Above the water the negative immersion is still returned, so a caller can tell how far
        // the point is from the surface.
        return {Immersion, 0.0};
    }
    // Surface elevations decayed to the point's depth below the instantaneous surface.
    double Decayed = 0.0;
    for (const FWaveComponent& Component : Sea.Primary)
    {
        Decayed += std::cos(PhaseAt(Component, Point.X, Point.Y, T)) *
                   (std::exp(Component.Wavenumber * (Point.Z - Elevation)) * Component.Amplitude);
    }
    // Immersion - Elevation equals -Point.Z, so the head is the decayed wave height minus z. Under
    // a 1 m crest with wavenumber 0.1 at z = -4 it is 0.607 + 5 - 1 = 4.607 m, less than the
    // immersion of 5 m. At the surface nothing has decayed and the head is 0; negative sums are
    // cut to 0.
    return {Immersion, std::max((Decayed + Immersion) - Elevation, 0.0)};
}
