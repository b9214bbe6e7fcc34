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
        Mesh->CreateMeshSection_LinearColor(0, {FVector(0, 0, 0), FVector(100, 0, 0), FVector(0, 100, 0)}, {0, 1, 2},
                                            {FVector(0, 0, 1), FVector(0, 0, 1), FVector(0, 0, 1)}, {},
                                            {FLinearColor::Red, FLinearColor::Red, FLinearColor::Red}, {}, false);
    }
    void TearDown() override { PurgeTransientPackage(); }

    const FProcMeshSection& Section() const { return *Mesh->GetProcMeshSection(0); }

    UProceduralMeshComponent* Mesh = nullptr;
};

TEST_F(ProceduralMeshComponentTest, UpdateReplacesOnlyStreamsOfTheSectionsLength)
{
    struct FCase
    {
        const char* Name;
        TArray<FVector> Vertices;
        TArray<FVector> Normals;
        TArray<FLinearColor> Colors;
        double ExpectedX1;
        double ExpectedNormalZ;
        FLinearColor ExpectedColor;
    };
    const FCase Cases[] = {
        {"empty arrays keep everything", {}, {}, {}, 100.0, 1.0, FLinearColor::Red},
        {"positions of the right length replace", {FVector(0, 0, 0), FVector(300, 0, 0), FVector(0, 100, 0)}, {}, {},
         300.0, 1.0, FLinearColor::Red},
        {"a longer position array is ignored", {FVector(0, 0, 0), FVector(7, 0, 0), FVector(0, 1, 0), FVector(1, 1, 1)},
         {}, {}, 300.0, 1.0, FLinearColor::Red},
        {"normals and colours of the right length replace", {},
         {FVector(0, 0, -1), FVector(0, 0, -1), FVector(0, 0, -1)},
         {FLinearColor::Blue, FLinearColor::Blue, FLinearColor::Blue}, 300.0, -1.0, FLinearColor::Blue},
        {"a short colour array is ignored", {}, {}, {FLinearColor::Green}, 300.0, -1.0, FLinearColor::Blue},
    };
    for (const FCase& Case : Cases)
    {
        Mesh->UpdateMeshSection_LinearColor(0, Case.Vertices, Case.Normals, {}, Case.Colors, {});
        ASSERT_EQ(Section().ProcVertexBuffer.Num(), 3) << Case.Name;
        EXPECT_EQ(Section().ProcVertexBuffer[1].Position.X, Case.ExpectedX1) << Case.Name;
        EXPECT_EQ(Section().ProcVertexBuffer[2].Normal.Z, Case.ExpectedNormalZ) << Case.Name;
        EXPECT_EQ(Section().ProcVertexBuffer[0].Color, Case.ExpectedColor) << Case.Name;
        EXPECT_EQ(Section().ProcIndexBuffer.Num(), 3) << Case.Name << ": triangles never change";
    }
}

TEST_F(ProceduralMeshComponentTest, BoundsFollowThePositions)
{
    EXPECT_EQ(Mesh->GetLocalBounds().Max.X, 100.0);
    const uint32 Before = Mesh->GetRenderRevision();
    Mesh->UpdateMeshSection_LinearColor(0, {FVector(-50, 0, 0), FVector(250, 0, 0), FVector(0, 400, 9)}, {}, {}, {}, {});
    EXPECT_EQ(Mesh->GetLocalBounds().Min.X, -50.0);
    EXPECT_EQ(Mesh->GetLocalBounds().Max.Y, 400.0);
    EXPECT_EQ(Mesh->GetLocalBounds().Max.Z, 9.0);
    EXPECT_NE(Mesh->GetRenderRevision(), Before) << "the renderer must see the change";
}

TEST_F(ProceduralMeshComponentTest, CreateDropsBrokenTrianglesAndFillsDefaults)
{
    Mesh->CreateMeshSection(1, {FVector(0, 0, 0), FVector(1, 0, 0), FVector(0, 1, 0)}, {0, 1, 2, 0, 5, 1, 2, 1}, {}, {},
                            {}, {}, false);
    const FProcMeshSection* Created = Mesh->GetProcMeshSection(1);
    ASSERT_NE(Created, nullptr);
    EXPECT_EQ(Created->ProcIndexBuffer.Num(), 3) << "an index past the vertices and a partial triangle go";
    EXPECT_EQ(Created->ProcVertexBuffer[0].Normal, FVector(0, 0, 1));
    EXPECT_EQ(Created->ProcVertexBuffer[0].Color, FLinearColor::White);
    EXPECT_EQ(Mesh->GetProcMeshSection(7), nullptr);
    Mesh->UpdateMeshSection_LinearColor(7, {FVector()}, {}, {}, {}, {});
    EXPECT_EQ(Mesh->GetNumSections(), 2) << "updating a missing section makes none";
}
} // namespace
