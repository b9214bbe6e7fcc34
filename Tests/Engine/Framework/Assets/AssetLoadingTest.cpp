/*
 * Checks asset lookup by path and the parameters of material instances. The lookup tests go
 * through FObjectFinder and LoadObject and look at what comes back: a shared mesh for a good path,
 * null or a failed finder for a path that leads nowhere or to the wrong class. The parameter tests
 * build a parent material in memory, make an instance of it and read values back through that
 * instance. The tests that create objects call PurgeTransientPackage as their last step.
 */
#include "Engine/StaticMesh.h"
#include "Engine/Texture2D.h"
#include "LogCapture.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Materials/MaterialInterface.h"
#include "Misc/Paths.h"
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
        // An assertion, not an expectation, because the next line dereferences Finder.Object.
        ASSERT_TRUE(Finder.Succeeded()) << Path;
        const FBox Box = Finder.Object->GetBoundingBox();
        // The size is the box's extent along each axis, so these three checks hold wherever the
        // mesh's origin lies.
        EXPECT_NEAR(Box.GetSize().X, 100.0, 1e-9) << Path;
        EXPECT_NEAR(Box.GetSize().Y, 100.0, 1e-9) << Path;
        EXPECT_NEAR(Box.GetSize().Z, 100.0, 1e-9) << Path;
        // Indices are read in threes, one triple to a triangle; a remainder would mean a triangle
        // cut short.
        EXPECT_EQ(Finder.Object->Indices.Num() % 3, 0) << Path;
        // Compares pointers, not contents: a second lookup by another route has to hand back the
        // very same mesh.
        EXPECT_EQ(Finder.Object, LoadObject<UStaticMesh>(nullptr, Path)) << "looked up once, then shared";
    }
}

TEST(AssetLoadingTest, MissesGiveNullAndConstructionGoesOn)
{
    // Each path misses in its own way: no such material, an object name that differs from its
    // package's, a step out of the content folder with "..", text that is no path, and a basic
    // shape that is not to be had as a material.
    const TCHAR* Misses[] = {TEXT("/Game/Materials/M_NoSuchMaterial.M_NoSuchMaterial"),
                             TEXT("/Game/Materials/M_Boat.M_Other"), TEXT("/Game/../Config/DefaultEngine"),
                             TEXT("not a path"), TEXT("/Engine/BasicShapes/Sphere.Sphere")};
    for (const TCHAR* Path : Misses)
    {
        ConstructorHelpers::FObjectFinder<UMaterialInterface> Finder(Path);
        EXPECT_FALSE(Finder.Succeeded()) << Path;
    }
    // The test above loads this same path as a mesh, so here it is the class asked for that makes
    // the lookup fail.
    ConstructorHelpers::FObjectFinder<UMaterialInterface> WrongClass(TEXT("/Engine/BasicShapes/Cone.Cone"));
    EXPECT_FALSE(WrongClass.Succeeded()) << "a mesh is no material";
}

TEST(AssetLoadingTest, AMaterialFileThatCannotBeReadIsWarnedWithTheSystemsReason)
{
    FLogCapture Capture;
    EXPECT_EQ(LoadObject<UMaterialInterface>(nullptr, TEXT("/Game/Materials/M_NoSuchMaterial.M_NoSuchMaterial")),
              nullptr);
    // Two lines in this order, first the cause and then the failed path as it was asked for. The
    // first shows how a path becomes a file: /Game/ turns into the content folder, and the object
    // name after the dot gives way to ".material". Comparing the whole array also catches an extra
    // line.
    const TArray<FString> Expected = {
        TEXT("LogAssets: Warning: ") + FPaths::ProjectContentDir() +
            TEXT("Materials/M_NoSuchMaterial.material: the material file cannot be read: No such file or directory"),
        TEXT("LogAssets: Warning: Failed to find /Game/Materials/M_NoSuchMaterial.M_NoSuchMaterial")};
    EXPECT_EQ(Capture.Lines, Expected);
}

TEST(AssetLoadingTest, InstanceParametersFallBackToTheParentAndIgnoreUnknownNames)
{
    UMaterial* Parent = NewObject<UMaterial>();
    Parent->ShaderName = TEXT("Sea");
    Parent->ScalarParameters.Add(FName(TEXT("InnerSpacing")), 0.25f);
    // A null texture still declares the name: what counts as a parameter is the key in the
    // parent's map, not its value.
    Parent->TextureParameters.Add(FName(TEXT("Waves")), nullptr);
    UMaterialInstanceDynamic* Instance = UMaterialInstanceDynamic::Create(Parent, nullptr);
    ASSERT_NE(Instance, nullptr);

    // Neither parent nor instance holds -1, so a getter that returned true without writing would
    // show. 0.25 and 0.5 are exact in binary, which lets the checks compare floats with plain
    // equality.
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

TEST(AssetLoadingTest, SettingAParameterTheMaterialLacksChangesNothing)
{
    UMaterial* Parent = NewObject<UMaterial>();
    Parent->ShaderName = TEXT("Sea");
    Parent->ScalarParameters.Add(FName(TEXT("InnerSpacing")), 0.25f);
    Parent->VectorParameters.Add(FName(TEXT("BaseColor")), FLinearColor(1, 0, 0));
    Parent->TextureParameters.Add(FName(TEXT("Waves")), nullptr);
    UMaterialInstanceDynamic* Instance = UMaterialInstanceDynamic::Create(Parent, nullptr);
    UTexture* SomeTexture = NewObject<UTexture>();
    const FName Missing(TEXT("SignificantHeight"));
    struct FCase
    {
        const char* Kind;
        // One signature for the three setters lets lambdas without captures convert to plain
        // function pointers; the scalar and vector ones ignore the texture.
        void (*Set)(UMaterialInstanceDynamic&, FName, UTexture*);
    };
    const FCase Cases[] = {
        {"scalar", [](UMaterialInstanceDynamic& I, FName N, UTexture*) { I.SetScalarParameterValue(N, 1.5f); }},
        {"vector",
         [](UMaterialInstanceDynamic& I, FName N, UTexture*) { I.SetVectorParameterValue(N, FLinearColor::Blue); }},
        {"texture", [](UMaterialInstanceDynamic& I, FName N, UTexture* T) { I.SetTextureParameterValue(N, T); }},
    };
    for (const FCase& Case : Cases)
    {
        // Read anew for each kind, so a change made by one setter is not blamed on the next.
        const uint32 Revision = Instance->GetParameterRevision();
        Case.Set(*Instance, Missing, SomeTexture);
        EXPECT_EQ(Instance->GetParameterRevision(), Revision) << Case.Kind << ": the renderer sees no change";
        float Scalar = -1.0f;
        FLinearColor Vector(0, 0, 0, 0);
        UTexture* Texture = nullptr;
        // After each setter the name is looked up in all three kinds, which also catches a value
        // stored under a kind other than its own.
        EXPECT_FALSE(Instance->GetScalarParameterValue(Missing, Scalar)) << Case.Kind;
        EXPECT_FALSE(Instance->GetVectorParameterValue(Missing, Vector)) << Case.Kind;
        EXPECT_FALSE(Instance->GetTextureParameterValue(Missing, Texture)) << Case.Kind;
        TArray<FName> Scalars, Vectors, Textures;
        Instance->GetParameterNames(Scalars, Vectors, Textures);
        // Three is one scalar (InnerSpacing), one vector (BaseColor) and one texture (Waves), the
        // parent's own parameters.
        EXPECT_EQ(Scalars.Num() + Vectors.Num() + Textures.Num(), 3) << Case.Kind << ": no parameter is added";
    }
    // The parameters it has still take their values.
    Instance->SetTextureParameterValue(FName(TEXT("Waves")), SomeTexture);
    // The parent's Waves is null, so a texture coming back here can only be the instance's own
    // value.
    UTexture* Waves = nullptr;
    EXPECT_TRUE(Instance->GetTextureParameterValue(FName(TEXT("Waves")), Waves));
    EXPECT_EQ(Waves, SomeTexture);
    PurgeTransientPackage();
}

TEST(AssetLoadingTest, DefaultMaterialExists)
{
    UMaterial* Default = UMaterial::GetDefaultMaterial();
    ASSERT_NE(Default, nullptr);
    EXPECT_EQ(Default->GetShaderName(), FString(TEXT("Default")));
}
} // namespace
