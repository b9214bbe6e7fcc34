/*
 * Checks the island mesh and the buoy positions computed from the default sea. The mesh tests
 * share a fixture that owns the sea and vary only the step given to BuildIslandMesh, looking at
 * refusal, counts, corners and colours in turn. The buoy test makes its own sea and needs only the
 * island's description from it.
 */
#include "SailMarks.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
class IslandMesh : public testing::Test
{
protected:
    void SetUp() override { CreateDefaultSea(Sea); }
    void TearDown() override { DestroySea(Sea); }
    FSeaHandle Sea;
};

TEST_F(IslandMesh, RefusesStepsThatGiveNoMesh)
{
    // A step of 1e-6 m would need about 3e17 indices: more than 32-bit indices can hold.
    const double Steps[] = {0.0,
                            -5.0,
                            std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            1e-6,
                            std::numeric_limits<double>::denorm_min()};
    for (const double Step : Steps)
    {
        const FSailIslandMesh Mesh = BuildIslandMesh(Sea, Step);
        EXPECT_EQ(Mesh.Vertices.Num(), 0) << Step;
        EXPECT_EQ(Mesh.Triangles.Num(), 0) << Step;
        EXPECT_EQ(Mesh.Normals.Num(), 0) << Step;
        EXPECT_EQ(Mesh.VertexColors.Num(), 0) << Step;
    }
}

// The cell count along a side is the side over the step, rounded up. For 7 m, 650 / 7 = 92.9 gives
// 93 cells and 94 columns, 450 / 7 = 64.3 gives 65 cells and 66 rows.
TEST_F(IslandMesh, CountsFollowTheStep)
{
    struct FCase
    {
        double Step;
        int32 Vertices;
        int32 Indices;
    };
    // The box is 650 m by 450 m; a step that divides it exactly must not gain a cell from rounding.
    const FCase Cases[] = {
        {5.0, 131 * 91, 6 * 130 * 90}, {1000.0, 4, 6}, {50.0, 14 * 10, 6 * 13 * 9}, {7.0, 94 * 66, 6 * 93 * 65}};
    for (const FCase& Case : Cases)
    {
        const FSailIslandMesh Mesh = BuildIslandMesh(Sea, Case.Step);
        EXPECT_EQ(Mesh.Vertices.Num(), Case.Vertices) << Case.Step;
        EXPECT_EQ(Mesh.Normals.Num(), Case.Vertices) << Case.Step;
        EXPECT_EQ(Mesh.VertexColors.Num(), Case.Vertices) << Case.Step;
        EXPECT_EQ(Mesh.Triangles.Num(), Case.Indices) << Case.Step;
    }
}

TEST_F(IslandMesh, CoversTheOuterBoxCornerToCorner)
{
    // A step longer than both sides leaves one cell, which must end at the box and not 1000 m
    // away: 82500 - 17500 is 650 m, 47500 - 2500 is 450 m.
    const FSailIslandMesh Mesh = BuildIslandMesh(Sea, 1000.0);
    ASSERT_EQ(Mesh.Vertices.Num(), 4);
    // Rows run north (engine -y), columns east.
    EXPECT_EQ(Mesh.Vertices[0].X, 17500.0);
    EXPECT_EQ(Mesh.Vertices[0].Y, 47500.0);
    EXPECT_EQ(Mesh.Vertices[3].X, 82500.0);
    EXPECT_EQ(Mesh.Vertices[3].Y, 2500.0);
    // Both triangles share the diagonal from vertex 1 to vertex 2.
    EXPECT_EQ(Mesh.Triangles, TArray<int32>({0, 1, 2, 1, 3, 2}));
}

TEST_F(IslandMesh, ColoursByHeight)
{
    const FSailIslandMesh Mesh = BuildIslandMesh(Sea, 5.0);
    const FLinearColor SeaFloor(0.30f, 0.27f, 0.18f, 1.0f);
    const FLinearColor Beach(0.45f, 0.38f, 0.22f, 1.0f);
    int32 Deep = 0;
    int32 Shore = 0;
    for (int32 I = 0; I < Mesh.Vertices.Num(); ++I)
    {
        const double Height = Mesh.Vertices[I].Z * 0.01;
        if (Height < -1.0)
        {
            ++Deep;
            EXPECT_TRUE(Mesh.VertexColors[I].Equals(SeaFloor, 1e-6f)) << I;
        }
        else if (Height >= 0.0 && Height <= 0.5)
        {
            ++Shore;
            EXPECT_TRUE(Mesh.VertexColors[I].Equals(Beach, 1e-6f)) << I;
        }
        // Heights from -1 m up to 0 and above 0.5 m are held only to full opacity; their colour is
        // left open here.
        EXPECT_EQ(Mesh.VertexColors[I].A, 1.0f);
    }
    // Without these counts the colour checks would pass on a mesh that never reached either
    // branch.
    EXPECT_GT(Deep, 0);
    EXPECT_GT(Shore, 0);
}

TEST(BuoyPositions, RingAroundTheIsland)
{
    FSeaHandle Sea;
    CreateDefaultSea(Sea);
    const TArray<FVector2D> Buoys = ComputeBuoyPositions(GetIslandDesc(Sea));
    DestroySea(Sea);
    ASSERT_EQ(Buoys.Num(), 27);
    // The last six buoys lie on an ellipse about (500, -250) with half axes of 208 m and 144 m, at
    // 60 degree steps from due east: the second is at 500 + 208 * cos 60 = 604.
    const FVector2D Ring[6] = {{708.0, -250.0}, {604.0, -125.29234185504083}, {396.0, -125.29234185504083},
                               {292.0, -250.0}, {396.0, -374.7076581449591},  {604.0, -374.7076581449592}};
    for (int32 I = 0; I < 6; ++I)
    {
        EXPECT_NEAR(Buoys[21 + I].X, Ring[I].X, 1e-9) << I;
        EXPECT_NEAR(Buoys[21 + I].Y, Ring[I].Y, 1e-9) << I;
    }
    EXPECT_EQ(Buoys[20].X, 515.0);
}
} // namespace
