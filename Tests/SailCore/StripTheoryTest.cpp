/*
 * Checks the sideways force and the turning moments on a hull treated as strips between
 * neighbouring cross-sections. ComputeHullStrips turns sections, boat state and water surface into
 * a depth per section and an area and centre per wet strip; SampleStripOrbitalVelocities gives the
 * water's wave motion at those strips; ComputeStripTheoryLoads ends in a force and a moment.
 * Calm-water tests compare with sums worked out by hand on simple hulls, and wave tests with the
 * exact wave functions. An empty FHullWaveGrid goes with the calm sea, while loads in waves use a
 * filled grid or the overload that builds its own.
 */
#include "StripTheory.h"

#include "BoatDefinition.h"
#include "CoreTestFixtures.h"
#include "HullPressure.h"
#include "SeaState.h"
#include "WaveKinematics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
const double Pi = std::acos(-1.0);

// One long, gentle wave (200 m) travelling along +x.
const FSeaState& LongWaveSea()
{
    const double K = 2.0 * Pi / 200.0;
    static const FSeaState Sea(DefaultSeaSettings, {{0.5, K, std::sqrt(9.80665 * K), 1.0, 0.0, 0.2}});
    return Sea;
}

// Sections 1 m apart from x = 0 aft, each reaching from ZMin to 1 m above the still water.
FHullSections MakeSections(const std::vector<double>& ZMins, double X0 = 0.0)
{
    FHullSections S;
    for (size_t I = 0; I < ZMins.size(); ++I)
    {
        S.Sections.push_back({X0 + static_cast<double>(I), ZMins[I], 1.0, 0.5});
    }
    return S;
}

// Position and orientation stay at their defaults, so U is speed ahead and V speed to port, in
// body and world axes alike.
FRigidBodyState Moving(double U, double V)
{
    FRigidBodyState S;
    S.Velocity = {U, V, 0.0};
    return S;
}

FWrench CalmLoads(const FHullSections& Sections, const FRigidBodyState& State)
{
    return ComputeStripTheoryLoads(Sections, State, CalmSea(), FHullWaveGrid{}, 0.0);
}
} // namespace

TEST(StripTheory, StripsOfAnEvenHull)
{
    const FHullSections Sections = MakeSections({-1, -1, -1, -1, -1}, -2.0);
    const FHullStrips Strips = ComputeHullStrips(Sections, FRigidBodyState{}, CalmSea(), FHullWaveGrid{});
    ASSERT_EQ(Strips.Count, 4);
    for (int I = 0; I < 4; ++I)
    {
        EXPECT_EQ(Strips.DepthIndex[I], I);
        // Mean depth of both ends times the 1 m spacing: (1 + 1) / 2 * 1 = 1.
        EXPECT_DOUBLE_EQ(Strips.StripArea[I], 1.0);
        EXPECT_DOUBLE_EQ(Strips.StripCentre[I].X, -1.5 + I);
        EXPECT_EQ(Strips.StripCentre[I].Y, 0.0);
        EXPECT_DOUBLE_EQ(Strips.StripCentre[I].Z, -0.5);
    }
    for (int K = 0; K < 5; ++K)
    {
        EXPECT_DOUBLE_EQ(Strips.Depth[K], 1.0);
    }
}

TEST(StripTheory, ImmersedIntervalOfASection)
{
    const struct
    {
        const char* Name;
        double ZMin, ZMax;
        double Depth, Mid;
    } Cases[] = {
        {"bottom wet, top dry", -1.5, 1.0, 1.5, -0.75},
        {"fully under water", -3.0, -1.0, 2.0, -2.0},
        {"out of the water", 0.5, 2.0, 0.0, 0.5},
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        FHullSections S;
        S.Sections = {{0.0, C.ZMin, C.ZMax, 0.5}, {1.0, -1.0, 1.0, 0.5}};
        const FHullStrips Strips = ComputeHullStrips(S, FRigidBodyState{}, CalmSea(), FHullWaveGrid{});
        EXPECT_DOUBLE_EQ(Strips.Depth[0], C.Depth);
        ASSERT_EQ(Strips.Count, 1);
        // The centre height is the mean of the two ends' immersed mid-heights, the second end
        // giving -0.5: for the first case (-0.75 - 0.5) / 2 = -0.625. A dry first end has no
        // immersed part, so the wet end's -0.5 stands alone.
        const double Z = C.Depth > 0 ? (C.Mid + -0.5) * 0.5 : -0.5;
        EXPECT_DOUBLE_EQ(Strips.StripCentre[0].Z, Z);
    }
    // Upside down the top of the section is the wet end.
    FRigidBodyState Capsized;
    // A half turn about X, with the scalar part of the quaternion first. The body interval -1 to 2
    // becomes -2 to 1 in the world, so 2 m are wet; in body axes that is 0 to 2, with the centre
    // at +1.
    Capsized.Orientation = {0.0, 1.0, 0.0, 0.0};
    FHullSections S;
    S.Sections = {{0.0, -1.0, 2.0, 0.5}, {1.0, -1.0, 2.0, 0.5}};
    const FHullStrips Strips = ComputeHullStrips(S, Capsized, CalmSea(), FHullWaveGrid{});
    EXPECT_DOUBLE_EQ(Strips.Depth[0], 2.0);
    EXPECT_DOUBLE_EQ(Strips.StripCentre[0].Z, 1.0);
}

TEST(StripTheory, DryStripsAreLeftOut)
{
    // Sections 2 to 4 are out of the water: the strips between 2-3 and 3-4 are dropped.
    const FHullSections Sections = MakeSections({-1, -1, 0.5, 0.5, 0.5, -1, -1});
    const FHullStrips Strips = ComputeHullStrips(Sections, FRigidBodyState{}, CalmSea(), FHullWaveGrid{});
    ASSERT_EQ(Strips.Count, 4);
    // DepthIndex names the aft section of a strip, so the list skips 2 and 3. This index ties a
    // strip to its two depths once strips are missing.
    const int Expected[] = {0, 1, 4, 5};
    for (int I = 0; I < 4; ++I)
    {
        EXPECT_EQ(Strips.DepthIndex[I], Expected[I]);
    }
    // A strip with one wet end takes that end's mid-height and half its depth as area.
    EXPECT_DOUBLE_EQ(Strips.StripArea[1], 0.5);
    EXPECT_DOUBLE_EQ(Strips.StripCentre[1].Z, -0.5);
}

TEST(StripTheory, NoStripsWithoutWaterOrSections)
{
    // Raised by 5 m, the lowest point is 4 m above the water. The boat keeps moving sideways, so a
    // strip counted by mistake would produce a force.
    FRigidBodyState Lifted = Moving(2.0, 1.0);
    Lifted.Position.Z = 5.0;
    EXPECT_EQ(ComputeHullStrips(MakeSections({-1, -1, -1}), Lifted, CalmSea(), FHullWaveGrid{}).Count, 0);
    EXPECT_EQ(Vec3::Length(CalmLoads(MakeSections({-1, -1, -1}), Lifted).Force), 0.0);
    EXPECT_EQ(ComputeHullStrips(MakeSections({-1}), Moving(2, 1), CalmSea(), FHullWaveGrid{}).Count, 0);
    EXPECT_EQ(Vec3::Length(CalmLoads(MakeSections({-1}), Moving(2, 1)).Force), 0.0);
    EXPECT_EQ(Vec3::Length(ComputeStripTheoryLoads(MakeSections({}), Moving(2, 1), LongWaveSea(), 0.0).Force), 0.0);
}

TEST(StripTheory, StraightAheadOrAtRestGivesNoLoad)
{
    const FHullSections Sections = MakeSections({-0.5, -1.5, -1.0, -0.5});
    for (const FRigidBodyState& S : {Moving(0, 0), Moving(3, 0), Moving(-2, 0)})
    {
        const FWrench W = CalmLoads(Sections, S);
        EXPECT_EQ(Vec3::Length(W.Force), 0.0);
        EXPECT_EQ(Vec3::Length(W.Moment), 0.0);
    }
}

struct FLoadCase
{
    const char* Name;
    double U, V; // body velocity through the water, m/s
};

TEST(StripTheory, CrossFlowDragAndAddedMassMomentum)
{
    // Depths 1.5, 1.0, 0.5 from aft to fore: going ahead the depth grows downstream (aft).
    const FHullSections Sections = MakeSections({-1.5, -1.0, -0.5});
    const double Areas[] = {1.25, 0.75};
    const double Xc[] = {0.5, 1.5};
    const double Zc[] = {(-0.75 - 0.5) / 2, (-0.5 - 0.25) / 2};
    // Differences of squared depth between a strip's aft and fore ends, since the momentum term
    // goes with depth squared: 1.25 and 0.75.
    const double Growth[] = {1.5 * 1.5 - 1.0, 1.0 - 0.25}; // going ahead
    const FLoadCase Cases[] = {
        {"pure sideways", 0.0, 1.2},
        {"small drift angle", 3.0, 0.4},
        {"large drift angle: the momentum term is held", 1.0, -2.0},
        {"astern: the depth shrinks downstream", -2.0, 0.5},
    };
    for (const FLoadCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        double Fy = 0.0, Mx = 0.0, Mz = 0.0;
        for (int I = 0; I < 2; ++I)
        {
            // Only the momentum term uses this limited sideways speed, held at |U| tan(20
            // degrees); the drag keeps the full V. At U = 1, V = -2 it is -0.364.
            const double Vc = std::max(-std::fabs(C.U) * 0.36397, std::min(C.V, std::fabs(C.U) * 0.36397));
            // Only growth in depth downstream adds force; astern these strips shrink downstream,
            // so the term is zero.
            const double Delta = C.U >= 0 ? Growth[I] : 0.0;
            // Both parts oppose V. In the pure sideways case the second part is zero and the
            // strips give -512.5 * 1.25 * 1.44 = -922.5 and -512.5 * 0.75 * 1.44 = -553.5.
            const double F = -512.5 * Areas[I] * C.V * std::fabs(C.V) - 1025.0 * Pi / 2 * std::fabs(C.U) * Vc * Delta;
            Fy += F;
            // The moment is the cross product of centre and force; with force along Y only, that
            // leaves -z F about X and x F about Z.
            Mx += -Zc[I] * F;
            Mz += Xc[I] * F;
        }
        const FWrench W = CalmLoads(Sections, Moving(C.U, C.V));
        EXPECT_NEAR(W.Force.Y, Fy, 1e-9 * std::fabs(Fy));
        EXPECT_NEAR(W.Moment.X, Mx, 1e-9 * std::fabs(Fy));
        EXPECT_NEAR(W.Moment.Z, Mz, 1e-9 * std::fabs(Fy));
        EXPECT_EQ(W.Force.X, 0.0);
        EXPECT_EQ(W.Force.Z, 0.0);
    }
    // Beyond 20 degrees of drift the momentum term no longer grows with the sideways speed.
    const FWrench A = CalmLoads(Sections, Moving(1.0, 0.5));
    const FWrench B = CalmLoads(Sections, Moving(1.0, 1.0));
    // Both sideways speeds lie past the limit of 0.364 at U = 1, so what remains after removing
    // the drag must be equal. The strip areas 1.25 + 0.75 sum to the 2.0 used here.
    const double DragA = -512.5 * 2.0 * 0.5 * 0.5, DragB = -512.5 * 2.0 * 1.0;
    EXPECT_NEAR(A.Force.Y - DragA, B.Force.Y - DragB, 1e-9);
}

TEST(StripTheory, LoadsTurnWithTheBoat)
{
    const FHullSections Sections = MakeSections({-1.5, -1.0, -0.5});
    FRigidBodyState North;
    // A quarter turn about Z: the bow points along world +Y and port along world -X. The world
    // velocity (-0.4, 3) is therefore 3 ahead and 0.4 to port, the same as for the unturned boat
    // below, whose force along +Y corresponds to world -X here.
    North.Orientation = {std::cos(Pi / 4), 0.0, 0.0, std::sin(Pi / 4)};
    North.Velocity = {-0.4, 3.0, 0.0}; // ahead and to port
    const FWrench W = CalmLoads(Sections, North);
    const FWrench E = CalmLoads(Sections, Moving(3.0, 0.4));
    EXPECT_NEAR(W.Force.X, -E.Force.Y, 1e-9);
    EXPECT_NEAR(W.Moment.Y, E.Moment.X, 1e-9);
    EXPECT_NEAR(W.Moment.Z, E.Moment.Z, 1e-9);
}

TEST(StripTheory, OrbitalVelocitySamplesAndFill)
{
    const FSeaState& Sea = LongWaveSea();
    const struct
    {
        int Sections;
        // Every fourth strip is sampled, plus the last one. 11 sections make 10 strips, sampled at
        // 0, 4, 8 and 9; with 17 strips the last, 16, already falls on a fourth.
        std::vector<int> Sampled;
    } Cases[] = {
        {6, {0, 4}},        // 5 strips: linear fill
        {11, {0, 4, 8, 9}}, // 10 strips: cubic fill
        {21, {0, 4, 8, 12, 16, 19}},
        {18, {0, 4, 8, 12, 16}},
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Sections);
        const FHullSections Sections = MakeSections(std::vector<double>(C.Sections, -1.0), -10.0);
        FRigidBodyState S;
        S.Position = {13.0, 4.0, 0.0};
        const FHullStrips Strips = ComputeHullStrips(Sections, S, CalmSea(), FHullWaveGrid{});
        const FStripVelocities U = SampleStripOrbitalVelocities(Strips, S, Sea, 7.0);
        for (int I = 0; I < Strips.Count; ++I)
        {
            const FPoint3 World = Vec3::Add(S.Position, Strips.StripCentre[I]);
            const FPoint3 Exact = ComputeOrbitalVelocity(Sea, World, 7.0);
            const bool bSampled = std::find(C.Sampled.begin(), C.Sampled.end(), I) != C.Sampled.end();
            if (bSampled)
            {
                EXPECT_EQ(U[I].X, Exact.X) << I;
                EXPECT_EQ(U[I].Z, Exact.Z) << I;
            }
            else
            {
                // A 200 m wave over a few metres: the cubic is far closer than a straight line would be.
                const double Tol = C.Sections == 6 ? 2e-3 : 1e-5;
                EXPECT_NEAR(U[I].X, Exact.X, Tol) << I;
                EXPECT_NEAR(U[I].Z, Exact.Z, Tol) << I;
                EXPECT_NE(U[I].X, Exact.X) << I; // not sampled
            }
        }
    }
    // A calm sea has no orbital motion.
    const FHullSections Sections = MakeSections(std::vector<double>(9, -1.0));
    const FHullStrips Strips = ComputeHullStrips(Sections, FRigidBodyState{}, CalmSea(), FHullWaveGrid{});
    const FStripVelocities U = SampleStripOrbitalVelocities(Strips, FRigidBodyState{}, CalmSea(), 3.0);
    for (int I = 0; I < Strips.Count; ++I)
    {
        EXPECT_EQ(Vec3::Length(U[I]), 0.0);
    }
}

TEST(StripTheory, LeftOutStripsFallBackToLinearFill)
{
    // 12 sections with sections 5 and 6 dry: the strip between them is left out, so the four samples
    // around it are not evenly spaced and the fill is linear between neighbouring samples.
    std::vector<double> ZMins(12, -1.0);
    ZMins[5] = ZMins[6] = 0.5;
    const FHullSections Sections = MakeSections(ZMins, -6.0);
    FRigidBodyState S;
    S.Position = {50.0, 0.0, 0.0};
    const FHullStrips Strips = ComputeHullStrips(Sections, S, CalmSea(), FHullWaveGrid{});
    ASSERT_EQ(Strips.Count, 10);
    const FStripVelocities U = SampleStripOrbitalVelocities(Strips, S, LongWaveSea(), 2.0);
    // Samples 0, 4, 8, 9: strips 1 to 3 lie on the line between strips 0 and 4.
    for (int I = 1; I < 4; ++I)
    {
        const double F =
            (Strips.StripCentre[I].X - Strips.StripCentre[0].X) / (Strips.StripCentre[4].X - Strips.StripCentre[0].X);
        EXPECT_NEAR(U[I].X, U[0].X + (U[4].X - U[0].X) * F, 1e-15);
        EXPECT_NEAR(U[I].Z, U[0].Z + (U[4].Z - U[0].Z) * F, 1e-15);
    }
}

TEST(StripTheory, WavesChangeTheImmersionThroughTheGrid)
{
    const FBoatDefinition Def = BuildDefaultBoatDefinition();
    const FPoint3 Cg = Def.CentreOfGravity;
    // Sections and mesh are moved so that the centre of gravity is the origin, and S.Position puts
    // them back in place. Both must get the same shift for the grid to fit the sections.
    const FHullSections Sections = OffsetHullSections(Def.HullSections, {-Cg.X, -Cg.Y, -Cg.Z});
    const FSeaState Sea(DefaultSeaSettings);
    FRigidBodyState S;
    S.Position = Cg;
    S.Velocity = {2.0, 0.6, 0.0};
    const FIndexedMesh Mesh = BuildIndexedMesh(TranslateTriangles(Def.HullTriangles, {-Cg.X, -Cg.Y, -Cg.Z}));
    FPressureWorkspace W;
    // Has to run first: it fills W.Grid for this pose and time, which the strips below read. The
    // later exact and load calls use the same time, 11.0.
    ComputeHullPressure(Mesh, S, Sea, 11.0, false, W);
    const FHullStrips Strips = ComputeHullStrips(Sections, S, Sea, W.Grid);
    const FHullStrips Still = ComputeHullStrips(Sections, S, CalmSea(), FHullWaveGrid{});
    ASSERT_GT(Strips.Count, 10);
    // Each section's depth follows the exact immersion of its ends to about a centimetre.
    for (size_t K = 1; K + 1 < Sections.Sections.size(); ++K)
    {
        const FHullSection& Sec = Sections.Sections[K];
        const double Sb = ExactPressureHead(Sea, {Cg.X + Sec.X, Cg.Y, Cg.Z + Sec.ZMin}, 11.0).Immersion;
        // Immersion at the section's bottom, limited to the section's own height: 0 when dry, ZMax
        // - ZMin when fully under.
        const double Expected = std::min(std::max(Sb, 0.0), Sec.ZMax - Sec.ZMin);
        EXPECT_NEAR(Strips.Depth[K], Expected, 0.02) << K;
    }
    bool bDiffers = false;
    for (size_t K = 0; K < Sections.Sections.size(); ++K)
    {
        bDiffers = bDiffers || std::fabs(Strips.Depth[K] - Still.Depth[K]) > 0.01;
    }
    EXPECT_TRUE(bDiffers);
    // The form that builds its own grid over the sections agrees with the hull's grid.
    const FWrench A = ComputeStripTheoryLoads(Sections, S, Sea, W.Grid, 11.0);
    const FWrench B = ComputeStripTheoryLoads(Sections, S, Sea, 11.0);
    // The two grids are laid out over different points, so the forces agree to 2 percent and not
    // exactly.
    EXPECT_NEAR(A.Force.Y, B.Force.Y, 0.02 * std::fabs(A.Force.Y));
    EXPECT_LT(A.Force.Y, 0.0); // drifting to port is resisted
}
