/*
 * Checks a grid of wave values, laid out around a set of points and turned to a heading, against
 * direct evaluation of the same sea. A build places the nodes and stores a decayed elevation for
 * each depth level at each node; a sample then gives a point's immersion and pressure head. The
 * staged path of lay out, locate, mark, fill and read runs in that order and must give the same
 * samples from fewer nodes. Other cases hold the edges: calm water, great depth, points outside
 * the lattice, non-finite input and reused storage.
 */
#include "HullWaveGrid.h"

#include "BoatDefinition.h"
#include "CoreTestFixtures.h"
#include "HullPressure.h"
#include "MeshUtils.h"
#include "SeaState.h"
#include "WaveKinematics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
const double Nan = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

// One wave 40 m long travelling north-east, amplitude 0.8 m.
const FSeaState& OneWaveSea()
{
    // With pi taken as acos(-1), K is about 0.157 per metre. The frequency sqrt(g K), about 1.24
    // rad/s, is the deep-water relation, which goes with the exp(-K depth) decay used below.
    const double K = 2.0 * std::acos(-1.0) / 40.0;
    // Built on the first call and kept, so that references and pointers to it in the case tables
    // stay valid.
    static const FSeaState Sea(DefaultSeaSettings,
                               {{0.8, K, std::sqrt(9.80665 * K), std::sqrt(0.5), std::sqrt(0.5), 0.3}});
    return Sea;
}

// Rotates the along and across offsets by the heading and adds the centre. The layout test applies
// the inverse rotation, so the signs in both must agree.
FPoint3 NodePosition(const FHullWaveGrid& G, int I, int J)
{
    const double A = G.AlongOrigin + I * G.AlongStep;
    const double C = G.AcrossOrigin + J * G.AcrossStep;
    return {G.CentreX + A * G.AxisCos - C * G.AxisSin, G.CentreY + A * G.AxisSin + C * G.AxisCos, 0.0};
}

double NodeLevel(const FHullWaveGrid& G, int I, int J, int L)
{
    // The levels of a node lie side by side, then the nodes of a row, then the rows. With 27 nodes
    // along, node (4, 5) is number 5 * 27 + 4 = 139 and its levels start at 139 * DecayLevelCount.
    return G.Values[(static_cast<size_t>(J) * G.AlongCount + I) * DecayLevelCount + L];
}

// The sea's primary components decayed to a depth below the surface, summed as elevations.
double DecayedElevation(const FSeaState& Sea, double X, double Y, double T, double Depth)
{
    // A copy, because the amplitudes are scaled in place and the shared sea must stay as it is.
    std::vector<FWaveComponent> Decayed = Sea.Primary;
    for (FWaveComponent& W : Decayed)
    {
        // Each component fades at its own rate, short waves fastest; the 40 m wave keeps about 76
        // % of its amplitude at 1.75 m.
        W.Amplitude *= std::exp(-W.Wavenumber * Depth);
    }
    return ComputeElevation(Decayed, X, Y, T);
}
} // namespace

// The steps are expected exactly but the node counts as a range: where a point falls right on a
// node line, rounding can add one node.
struct FLayoutCase
{
    const char* Name;
    std::vector<FPoint3> Points;
    double Heading;
    double AlongStep;
    int MinAlong, MaxAlong;
    double AcrossStep;
    int MinAcross, MaxAcross;
};

TEST(HullWaveGrid, NodeCountsAndSpacing)
{
    const double H = std::atan2(1.0, 1.0);
    const double Ch = std::cos(H), Sh = std::sin(H);
    // The expected step is the larger of 0.5 m and a sixtieth of the extent, so 12 m gives 0.5 and
    // 40 m gives 0.667. Counts follow from distances to the centre: off the lattice the points run
    // from -4.1 to 7.9 m, or -8.2 to 15.8 steps. Widened to whole steps that is -9 to 16, and one
    // more on each side makes -10 to 17, which is 28 nodes.
    const FLayoutCase Cases[] = {
        // 12 m by 3.6 m: 0.5 m apart, one spare node below and at least one above the points.
        {"12 x 3.6 centred", {{0, 0, 0}, {12, 3.6, 0}}, 0.0, 0.5, 27, 27, 0.5, 11, 11},
        // Inner points move the centre to (4.1, 1.05), off the lattice, without changing the extent.
        {"12 x 3.6 off the lattice",
         {{0, 0, 0}, {12, 3.6, 0}, {2.2, 0.3, 0}, {2.2, 0.3, 0}},
         0.0,
         0.5,
         28,
         28,
         0.5,
         12,
         12},
        {"12 x 3.6 turned with the heading",
         {{0, 0, 0}, {12 * Ch - 3.6 * Sh, 12 * Sh + 3.6 * Ch, 0}},
         H,
         0.5,
         27,
         28,
         0.5,
         11,
         12},
        {"40 m along", {{-20, 0, 0}, {20, 1, 0}}, 0.0, 40.0 / 60.0, 63, 64, 0.5, 5, 5},
        {"200 m along", {{-100, 0, 0}, {100, 0, 0}}, 0.0, 200.0 / 60.0, 63, 64, 0.5, 3, 3},
        {"one point", {{7, -3, 0}}, 0.0, 0.5, 3, 3, 0.5, 3, 3},
        {"no points", {}, 0.0, 0.5, 3, 3, 0.5, 3, 3},
    };
    for (const FLayoutCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        FHullWaveGrid G;
        BuildHullWaveGrid(G, OneWaveSea(), 0.0, C.Points, C.Heading);
        EXPECT_DOUBLE_EQ(G.AlongStep, C.AlongStep);
        EXPECT_DOUBLE_EQ(G.AcrossStep, C.AcrossStep);
        EXPECT_GE(G.AlongCount, C.MinAlong);
        EXPECT_LE(G.AlongCount, C.MaxAlong);
        EXPECT_GE(G.AcrossCount, C.MinAcross);
        EXPECT_LE(G.AcrossCount, C.MaxAcross);
        EXPECT_EQ(HullWaveGridNodeCount(G), G.AlongCount * G.AcrossCount);
        EXPECT_EQ(G.Values.size(), static_cast<size_t>(G.AlongCount) * G.AcrossCount * DecayLevelCount);
        // Matters most for the case without points, where there is no position to average.
        EXPECT_TRUE(std::isfinite(G.CentreX) && std::isfinite(G.CentreY));
        // Every point lies inside the node lattice, above the spare node on the low side.
        for (const FPoint3& P : C.Points)
        {
            const double Dx = P.X - G.CentreX, Dy = P.Y - G.CentreY;
            // The inverse of NodePosition in units of steps. Node 0 is the spare one, so the
            // lowest value allowed is 1; the 1e-9 absorbs rounding for points on a node line.
            const double A = (Dx * G.AxisCos + Dy * G.AxisSin - G.AlongOrigin) / G.AlongStep;
            const double Cc = (Dy * G.AxisCos - Dx * G.AxisSin - G.AcrossOrigin) / G.AcrossStep;
            EXPECT_GE(A, 1.0 - 1e-9);
            EXPECT_LE(A, G.AlongCount - 1 + 1e-9);
            EXPECT_GE(Cc, 1.0 - 1e-9);
            EXPECT_LE(Cc, G.AcrossCount - 1 + 1e-9);
        }
    }
}

TEST(HullWaveGrid, NodeLevelsAreDecayedElevations)
{
    const struct
    {
        const FSeaState* Sea;
        double T;
        double Heading;
    } Cases[] = {{&OneWaveSea(), 3.7, 0.4}, {&DefaultSea(), 12.25, -2.0}};
    const std::vector<FPoint3> Points = {{-6, -2, 0}, {5, 2, 0}, {0, 1.5, -1}};
    for (const auto& C : Cases)
    {
        FHullWaveGrid G;
        BuildHullWaveGrid(G, *C.Sea, C.T, Points, C.Heading);
        const int Nodes[][2] = {{0, 0},
                                {G.AlongCount - 1, 0},
                                {0, G.AcrossCount - 1},
                                {G.AlongCount - 1, G.AcrossCount - 1},
                                {G.AlongCount / 2, G.AcrossCount / 2}};
        for (const auto& N : Nodes)
        {
            const FPoint3 P = NodePosition(G, N[0], N[1]);
            // This goes through the sea itself, the loop below through its component list.
            // Agreement of both at level 0 means that the first level carries no decay.
            EXPECT_NEAR(NodeLevel(G, N[0], N[1], 0), ComputeElevation(*C.Sea, P.X, P.Y, C.T), 1e-12);
            for (int L = 0; L < DecayLevelCount; ++L)
            {
                EXPECT_NEAR(NodeLevel(G, N[0], N[1], L), DecayedElevation(*C.Sea, P.X, P.Y, C.T, DecayDepths[L]), 1e-12)
                    << "level " << L;
            }
            // A sample on the node reads its surface level exactly.
            const FImmersionHead S = SampleHullWaveGrid(G, {P.X, P.Y, -0.3});
            EXPECT_NEAR(S.Immersion, NodeLevel(G, N[0], N[1], 0) + 0.3, 1e-12);
        }
    }
}

TEST(HullWaveGrid, SamplesAgreeWithExactHeadsAtTheHullVertices)
{
    const FPoint3 Cg = DefaultBoat().Def.CentreOfGravity;
    const FIndexedMesh& Mesh = DefaultBoat().Mesh;
    // Without vertices Worst would stay 0 and the test would pass without comparing anything.
    ASSERT_FALSE(Mesh.Vertices.empty());
    const double Headings[] = {0.0, 0.9, 2.5};
    const double Times[] = {0.0, 7.3, 41.0};
    for (int K = 0; K < 3; ++K)
    {
        FRigidBodyState State;
        State.Orientation = Yaw(Headings[K]);
        // The position is a level shift plus the turned offset Cg. The vertices are turned and
        // added to it, so they are measured from that point.
        State.Position = Vec3::Add({30.0 * K, -12.0 * K, 0.0}, RotateVector(State.Orientation, Cg));
        std::vector<FPoint3> Points;
        for (const FPoint3& V : Mesh.Vertices)
        {
            Points.push_back(Vec3::Add(State.Position, RotateVector(State.Orientation, V)));
        }
        FHullWaveGrid G;
        BuildHullWaveGrid(G, DefaultSea(), Times[K], Points, Headings[K]);
        double Worst = 0.0;
        for (const FPoint3& P : Points)
        {
            const FImmersionHead A = SampleHullWaveGrid(G, P);
            const FImmersionHead E = ExactPressureHead(DefaultSea(), P, Times[K]);
            // Keeps the largest error of either quantity, so the one bound of 0.01 covers the
            // blending between nodes as well as between depth levels.
            Worst = std::max({Worst, std::fabs(A.Immersion - E.Immersion), std::fabs(A.Head - E.Head)});
        }
        EXPECT_LT(Worst, 0.01) << "heading " << Headings[K];
    }
}

// A grid filled only over the cells of the points to be read gives those points the very samples
// of a whole build, and leaves the other nodes not a number.
TEST(HullWaveGrid, FillingOnlyTheMarkedCellsKeepsTheirSamplesExact)
{
    const FIndexedMesh& Mesh = DefaultBoat().Mesh;
    FRigidBodyState State;
    State.Orientation = Yaw(0.7);
    State.Position = {4.0, -3.0, 0.2};
    std::vector<FPoint3> Points;
    for (const FPoint3& V : Mesh.Vertices)
    {
        Points.push_back(Vec3::Add(State.Position, RotateVector(State.Orientation, V)));
    }
    // Half the vertices are read, and one point beyond the hull that takes a border cell.
    std::vector<FPoint3> Read;
    for (size_t I = 0; I < Points.size(); I += 2)
    {
        Read.push_back(Points[I]);
    }
    Read.push_back({Points[0].X + 40.0, Points[0].Y, -1.0});

    FHullWaveGrid Whole;
    BuildHullWaveGrid(Whole, DefaultSea(), 12.5, Points, 0.7);
    FHullWaveGrid Part;
    // Laid out from all the points and not just those in Read, because the lattice follows from
    // the points given. Only with the centre and extent of Whole can the nodes be compared one to
    // one.
    LayOutHullWaveGrid(Part, Points, 0.7);
    std::vector<FGridCell> Cells(Read.size());
    // Holds one cell for each point of Read, in the same order. The marks come from these cells,
    // the fill follows the marks, and the read below uses the cells again.
    LocateInHullWaveGrid(Part, Read, Cells);
    MarkHullWaveGridCells(Part, Cells);
    FillHullWaveGrid(Part, DefaultSea(), 12.5);

    std::vector<FImmersionHead> FromCells(Read.size());
    ReadHullWaveGrid(Part, Read, Cells, FromCells);
    for (size_t I = 0; I < Read.size(); ++I)
    {
        const FImmersionHead W = SampleHullWaveGrid(Whole, Read[I]);
        const FImmersionHead P = SampleHullWaveGrid(Part, Read[I]);
        // Compared without tolerance, as the same node values go into the same blend. A
        // not-a-number that reached a sample would fail here too, since it equals nothing.
        EXPECT_EQ(W.Immersion, P.Immersion) << I;
        EXPECT_EQ(W.Head, P.Head) << I;
        EXPECT_EQ(W.Immersion, FromCells[I].Immersion) << I;
        EXPECT_EQ(W.Head, FromCells[I].Head) << I;
    }
    int Unfilled = 0;
    for (int J = 0; J < Part.AcrossCount; ++J)
    {
        for (int I = 0; I < Part.AlongCount; ++I)
        {
            // The filled nodes of a row form one run, with RowFirst inside it and RowEnd just past
            // it.
            const bool bFilled = I >= Part.RowFirst[J] && I < Part.RowEnd[J];
            Unfilled += bFilled ? 0 : 1;
            for (int L = 0; L < DecayLevelCount; ++L)
            {
                if (bFilled)
                {
                    EXPECT_EQ(NodeLevel(Part, I, J, L), NodeLevel(Whole, I, J, L));
                }
                else
                {
                    EXPECT_TRUE(std::isnan(NodeLevel(Part, I, J, L)));
                }
            }
        }
    }
    // Had the marks covered the whole lattice, the not-a-number branch above would never have run.
    EXPECT_GT(Unfilled, 0);
}

TEST(HullWaveGrid, CalmSeaGivesStillWater)
{
    FHullWaveGrid G;
    BuildHullWaveGrid(G, CalmSea(), 5.0, std::vector<FPoint3>{{-5, -2, -1}, {5, 2, 1}}, 0.3);
    for (double V : G.Values)
    {
        EXPECT_EQ(V, 0.0);
    }
    // Immersion keeps its sign while head stops at zero: z = 0.75 gives -0.75 and 0.
    const double Zs[] = {-3.0, -0.25, 0.0, 0.75, -25.0};
    for (double Z : Zs)
    {
        const FImmersionHead S = SampleHullWaveGrid(G, {1.0, 0.5, Z});
        EXPECT_DOUBLE_EQ(S.Immersion, -Z);
        EXPECT_DOUBLE_EQ(S.Head, std::max(-Z, 0.0));
    }
}

TEST(HullWaveGrid, DeepPointsUseTheDeepestLevel)
{
    FHullWaveGrid G;
    const std::vector<FPoint3> Points = {{-3, -3, 0}, {3, 3, 0}};
    BuildHullWaveGrid(G, OneWaveSea(), 2.0, Points, 0.0);
    // Sampling right on a node takes the horizontal blending out, leaving only the treatment of
    // depth.
    const int I = 4, J = 5;
    const FPoint3 P = NodePosition(G, I, J);
    const double Eta = NodeLevel(G, I, J, 0);
    const FImmersionHead S = SampleHullWaveGrid(G, {P.X, P.Y, -20.0});
    EXPECT_NEAR(S.Immersion, Eta + 20.0, 1e-12);
    // Head is the depth below z = 0 plus the elevation at the level used. Past the deepest level
    // that elevation is held, while the immersion still refers to the surface.
    EXPECT_NEAR(S.Head, 20.0 + NodeLevel(G, I, J, DecayLevelCount - 1), 1e-12);
    // Between levels the decay is blended linearly: 1.375 m is half way from 1.0 to 1.75 m.
    const FImmersionHead Mid = SampleHullWaveGrid(G, {P.X, P.Y, Eta - 1.375});
    EXPECT_NEAR(Mid.Head, -(Eta - 1.375) + 0.5 * (NodeLevel(G, I, J, 2) + NodeLevel(G, I, J, 3)), 1e-12);
    // Above the surface there is no head.
    const FImmersionHead Dry = SampleHullWaveGrid(G, {P.X, P.Y, Eta + 0.5});
    EXPECT_NEAR(Dry.Immersion, -0.5, 1e-12);
    EXPECT_EQ(Dry.Head, 0.0);
}

TEST(HullWaveGrid, PointsOutsideTakeTheBorderValues)
{
    FHullWaveGrid G;
    BuildHullWaveGrid(G, OneWaveSea(), 1.0, std::vector<FPoint3>{{-4, -1, 0}, {4, 1, 0}}, 0.0);
    // Last node along, first across. With heading 0 the far point lies beyond it on both axes, so
    // each axis has to be held at its own border.
    const FPoint3 Corner = NodePosition(G, G.AlongCount - 1, 0);
    const FImmersionHead AtCorner = SampleHullWaveGrid(G, {Corner.X, Corner.Y, -1.0});
    const FImmersionHead Far = SampleHullWaveGrid(G, {Corner.X + 500.0, Corner.Y - 300.0, -1.0});
    EXPECT_EQ(Far.Immersion, AtCorner.Immersion);
    EXPECT_EQ(Far.Head, AtCorner.Head);
}

TEST(HullWaveGrid, UnbuiltGridAndNonFinitePointsGiveStillWater)
{
    FHullWaveGrid Empty;
    // A default grid has no nodes, yet its step is not zero and its axis has a usable direction.
    EXPECT_EQ(Empty.AlongCount, 0);
    EXPECT_EQ(Empty.AlongStep, 0.5);
    EXPECT_EQ(Empty.AxisCos, 1.0);
    FHullWaveGrid Built;
    BuildHullWaveGrid(Built, OneWaveSea(), 1.0, std::vector<FPoint3>{{-4, -1, 0}, {4, 1, 0}}, 0.0);
    FHullWaveGrid NonFinite; // built for a boat whose state is no longer finite
    BuildHullWaveGrid(NonFinite, OneWaveSea(), 1.0, std::vector<FPoint3>{{Nan, 0, 0}, {4, 1, 0}}, Nan);
    EXPECT_GE(NonFinite.AlongCount, 3);

    // The fallback is a flat surface at z = 0, which needs nothing but the point's z; that stays
    // finite in all the cases.
    const struct
    {
        const char* Name;
        const FHullWaveGrid* Grid;
        FPoint3 Point;
    } Cases[] = {
        {"unbuilt grid, wet point", &Empty, {1, 2, -1.5}},
        {"unbuilt grid, dry point", &Empty, {1, 2, 0.5}},
        {"x not a number", &Built, {Nan, 0, -1}},
        {"y infinite", &Built, {0, -Inf, -2}},
        {"grid built from non-finite points", &NonFinite, {1, 1, -1}},
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        const FImmersionHead S = SampleHullWaveGrid(*C.Grid, C.Point);
        EXPECT_EQ(S.Immersion, -C.Point.Z);
        EXPECT_EQ(S.Head, std::max(-C.Point.Z, 0.0));
    }
}

TEST(HullWaveGrid, StorageIsKeptFromBuildToBuild)
{
    FHullWaveGrid G;
    BuildHullWaveGrid(G, DefaultSea(), 0.0, std::vector<FPoint3>{{0, 0, 0}, {3, 1, 0}}, 0.0);
    // A vector moves its data when it reallocates, so an unchanged address shows that the storage
    // was reused.
    const double* const First = G.Values.data();
    // Even this small grid reserves room for 64 by 64 nodes, the highest count the layout cases
    // allow along the heading.
    EXPECT_GE(G.Values.capacity(), size_t{64} * 64 * DecayLevelCount);
    // A much larger and then a smaller grid reuse the same storage.
    BuildHullWaveGrid(G, DefaultSea(), 1.0, std::vector<FPoint3>{{-100, -100, 0}, {100, 100, 0}}, 0.0);
    EXPECT_GE(G.AlongCount, 63);
    EXPECT_EQ(G.Values.data(), First);
    BuildHullWaveGrid(G, DefaultSea(), 2.0, std::vector<FPoint3>{{0, 0, 0}}, 0.0);
    EXPECT_EQ(G.Values.data(), First);
}
