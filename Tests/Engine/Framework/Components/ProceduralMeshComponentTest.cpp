/*
 * Builds mesh sections from arrays of vertices and indices, updates them, and checks the stored
 * buffers and the bounds. Creating a section fixes its vertex count and triangles; an update can
 * then only replace whole streams of that same length. The fixture makes one triangle as section
 * 0, and tests that need other shapes make their own component. TearDown purges the transient
 * package, so components must not be kept from one test to the next.
 */
#include "Components/ProceduralMeshComponent.h"

#include <gtest/gtest.h>

namespace
{
class ProceduralMeshComponentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Mesh = NewObject<UProceduralMeshComponent>();
        // Each stream gets a value that its default or a later case can be told from: red, a U of
        // 0.5 and a tangent along Y.
        Mesh->CreateMeshSection_LinearColor(
            0, {FVector(0, 0, 0), FVector(100, 0, 0), FVector(0, 100, 0)}, {0, 1, 2},
            {FVector(0, 0, 1), FVector(0, 0, 1), FVector(0, 0, 1)},
            {FVector2D(0.5, 0.5), FVector2D(0.5, 0.5), FVector2D(0.5, 0.5)},
            {FLinearColor::Red, FLinearColor::Red, FLinearColor::Red},
            {FProcMeshTangent(0, 1, 0), FProcMeshTangent(0, 1, 0), FProcMeshTangent(0, 1, 0)}, false);
    }
    void TearDown() override { PurgeTransientPackage(); }

    // Looks the section up on each call and dereferences it unchecked, so section 0 must exist.
    const FProcMeshSection& Section() const { return *Mesh->GetProcMeshSection(0); }

    UProceduralMeshComponent* Mesh = nullptr;
};

TEST_F(ProceduralMeshComponentTest, UpdateReplacesOnlyStreamsOfTheSectionsLength)
{
    // One row holds the arrays for an update and the state expected after it. An empty array means
    // that the stream is left alone.
    struct FCase
    {
        const char* Name;
        TArray<FVector> Vertices;
        TArray<FVector> Normals;
        TArray<FLinearColor> Colors;
        TArray<FVector2D> UVs;
        TArray<FProcMeshTangent> Tangents;
        double ExpectedX1;
        double ExpectedNormalZ;
        FLinearColor ExpectedColor;
        double ExpectedU;
        double ExpectedTangentY;
    };
    // The rows run in order on the same mesh, so each expects what earlier ones left. X becomes
    // 300 in the second row and stays so to the end, since no later row gives exactly three
    // positions. Moving or removing a row changes what the following ones must expect.
    const FCase Cases[] = {
        {"empty arrays keep everything", {}, {}, {}, {}, {}, 100.0, 1.0, FLinearColor::Red, 0.5, 1.0},
        {"positions of the right length replace",
         {FVector(0, 0, 0), FVector(300, 0, 0), FVector(0, 100, 0)},
         {},
         {},
         {},
         {},
         300.0,
         1.0,
         FLinearColor::Red,
         0.5,
         1.0},
        {"a longer position array is ignored",
         {FVector(0, 0, 0), FVector(7, 0, 0), FVector(0, 1, 0), FVector(1, 1, 1)},
         {},
         {},
         {},
         {},
         300.0,
         1.0,
         FLinearColor::Red,
         0.5,
         1.0},
        {"normals and colours of the right length replace",
         {},
         {FVector(0, 0, -1), FVector(0, 0, -1), FVector(0, 0, -1)},
         {FLinearColor::Blue, FLinearColor::Blue, FLinearColor::Blue},
         {},
         {},
         300.0,
         -1.0,
         FLinearColor::Blue,
         0.5,
         1.0},
        {"a short colour array is ignored",
         {},
         {},
         {FLinearColor::Green},
         {},
         {},
         300.0,
         -1.0,
         FLinearColor::Blue,
         0.5,
         1.0},
        {"each stream on its own: short positions kept, normals replaced",
         {FVector(9, 9, 9)},
         {FVector(0, 0, 1), FVector(0, 0, 1), FVector(0, 0, 1)},
         {},
         {},
         {},
         300.0,
         1.0,
         FLinearColor::Blue,
         0.5,
         1.0},
        {"texture coordinates and tangents of the right length replace",
         {},
         {},
         {},
         {FVector2D(0.25, 0), FVector2D(0.25, 0), FVector2D(0.25, 0)},
         {FProcMeshTangent(0, 0, 1), FProcMeshTangent(0, 0, 1), FProcMeshTangent(0, 0, 1)},
         300.0,
         1.0,
         FLinearColor::Blue,
         0.25,
         0.0},
    };
    for (const FCase& Case : Cases)
    {
        // The call takes texture coordinates before colours, while the table lists colours first.
        Mesh->UpdateMeshSection_LinearColor(0, Case.Vertices, Case.Normals, Case.UVs, Case.Colors, Case.Tangents);
        ASSERT_EQ(Section().ProcVertexBuffer.Num(), 3) << Case.Name;
        // The streams are read at different vertices, so between them the checks touch all three.
        EXPECT_EQ(Section().ProcVertexBuffer[1].Position.X, Case.ExpectedX1) << Case.Name;
        EXPECT_EQ(Section().ProcVertexBuffer[2].Normal.Z, Case.ExpectedNormalZ) << Case.Name;
        EXPECT_EQ(Section().ProcVertexBuffer[0].Color, Case.ExpectedColor) << Case.Name;
        EXPECT_EQ(Section().ProcVertexBuffer[1].UV0.X, Case.ExpectedU) << Case.Name;
        EXPECT_EQ(Section().ProcVertexBuffer[2].Tangent.TangentX.Y, Case.ExpectedTangentY) << Case.Name;
        EXPECT_EQ(Section().ProcIndexBuffer.Num(), 3) << Case.Name << ": triangles never change";
        // Vertex 1 has the largest X, so one expected number serves both checks. Had the bounds
        // used the ignored four positions, they would end at 100 or less instead of 300.
        EXPECT_EQ(Mesh->GetLocalBounds().Max.X, Case.ExpectedX1) << Case.Name << ": bounds follow the kept positions";
    }
}

TEST_F(ProceduralMeshComponentTest, EmptySectionsAreMadeAndUpdatedHarmlessly)
{
    UProceduralMeshComponent* Empty = NewObject<UProceduralMeshComponent>();
    Empty->CreateMeshSection_LinearColor(0, {}, {}, {}, {}, {}, {}, false);
    ASSERT_NE(Empty->GetProcMeshSection(0), nullptr);
    // A section without vertices still takes its index and is counted.
    EXPECT_EQ(Empty->GetNumSections(), 1);
    EXPECT_TRUE(Empty->GetProcMeshSection(0)->ProcVertexBuffer.IsEmpty());
    EXPECT_TRUE(Empty->GetProcMeshSection(0)->ProcIndexBuffer.IsEmpty());
    EXPECT_FALSE(Empty->GetLocalBounds().IsValid) << "an empty section draws nothing and bounds nothing";

    // What a blade of fewer than three outline points asks every frame.
    Empty->UpdateMeshSection_LinearColor(0, {}, {}, {}, {}, {});
    // One position against a section of none is a wrong length, so it is ignored like any other
    // mismatch.
    Empty->UpdateMeshSection_LinearColor(0, {FVector(1, 2, 3)}, {FVector(0, 0, 1)}, {}, {}, {});
    EXPECT_TRUE(Empty->GetProcMeshSection(0)->ProcVertexBuffer.IsEmpty()) << "a section never grows by an update";
    EXPECT_FALSE(Empty->GetLocalBounds().IsValid);

    // Its neighbour's bounds are not disturbed by it.
    Empty->CreateMeshSection(1, {FVector(-5, 0, 0), FVector(5, 0, 0), FVector(0, 5, 0)}, {0, 1, 2}, {}, {}, {}, {},
                             false);
    // The component's bounds join those of its sections, and the invalid box of section 0 must add
    // nothing to them.
    EXPECT_EQ(Empty->GetLocalBounds().Min.X, -5.0);
    EXPECT_EQ(Empty->GetLocalBounds().Min.Z, 0.0);
}

TEST_F(ProceduralMeshComponentTest, BoundsHoldVerticesNoTriangleUses)
{
    // Like the sea surface: a flat triangle and two vertices, 60 m above and below, that no triangle uses.
    UProceduralMeshComponent* Sea = NewObject<UProceduralMeshComponent>();
    // Units are centimetres, so 60 m is 6000. The indices name only vertices 0 to 2.
    Sea->CreateMeshSection(
        0, {FVector(0, 0, 0), FVector(100, 0, 0), FVector(0, 100, 0), FVector(0, 0, 6000), FVector(0, 0, -6000)},
        {0, 1, 2}, {}, {}, {}, {}, false);
    EXPECT_EQ(Sea->GetProcMeshSection(0)->ProcVertexBuffer.Num(), 5);
    // Bounds taken from the triangles alone would be flat, with 0 for both Z values. Such spare
    // vertices can therefore be used to enlarge the bounds on purpose.
    EXPECT_EQ(Sea->GetLocalBounds().Max.Z, 6000.0);
    EXPECT_EQ(Sea->GetLocalBounds().Min.Z, -6000.0);
}

TEST_F(ProceduralMeshComponentTest, IndicesOfAQuarterMillionVerticesAreKeptWhole)
{
    constexpr int32 Count = 250000;
    TArray<FVector> Vertices;
    Vertices.Reserve(Count);
    for (int32 Index = 0; Index < Count; ++Index)
    {
        // X equals the vertex's own number, so a position tells which vertex an index reached.
        Vertices.Add(FVector(Index, 0, 0));
    }
    // Each index above 65535 would name another vertex if it were cut to 16 bits.
    const TArray<int32> Triangles = {0, 65536, 249999, 131071, 200000, 65535};
    // Cut to 16 bits, 65536 would become 0, 131071 would become 65535 and 249999 would become
    // 53391.
    UProceduralMeshComponent* Large = NewObject<UProceduralMeshComponent>();
    Large->CreateMeshSection(0, Vertices, Triangles, {}, {}, {}, {}, false);
    const FProcMeshSection* Created = Large->GetProcMeshSection(0);
    ASSERT_NE(Created, nullptr);
    EXPECT_EQ(Created->ProcVertexBuffer.Num(), Count);
    // Indices go in signed and are stored as unsigned 32-bit values, hence the second array.
    const TArray<uint32> Expected = {0, 65536, 249999, 131071, 200000, 65535};
    EXPECT_EQ(Created->ProcIndexBuffer, Expected);
    EXPECT_EQ(Created->ProcVertexBuffer[Created->ProcIndexBuffer[2]].Position.X, 249999.0);
    EXPECT_EQ(Large->GetLocalBounds().Max.X, 249999.0);
}

TEST_F(ProceduralMeshComponentTest, BoundsFollowThePositions)
{
    EXPECT_EQ(Mesh->GetLocalBounds().Max.X, 100.0);
    // Only a difference is checked, so the test does not depend on how far the revision moves.
    const uint32 Before = Mesh->GetRenderRevision();
    // Three positions match the section's length, so all are replaced, and the old maximum X of
    // 100 must not linger in the bounds.
    Mesh->UpdateMeshSection_LinearColor(0, {FVector(-50, 0, 0), FVector(250, 0, 0), FVector(0, 400, 9)}, {}, {}, {},
                                        {});
    EXPECT_EQ(Mesh->GetLocalBounds().Min.X, -50.0);
    EXPECT_EQ(Mesh->GetLocalBounds().Max.Y, 400.0);
    EXPECT_EQ(Mesh->GetLocalBounds().Max.Z, 9.0);
    EXPECT_NE(Mesh->GetRenderRevision(), Before) << "the renderer must see the change";
}

TEST_F(ProceduralMeshComponentTest, CreateDropsBrokenTrianglesAndFillsDefaults)
{
    // The indices read as 0 1 2, then 0 5 1, then 2 1. Only three vertices exist, so the 5 drops
    // its whole triangle, and the last two indices make none; three of the eight remain.
    Mesh->CreateMeshSection(1, {FVector(0, 0, 0), FVector(1, 0, 0), FVector(0, 1, 0)}, {0, 1, 2, 0, 5, 1, 2, 1}, {}, {},
                            {}, {}, false);
    const FProcMeshSection* Created = Mesh->GetProcMeshSection(1);
    ASSERT_NE(Created, nullptr);
    EXPECT_EQ(Created->ProcIndexBuffer.Num(), 3) << "an index past the vertices and a partial triangle go";
    // Streams left empty at creation are filled in: the normal points up along Z and the colour is
    // white.
    EXPECT_EQ(Created->ProcVertexBuffer[0].Normal, FVector(0, 0, 1));
    EXPECT_EQ(Created->ProcVertexBuffer[0].Color, FLinearColor::White);
    EXPECT_EQ(Mesh->GetProcMeshSection(7), nullptr);
    // An unknown section index is ignored, so only section 0 from SetUp and section 1 from above
    // are counted.
    Mesh->UpdateMeshSection_LinearColor(7, {FVector()}, {}, {}, {}, {});
    EXPECT_EQ(Mesh->GetNumSections(), 2) << "updating a missing section makes none";
}
} // namespace
