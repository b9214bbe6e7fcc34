/*
 * Checks the force, moment, wetted area and wetted centroid that ComputeHullPressure finds for a
 * mesh held about its centre of gravity. Boxes in a calm sea are compared with hydrostatics worked
 * out by hand. The default boat is compared with its at-rest figures and between different routes
 * to the same loads: heads read from a wave grid, exact heads, a grid filled only where it is
 * read, and a form without a workspace. The caller owns the workspace, which carries the grid and
 * the per-vertex buffers from call to call, so some tests keep two for comparison and others reuse
 * one to see what a call leaves in it.
 */
#include "HullPressure.h"

#include "BoatDefinition.h"
#include "CoreTestFixtures.h"
#include "MeshUtils.h"
#include "SeaState.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The boat at rest: reference origin on the still-water line, level, bow along Heading.
FRigidBodyState RestState(double Heading)
{
    FRigidBodyState S;
    S.Orientation = Yaw(Heading);
    // Position is where the centre of gravity lies in the world, and its offset from the reference
    // origin is in body axes, so it has to be turned by the heading first. Yaw leaves Z alone, so
    // the boat floats equally deep on every heading.
    S.Position = RotateVector(S.Orientation, DefaultBoat().Def.CentreOfGravity);
    return S;
}

FRigidBodyState At(const FPoint3& Position)
{
    FRigidBodyState S;
    S.Position = Position;
    return S;
}
} // namespace

TEST(HullPressure, DefaultBoatAtRestFloatsOnItsDisplacement)
{
    const FDefaultBoat& Boat = DefaultBoat();
    const double Volume = Boat.Def.AtRest.Volume;
    // Guards the yardstick itself: the checks below are relative to Volume and would also pass for
    // a boat of another displacement.
    EXPECT_NEAR(RhoG * Volume, 349500.0, 100.0);
    // In a calm sea neither the source of the heads nor the heading may change the loads, so all
    // four combinations face the same numbers.
    for (const bool bExact : {false, true})
    {
        for (const double Heading : {0.0, 1.1})
        {
            SCOPED_TRACE(bExact ? "exact heads" : "grid heads");
            FPressureWorkspace W;
            const FPressureLoads L = ComputeHullPressure(Boat.Mesh, RestState(Heading), CalmSea(), 3.0, bExact, W);
            // 1e-6 of the buoyancy is about 0.35 N. The moment below is allowed 1e-4 times the
            // buoyancy, which amounts to a lever of 0.1 mm.
            EXPECT_NEAR(L.Wrench.Force.Z, RhoG * Volume, 1e-6 * RhoG * Volume);
            EXPECT_NEAR(L.Wrench.Force.Z, Boat.Def.Mass * 9.80665, 1e-6 * RhoG * Volume); // it floats
            EXPECT_NEAR(L.Wrench.Force.X, 0.0, 1e-6 * RhoG * Volume);
            EXPECT_NEAR(L.Wrench.Force.Y, 0.0, 1e-6 * RhoG * Volume);
            // The centre of gravity lies above the centre of buoyancy: no moment at rest.
            EXPECT_NEAR(Vec3::Length(L.Wrench.Moment), 0.0, 1e-4 * RhoG * Volume);
            EXPECT_NEAR(L.WettedArea, 66.44, 0.01);
            EXPECT_NEAR(L.WettedArea, Boat.Def.AtRest.WettedArea, 1e-9);
        }
    }
}

TEST(HullPressure, GridAndExactHeadsAgreeInWaves)
{
    const FDefaultBoat& Boat = DefaultBoat();
    FPressureWorkspace Wg, We;
    FRigidBodyState S = RestState(0.6);
    const FPressureLoads G = ComputeHullPressure(Boat.Mesh, S, DefaultSea(), 17.0, false, Wg);
    const FPressureLoads E = ComputeHullPressure(Boat.Mesh, S, DefaultSea(), 17.0, true, We);
    const double Weight = Boat.Def.Mass * 9.80665;
    // The grid form reads its heads from samples instead of computing them at each vertex, so it
    // is held to one percent and not to equality.
    EXPECT_NEAR(G.Wrench.Force.Z, E.Wrench.Force.Z, 0.01 * Weight);
    EXPECT_NEAR(G.WettedArea, E.WettedArea, 0.01 * E.WettedArea);
    // Without this the agreement above would also hold if both forms ignored the waves.
    EXPECT_GT(std::fabs(E.Wrench.Force.Z - Weight), 1e-4 * Weight); // the waves do change the load
}

// Filling the grid only where it is read changes no bit of the loads, and the grid still gives the
// points read afterwards the samples of a whole build.
TEST(HullPressure, GridFilledForItsReadersGivesTheSameLoads)
{
    const FDefaultBoat& Boat = DefaultBoat();
    FRigidBodyState S = RestState(1.1);
    S.Position.Z -= 0.3;
    // These offsets are along world axes and do not turn with the heading: one point is close to
    // the hull, the other 30 m away from it.
    const FPoint3 Others[] = {Vec3::Add(S.Position, {-5.0, 0.4, -1.2}), Vec3::Add(S.Position, {30.0, 0.0, 0.0})};
    FPressureWorkspace Whole, Part;
    const FPressureLoads A = ComputeHullPressure(Boat.Mesh, S, DefaultSea(), 23.0, false, Whole);
    // The points to be read later are handed in with the call because, together with the hull,
    // they decide which part of the grid is filled. Nothing is promised for a point left out of
    // Others.
    const FPressureLoads B = ComputeHullPressure(Boat.Mesh, S, DefaultSea(), 23.0, Part, Others);
    EXPECT_EQ(A.Wrench.Force.X, B.Wrench.Force.X);
    EXPECT_EQ(A.Wrench.Force.Z, B.Wrench.Force.Z);
    EXPECT_EQ(A.Wrench.Moment.X, B.Wrench.Moment.X);
    EXPECT_EQ(A.Wrench.Moment.Y, B.Wrench.Moment.Y);
    EXPECT_EQ(A.WettedArea, B.WettedArea);
    EXPECT_EQ(A.WettedCentroid.Z, B.WettedCentroid.Z);
    for (const FPoint3& P : Others)
    {
        EXPECT_EQ(SampleHullWaveGrid(Whole.Grid, P).Head, SampleHullWaveGrid(Part.Grid, P).Head);
        EXPECT_EQ(SampleHullWaveGrid(Whole.Grid, P).Immersion, SampleHullWaveGrid(Part.Grid, P).Immersion);
    }
}

struct FBoxCase
{
    const char* Name;
    FPoint3 BoxCentre;    // world, the box is level
    FPoint3 CgFromCentre; // centre of gravity relative to the box centre, body axes
    // Height of the wet part measured up from the box bottom, from 0 to 4 m.
    double SubmergedDepth;
    double WettedArea;
};

TEST(HullPressure, BoxBuoyancyMomentAndWettedArea)
{
    // A 2 x 3 x 4 m box (x, y, z).
    const FTriangleList Box = MakeBoxMesh(2.0, 3.0, 4.0);
    // The wetted area is the bottom plus the wet strip of the four sides, and the top counts only
    // when the box is under. Half submerged that is 6 + 2 * 4 + 2 * 6 = 26, and fully submerged 12
    // + 16 + 24 = 52.
    const FBoxCase Cases[] = {
        {"fully submerged", {0, 0, -10}, {0, 0, 0}, 4.0, 2 * 6 + 2 * 8 + 2 * 12},
        {"fully submerged, centre of gravity 1.5 m aft and 1 m up", {5, 5, -10}, {-1.5, 0, 1}, 4.0, 52},
        {"half submerged", {0, 0, 0}, {0, 0, 0}, 2.0, 6 + 2 * 4 + 2 * 6},
        {"half submerged, centre of gravity to port", {3, -2, 0}, {0, 0.5, 0.5}, 2.0, 26},
        {"a quarter submerged", {0, 0, 1}, {0, 0, 0}, 1.0, 6 + 2 * 2 + 2 * 3},
        {"out of the water", {0, 0, 2.5}, {0, 0, 0}, 0.0, 0.0},
    };
    for (const FBoxCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        const FPoint3 Cg = Vec3::Add(C.BoxCentre, C.CgFromCentre);
        // The mesh must be given about the centre of gravity, so the box moves the opposite way: a
        // centre of gravity 1.5 m aft puts the box 1.5 m forward.
        const FIndexedMesh Mesh =
            BuildIndexedMesh(TranslateTriangles(Box, {-C.CgFromCentre.X, -C.CgFromCentre.Y, -C.CgFromCentre.Z}));
        FPressureWorkspace W;
        const FPressureLoads L = ComputeHullPressure(Mesh, At(Cg), CalmSea(), 0.0, false, W);
        const double Buoyancy = RhoG * 2.0 * 3.0 * C.SubmergedDepth;
        EXPECT_NEAR(L.Wrench.Force.X, 0.0, 1e-6);
        EXPECT_NEAR(L.Wrench.Force.Y, 0.0, 1e-6);
        EXPECT_NEAR(L.Wrench.Force.Z, Buoyancy, 1e-6);
        // Buoyancy acts at the centre of the submerged part, below the box centre.
        const FPoint3 Lever = Vec3::Sub({C.BoxCentre.X, C.BoxCentre.Y, C.BoxCentre.Z - 2.0 + C.SubmergedDepth / 2}, Cg);
        // In the second case the lever is (1.5, 0, -1), so the moment is (0, -1.5 * Buoyancy, 0):
        // lift ahead of the centre of gravity raises the bow.
        const FPoint3 Moment = Vec3::Cross(Lever, {0, 0, Buoyancy});
        EXPECT_NEAR(L.Wrench.Moment.X, Moment.X, 1e-6);
        EXPECT_NEAR(L.Wrench.Moment.Y, Moment.Y, 1e-6);
        EXPECT_NEAR(L.Wrench.Moment.Z, 0.0, 1e-6);
        EXPECT_NEAR(L.WettedArea, C.WettedArea, 1e-9);
        if (C.WettedArea > 0)
        {
            // The wet surface is symmetric about the box's vertical axis.
            const FPoint3 Axis = Vec3::Sub(C.BoxCentre, Cg);
            EXPECT_NEAR(L.WettedCentroid.X, Axis.X, 1e-9);
            EXPECT_NEAR(L.WettedCentroid.Y, Axis.Y, 1e-9);
        }
        else
        {
            // With no wetted area there is nothing to divide by, and the centroid must be plain
            // zero instead of the result of 0 / 0.
            EXPECT_EQ(L.WettedCentroid.X, 0.0);
            EXPECT_EQ(L.WettedCentroid.Z, 0.0);
        }
    }
}

TEST(HullPressure, HeeledBoxFeelsARightingMoment)
{
    // A 4 m wide box heeled 10 degrees about x, half submerged, centre of gravity at its centre:
    // the centre of buoyancy moves to the low side and rights it.
    const FIndexedMesh Mesh = BuildIndexedMesh(MakeBoxMesh(6.0, 4.0, 2.0));
    FRigidBodyState S;
    const double A = 10.0 * std::acos(-1.0) / 180.0;
    // The quaternion is written W, X, Y, Z and takes half the heel angle. A positive turn about X
    // lifts the +Y side.
    S.Orientation = {std::cos(A / 2), std::sin(A / 2), 0.0, 0.0}; // port side up
    FPressureWorkspace W;
    const FPressureLoads L = ComputeHullPressure(Mesh, S, CalmSea(), 0.0, false, W);
    // A wall-sided box keeps its volume; its righting lever at heel phi is sin(phi) (KM - KG + tan^2 / 2 BM).
    const double Bm = 4.0 * 4.0 / (12.0 * 1.0);
    // The -0.5 is the centre of buoyancy at 0.5 m above the bottom less the centre of gravity at 1
    // m. That gives a lever of 0.1736 * (-0.5 + 1.333 + 0.021), about 0.148 m. The formula needs
    // the waterline to stay on the sides, and here it shifts by only 2 * tan(10 degrees) = 0.35 m
    // of the 1 m available.
    const double Gz = std::sin(A) * (-0.5 + Bm + std::tan(A) * std::tan(A) * Bm / 2);
    EXPECT_NEAR(L.Wrench.Force.Z, RhoG * 24.0, 1e-6); // half of 6 x 4 x 2
    // Negative because the heel is positive: the moment turns the box back.
    EXPECT_NEAR(L.Wrench.Moment.X, -RhoG * 24.0 * Gz, 1e-6);
    EXPECT_NEAR(L.Wrench.Moment.Y, 0.0, 1e-6);
}

TEST(HullPressure, TriangleTouchingTheSurfaceAtOneCornerAddsNothing)
{
    FIndexedMesh Mesh;
    // One corner lies exactly on the surface and the other two are 1 m above it, so the wet part
    // shrinks to a point. Any division by its area would show up as a value that is not zero.
    Mesh.Vertices = {{0, 0, 0}, {1, 0, 1}, {0, 1, 1}};
    Mesh.Triangles = {{0, 1, 2}};
    FPressureWorkspace W;
    const FPressureLoads L = ComputeHullPressure(Mesh, At({0, 0, 0}), CalmSea(), 0.0, false, W);
    EXPECT_EQ(L.WettedArea, 0.0);
    EXPECT_EQ(Vec3::Length(L.Wrench.Force), 0.0);
    EXPECT_EQ(Vec3::Length(L.Wrench.Moment), 0.0);
}

TEST(HullPressure, EmptyMeshGivesZeros)
{
    FPressureWorkspace W;
    const FPressureLoads L = ComputeHullPressure(FIndexedMesh{}, At({0, 0, 0}), DefaultSea(), 0.0, false, W);
    EXPECT_EQ(L.WettedArea, 0.0);
    EXPECT_EQ(Vec3::Length(L.Wrench.Force), 0.0);
}

TEST(HullPressure, ExactHeadsLeaveTheGridAlone)
{
    const FDefaultBoat& Boat = DefaultBoat();
    FPressureWorkspace W;
    ComputeHullPressure(Boat.Mesh, RestState(0.0), DefaultSea(), 1.0, false, W);
    // A copy, since a reference would compare the grid with itself after the second call.
    const FHullWaveGrid Before = W.Grid;
    FRigidBodyState Moved = RestState(2.0);
    // Far enough away, and turned enough, that a rebuilt grid would have another centre and axis.
    Moved.Position.X += 40.0;
    ComputeHullPressure(Boat.Mesh, Moved, DefaultSea(), 9.0, true, W);
    EXPECT_EQ(W.Grid.CentreX, Before.CentreX);
    EXPECT_EQ(W.Grid.AxisCos, Before.AxisCos);
    EXPECT_EQ(W.Grid.AlongCount, Before.AlongCount);
    EXPECT_EQ(W.Grid.Values, Before.Values);
}

TEST(HullPressure, ConvenienceFormMatchesTheGridForm)
{
    const FDefaultBoat& Boat = DefaultBoat();
    const FPoint3 Cg = Boat.Def.CentreOfGravity;
    // This form also expects corners about the centre of gravity, while the boat definition keeps
    // them about its reference origin. The shift must give the same vertices as Boat.Mesh for the
    // results to be equal to the bit.
    const FTriangleList Moved = TranslateTriangles(Boat.Def.HullTriangles, {-Cg.X, -Cg.Y, -Cg.Z});
    FRigidBodyState S = RestState(0.4);
    S.Position.Z -= 0.2;
    FPressureWorkspace W;
    const FPressureLoads A = ComputeHullPressure(Boat.Mesh, S, DefaultSea(), 5.5, false, W);
    const FPressureLoads B = ComputeHullPressure(Moved, S, DefaultSea(), 5.5);
    EXPECT_EQ(A.Wrench.Force.Z, B.Wrench.Force.Z);
    EXPECT_EQ(A.Wrench.Moment.X, B.Wrench.Moment.X);
    EXPECT_EQ(A.WettedArea, B.WettedArea);
    EXPECT_EQ(A.WettedCentroid.X, B.WettedCentroid.X);
}

TEST(HullPressure, WorkspaceKeepsItsStorageFromStepToStep)
{
    const FDefaultBoat& Boat = DefaultBoat();
    FPressureWorkspace W;
    FRigidBodyState S = RestState(0.0);
    ComputeHullPressure(Boat.Mesh, S, DefaultSea(), 0.0, false, W);
    // Taken after the first call, once the buffers have been given their size.
    const void* const Pointers[] = {W.VertexOffsets.data(), W.VertexPoints.data(), W.VertexHeads.data(),
                                    W.Grid.Values.data(), W.VertexCells.data()};
    for (int Step = 1; Step < 50; ++Step)
    {
        S.Position.X += 0.3;
        // The half angle grows by 0.01 a step, so the boat turns 0.02 rad each time and has turned
        // 0.98 rad by step 49 while also moving 0.3 m a step. The storage must last through
        // changes of place and heading.
        S.Orientation = {std::cos(0.01 * Step), 0.0, 0.0, std::sin(0.01 * Step)};
        ComputeHullPressure(Boat.Mesh, S, DefaultSea(), Step / 120.0, false, W);
    }
    // A vector that outgrows its capacity moves to a new address, so unchanged pointers mean that
    // the steps reused the first call's storage.
    EXPECT_EQ(W.VertexOffsets.data(), Pointers[0]);
    EXPECT_EQ(W.VertexPoints.data(), Pointers[1]);
    EXPECT_EQ(W.VertexHeads.data(), Pointers[2]);
    EXPECT_EQ(W.Grid.Values.data(), Pointers[3]);
    EXPECT_EQ(W.VertexCells.data(), Pointers[4]);
}
