#include "Engine/StaticMesh.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Materials/MaterialInterface.h"
#include "UObject/ConstructorHelpers.h"

#include <gtest/gtest.h>

namespace
{
TEST(AssetLoadingTest, BasicShapesAreHundredCentimetreSolidsAlongZ)
{
    const TCHAR* Paths[] = {TEXT("/Engine/BasicShapes/Cylinder.Cylinder"), TEXT("/Engine/BasicShapes/Cone.Cone")};
    for (const TCHAR* Path : Paths)
    {
        ConstructorHelpers::FObjectFinder<UStaticMesh> Finder(Path);
        ASSERT_TRUE(Finder.Succeeded()) << Path;
        const FBox Box = Finder.Object->GetBoundingBox();
        EXPECT_NEAR(Box.GetSize().X, 100.0, 1e-9) << Path;
        EXPECT_NEAR(Box.GetSize().Y, 100.0, 1e-9) << Path;
        EXPECT_NEAR(Box.GetSize().Z, 100.0, 1e-9) << Path;
        EXPECT_EQ(Finder.Object->Indices.Num() % 3, 0) << Path;
        EXPECT_EQ(Finder.Object, LoadObject<UStaticMesh>(nullptr, Path)) << "looked up once, then shared";
    }
}

TEST(AssetLoadingTest, MissesGiveNullAndConstructionGoesOn)
{
    const TCHAR* Misses[] = {TEXT("/Game/Materials/M_NoSuchMaterial.M_NoSuchMaterial"),
                             TEXT("/Game/Materials/M_Boat.M_Other"), TEXT("/Game/../Config/DefaultEngine"),
                             TEXT("not a path"), TEXT("/Engine/BasicShapes/Sphere.Sphere")};
    for (const TCHAR* Path : Misses)
    {
        ConstructorHelpers::FObjectFinder<UMaterialInterface> Finder(Path);
        EXPECT_FALSE(Finder.Succeeded()) << Path;
    }
    ConstructorHelpers::FObjectFinder<UMaterialInterface> WrongClass(TEXT("/Engine/BasicShapes/Cone.Cone"));
    EXPECT_FALSE(WrongClass.Succeeded()) << "a mesh is no material";
}

TEST(AssetLoadingTest, InstanceParametersFallBackToTheParentAndIgnoreUnknownNames)
{
    UMaterial* Parent = NewObject<UMaterial>();
    Parent->ShaderName = TEXT("Sea");
    Parent->ScalarParameters.Add(FName(TEXT("InnerSpacing")), 0.25f);
    Parent->TextureParameters.Add(FName(TEXT("Waves")), nullptr);
    UMaterialInstanceDynamic* Instance = UMaterialInstanceDynamic::Create(Parent, nullptr);
    ASSERT_NE(Instance, nullptr);

    float Value = -1.0f;
    EXPECT_TRUE(Instance->GetScalarParameterValue(FName(TEXT("InnerSpacing")), Value));
    EXPECT_EQ(Value, 0.25f) << "the parent's default";
    Instance->SetScalarParameterValue(FName(TEXT("InnerSpacing")), 0.5f);
    Instance->SetScalarParameterValue(FName(TEXT("NotAParameter")), 9.0f);
    EXPECT_TRUE(Instance->GetScalarParameterValue(FName(TEXT("InnerSpacing")), Value));
    EXPECT_EQ(Value, 0.5f);
    EXPECT_FALSE(Instance->GetScalarParameterValue(FName(TEXT("NotAParameter")), Value));
    EXPECT_EQ(Instance->GetShaderName(), FString(TEXT("Sea")));
    EXPECT_EQ(UMaterialInstanceDynamic::Create(nullptr, nullptr), nullptr);
    PurgeTransientPackage();
}

TEST(AssetLoadingTest, DefaultMaterialExists)
{
    UMaterial* Default = UMaterial::GetDefaultMaterial();
    ASSERT_NE(Default, nullptr);
    EXPECT_EQ(Default->GetShaderName(), FString(TEXT("Default")));
}
} // namespace
