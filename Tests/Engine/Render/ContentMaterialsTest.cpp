#include "RenderTestContext.h"

#include "HAL/FileManager.h"
#include "Materials/MaterialInterface.h"
#include "Misc/Paths.h"
#include "UObject/AssetLoading.h"

#include <regex>

namespace
{
class ContentMaterialsTest : public FRenderTestBase
{
};

TArray<FString> MaterialFileNames()
{
    TArray<FString> Names;
    IFileManager::Get().FindFiles(Names, *(FPaths::ProjectContentDir() + TEXT("Materials")), TEXT(".material"));
    return Names;
}

// The shader declares the parameter as a uniform of its kind. A declared uniform that goes unread is
// compiled away, so the shader's text is what counts.
bool DeclaresUniform(const FString& ShaderText, const char* GlslType, const FName& Parameter)
{
    const std::regex Declaration(std::string("uniform\\s+") + GlslType + "\\s+" + Parameter.ToString().ToStdString() +
                                 "\\s*;");
    return std::regex_search(ShaderText.ToStdString(), Declaration);
}

// Every material file builds with the shader it names, and every parameter it declares is one that
// shader declares with the same kind: a misnamed shader would silently fall back to the default
// material, a stray parameter would be a value that changes nothing.
TEST_F(ContentMaterialsTest, EveryMaterialFileNamesAShaderThatTakesItsParameters)
{
    const TArray<FString> Files = MaterialFileNames();
    for (const TCHAR* Expected : {TEXT("M_Boat.material"), TEXT("M_Buoy.material"), TEXT("M_Island.material"),
                                  TEXT("M_Sea.material"), TEXT("M_Stone.material")})
    {
        EXPECT_TRUE(Files.Contains(FString(Expected))) << Expected;
    }
    for (const FString& File : Files)
    {
        const FString Name = File.LeftChop(9); // ".material"
        const FString Path = FString::Printf(TEXT("/Game/Materials/%s.%s"), *Name, *Name);
        const UMaterial* Material = LoadObject<UMaterial>(nullptr, *Path);
        ASSERT_NE(Material, nullptr) << *Path;
        FString Error;
        std::unique_ptr<FMaterialProgram> Program = FMaterialProgram::LoadFromContent(Material->ShaderName, Error);
        ASSERT_TRUE(Program) << *Path << " names shader " << *Material->ShaderName << ": " << *Error;
        FString ShaderText;
        ASSERT_TRUE(FFileHelper::LoadFileToString(
            ShaderText, *(FPaths::ProjectContentDir() + TEXT("Shaders/") + Material->ShaderName + TEXT(".glsl"))));
        TArray<FName> Scalars, Vectors, Textures;
        Material->GetParameterNames(Scalars, Vectors, Textures);
        const std::pair<const TArray<FName>*, const char*> Kinds[] = {
            {&Scalars, "float"}, {&Vectors, "vec4"}, {&Textures, "sampler2D"}};
        for (const auto& [Names, GlslType] : Kinds)
        {
            for (const FName& Parameter : *Names)
            {
                EXPECT_TRUE(DeclaresUniform(ShaderText, GlslType, Parameter))
                    << *Path << ": shader " << *Material->ShaderName << " has no " << GlslType << " "
                    << *Parameter.ToString();
            }
        }
    }
}

// What each of the game's materials draws with.
TEST_F(ContentMaterialsTest, GameMaterialsUseTheirShaders)
{
    struct FCase
    {
        const TCHAR* Path;
        const TCHAR* Shader;
    };
    const FCase Cases[] = {{TEXT("/Game/Materials/M_Boat.M_Boat"), TEXT("VertexColorLit")},
                           {TEXT("/Game/Materials/M_Island.M_Island"), TEXT("VertexColorLit")},
                           {TEXT("/Game/Materials/M_Stone.M_Stone"), TEXT("BaseColorLit")},
                           {TEXT("/Game/Materials/M_Buoy.M_Buoy"), TEXT("BaseColorLit")},
                           {TEXT("/Game/Materials/M_Sea.M_Sea"), TEXT("Sea")}};
    for (const FCase& Case : Cases)
    {
        const UMaterial* Material = LoadObject<UMaterial>(nullptr, Case.Path);
        ASSERT_NE(Material, nullptr) << Case.Path;
        EXPECT_EQ(Material->ShaderName, FString(Case.Shader)) << Case.Path;
    }
}
} // namespace
