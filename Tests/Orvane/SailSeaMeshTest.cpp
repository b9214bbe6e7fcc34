#include "SailSeaMesh.h"

#include <gtest/gtest.h>

namespace
{
class SeaMesh : public testing::Test
{
protected:
    static void SetUpTestSuite() { Mesh = new FSailSeaMesh(BuildSeaMesh()); }
    static void TearDownTestSuite()
    {
        delete Mesh;
        Mesh = nullptr;
    }
    static FSailSeaMesh* Mesh;
};
FSailSeaMesh* SeaMesh::Mesh = nullptr;

TEST_F(SeaMesh, StartsAtTheInnerRingsCorner)
{
    ASSERT_GT(Mesh->Vertices.Num(), 0);
    ASSERT_GT(Mesh->Vertices.Num(), 37249);
    // The first cell's corners in cyclic order, then the next cell's two new ones.
    const FVector First[6] = {{-4800.0, -4800.0, 0.0}, {-4750.0, -4800.0, 0.0}, {-4750.0, -4750.0, 0.0},
                              {-4800.0, -4750.0, 0.0}, {-4700.0, -4800.0, 0.0}, {-4700.0, -4750.0, 0.0}};
    for (int32 I = 0; I < 6; ++I)
    {
        EXPECT_EQ(Mesh->Vertices[I], First[I]) << I;
    }
    // Ring 0 makes 193 x 193 vertices, the last of them its far corner; ring 1 starts at its own.
    EXPECT_EQ(Mesh->Vertices[37248], FVector(4800.0, 4800.0, 0.0));
    EXPECT_EQ(Mesh->Vertices[37249], FVector(-9600.0, -9600.0, 0.0));
}

TEST_F(SeaMesh, SkirtReaches50KilometresAtTheCorners)
{
    int32 Corners = 0;
    double Farthest = 0.0;
    for (const FVector& V : Mesh->Vertices)
    {
        EXPECT_EQ(V.Z, 0.0);
        Farthest = FMath::Max(Farthest, FMath::Max(FMath::Abs(V.X), FMath::Abs(V.Y)));
        Corners += FMath::Abs(V.X) == 5000000.0 && FMath::Abs(V.Y) == 5000000.0 ? 1 : 0;
    }
    EXPECT_EQ(Corners, 4);
    EXPECT_EQ(Farthest, 5000000.0);
}

TEST_F(SeaMesh, EveryVertexIsUsedAndEveryIndexValid)
{
    TArray<int32> Uses;
    Uses.Init(0, Mesh->Vertices.Num());
    int32 Invalid = 0;
    for (const int32 Index : Mesh->Triangles)
    {
        if (Index < 0 || Index >= Mesh->Vertices.Num())
        {
            ++Invalid;
            continue;
        }
        ++Uses[Index];
    }
    EXPECT_EQ(Invalid, 0);
    EXPECT_EQ(Uses.FilterByPredicate([](int32 N) { return N == 0; }).Num(), 0);
}

TEST_F(SeaMesh, VerticesAreDistinct)
{
    TSet<FVector> Seen;
    for (const FVector& V : Mesh->Vertices)
    {
        Seen.Add(V);
    }
    EXPECT_EQ(Seen.Num(), Mesh->Vertices.Num());
}

TEST_F(SeaMesh, EachRingHas384StitchedCells)
{
    // A stitched cell is a fan of three triangles round the midpoint of its inner edge; that midpoint
    // is a vertex off the ring's own lattice of cells. Ring n >= 1 lies between 48 and 96 of its cells
    // from the centre; count the triangles there with a corner off that lattice (the finer ring's
    // corner triangles lie on the border, never beyond it).
    for (int32 Ring = 1; Ring < SeaRingCount; ++Ring)
    {
        const double Cell = SeaLatticeSpacing * (1 << Ring);
        const double Inner = 48.0 * Cell;
        const double Outer = 96.0 * Cell;
        int32 Fans = 0;
        for (int32 I = 0; I + 2 < Mesh->Triangles.Num(); I += 3)
        {
            bool bInRing = true;
            bool bBeyondHole = false;
            bool bOffLattice = false;
            for (int32 K = 0; K < 3; ++K)
            {
                const FVector& V = Mesh->Vertices[Mesh->Triangles[I + K]];
                const double Reach = FMath::Max(FMath::Abs(V.X), FMath::Abs(V.Y));
                bInRing = bInRing && Reach >= Inner && Reach <= Outer;
                bBeyondHole = bBeyondHole || Reach > Inner;
                bOffLattice = bOffLattice || std::fmod(V.X, Cell) != 0.0 || std::fmod(V.Y, Cell) != 0.0;
            }
            Fans += bInRing && bBeyondHole && bOffLattice ? 1 : 0;
        }
        EXPECT_EQ(Fans, 3 * 384) << Ring;
    }
}
} // namespace
