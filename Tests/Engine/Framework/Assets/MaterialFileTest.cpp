/*
 * Checks the material file format at two levels: ParseMaterialLines on lines given in memory, and
 * LoadObject on files in a project folder. The parser tests look at the filled material or at the
 * exact error text. The loading tests capture the log while a material loads and compare the
 * warnings about parameters that the shader does not declare. The project folder and the asset
 * cache outlive a single test, so the fixture puts the folder back and empties the cache.
 */
#include "Assets/MaterialFile.h"
#include "LogCapture.h"
#include "Materials/MaterialInterface.h"

#include "HAL/FileManager.h"
#include "Misc/Paths.h"
#include "UObject/AssetLoading.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
TEST(MaterialFileTest, GoodLinesFillTheMaterial)
{
    UMaterial* Material = NewObject<UMaterial>();
    FString Error;
    ASSERT_TRUE(ParseMaterialLines({TEXT("# the buoys"), TEXT("Shader BaseColorLit"), TEXT("Scalar Gloss 0.25"),
                                    TEXT("Vector BaseColor 0.95 0.35 0.05"), TEXT("Texture Waves")},
                                   *Material, Error))
        << *Error;
    EXPECT_EQ(Material->ShaderName, FString(TEXT("BaseColorLit")));
    // FindRef gives a default value for a missing key, so the expected numbers are non-zero ones
    // that a missing entry could not produce.
    EXPECT_EQ(Material->ScalarParameters.FindRef(FName(TEXT("Gloss"))), 0.25f);
    // The line gives three numbers; the fourth, alpha, is filled in as 1.
    EXPECT_EQ(Material->VectorParameters.FindRef(FName(TEXT("BaseColor"))), FLinearColor(0.95f, 0.35f, 0.05f, 1.0f));
    // The line carries just a name, so the key's presence is what can be checked.
    EXPECT_TRUE(Material->TextureParameters.Contains(FName(TEXT("Waves"))));
    PurgeTransientPackage();
}

TEST(MaterialFileTest, BadLinesAreNamedInTheError)
{
    struct FCase
    {
        TArray<FString> Lines;
        const char* Error;
    };
    // 1e39 is past the largest float, about 3.4e38, and 1e999 is past the largest double, about
    // 1.8e308. The explicit length 11 keeps the NUL in "Shader Se\0a"; built from a bare C string,
    // the text would end at "Se". Line numbers count from 1, and a missing Shader line has no
    // number because no single line is at fault.
    const FCase Cases[] = {
        // Beyond single precision, and beyond any precision.
        {{TEXT("Shader Sea"), TEXT("Scalar InnerSpacing 1e39")}, "line 2: Scalar needs a name and one finite number"},
        {{TEXT("Shader Sea"), TEXT("Vector Tint 1 1e999 1")},
         "line 2: Vector needs a name and three or four finite numbers (R G B [A])"},
        {{FString(std::string("Shader Se\0a", 11))}, "line 1: \"Se\\0a\" holds a NUL byte"},
        {{TEXT("Colour Red")}, "line 1: unknown keyword \"Colour\" (Shader, Scalar, Vector or Texture)"},
        {{FString(std::string(1000, 'k'))},
         "line 1: unknown keyword "
         "\"kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk...\" (1000 bytes) "
         "(Shader, Scalar, Vector or Texture)"},
        {{TEXT("Scalar Gloss 1")}, "no Shader line"},
    };
    for (const FCase& Case : Cases)
    {
        // A new material for each case, so parameters taken before a bad line was met cannot carry
        // over.
        UMaterial* Material = NewObject<UMaterial>();
        FString Error;
        EXPECT_FALSE(ParseMaterialLines(Case.Lines, *Material, Error)) << Case.Error;
        // Comparing as C strings is enough even for the NUL case, since the message spells the
        // byte as a backslash and a zero.
        EXPECT_STREQ(*Error, Case.Error);
    }
    PurgeTransientPackage();
}
// Material files of a small project of their own (Data/MaterialProject), loaded as the game loads them.
class MaterialFileOfProjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The project folder is a process-wide setting, so the old one is kept for TearDown.
        PreviousProjectDir = FPaths::ProjectDir();
        FPaths::SetProjectDir(TEXT(FRAMEWORK_TEST_DATA_DIR "/MaterialProject/"));
    }
    void TearDown() override
    {
        // What was loaded from the test project goes by /Game/ paths too, so it is dropped before
        // those paths point at the real project again.
        EmptyAssetCache();
        FPaths::SetProjectDir(PreviousProjectDir);
    }

    FString PreviousProjectDir;
};

// The lines the loading of a material logs, and the material (null when it did not load).
const UMaterial* LoadMaterialLogged(const FString& Name, TArray<FString>& OutLines)
{
    FLogCapture Capture;
    // The name stands twice in the path, as the package and as the object in it: "M_Stray" becomes
    // /Game/Materials/M_Stray.M_Stray.
    const UMaterial* Material =
        LoadObject<UMaterial>(nullptr, *FString::Printf(TEXT("/Game/Materials/%s.%s"), *Name, *Name));
    // Copied out because the capture ends with this function.
    OutLines = Capture.Lines;
    return Material;
}

// A parameter line its shader does not declare (by name and kind, as the renderer would hand it over) is
// warned of by file and line; the material loads all the same, with every parameter it names.
TEST_F(MaterialFileOfProjectTest, ParametersTheShaderDoesNotDeclareAreWarnedOfByLine)
{
    struct FCase
    {
        const TCHAR* Name;
        // The warnings, each after "<file>:".
        TArray<FString> Warnings;
        // The scalars the material must hold after loading, those that were warned of included.
        TArray<FName> Scalars;
    };
    // M_Stray shows that a warning drops nothing: Roughness, Levels and Commented are each
    // reported as changing nothing, yet they are expected among the four scalars. Each warning
    // text starts with its line number, so the loop below only has to put the log prefix, the file
    // and a colon before it.
    const FCase Cases[] = {
        {TEXT("M_Declared"), {}, {TEXT("Gloss"), TEXT("Near"), TEXT("Far")}},
        {TEXT("M_Stray"),
         {TEXT("3: shader \"Probe\" declares no float uniform \"Roughness\": this Scalar changes nothing"),
          TEXT("4: shader \"Probe\" declares no vec4 uniform \"Gloss\" (it is a float): this Vector changes nothing"),
          TEXT("5: shader \"Probe\" declares no sampler2D uniform \"Tint\" (it is a vec4): this Texture changes "
               "nothing"),
          TEXT("6: shader \"Probe\" declares no float uniform \"Levels\": this Scalar changes nothing"),
          TEXT("7: shader \"Probe\" declares no float uniform \"Commented\": this Scalar changes nothing"),
          TEXT("8: shader \"Probe\" declares no vec4 uniform \"AlsoHidden\": this Vector changes nothing")},
         {TEXT("Roughness"), TEXT("Levels"), TEXT("Commented"), TEXT("Gloss")}},
        // Without the shader's file there is nothing to check against.
        {TEXT("M_NoShaderFile"), {}, {TEXT("Gloss")}},
    };
    for (const FCase& Case : Cases)
    {
        TArray<FString> Lines;
        const UMaterial* Material = LoadMaterialLogged(Case.Name, Lines);
        ASSERT_NE(Material, nullptr) << *FString(Case.Name);
        const FString File = FPaths::ProjectContentDir() + TEXT("Materials/") + Case.Name + TEXT(".material");
        TArray<FString> Expected;
        for (const FString& Warning : Case.Warnings)
        {
            Expected.Add(TEXT("LogAssets: Warning: ") + File + TEXT(":") + Warning);
        }
        // Joined into one string, the lines are checked for number, order and wording at once, and
        // a failure prints them whole.
        EXPECT_EQ(FString::Join(Lines, TEXT("\n")), FString::Join(Expected, TEXT("\n"))) << *FString(Case.Name);
        // The equal count rules out extra scalars; the loop after it rules out missing ones.
        EXPECT_EQ(Material->ScalarParameters.Num(), Case.Scalars.Num()) << *FString(Case.Name);
        for (const FName& Scalar : Case.Scalars)
        {
            EXPECT_TRUE(Material->ScalarParameters.Contains(Scalar))
                << *FString(Case.Name) << " " << *Scalar.ToString();
        }
    }
}

// The repository's own materials take only parameters their shaders declare.
TEST(MaterialFileTest, TheGamesMaterialsLoadWithoutWarnings)
{
    TArray<FString> Files;
    IFileManager::Get().FindFiles(Files, *(FPaths::ProjectContentDir() + TEXT("Materials")), TEXT(".material"));
    // Pins the number of files found. Without it an empty or wrong folder would pass, as the loop
    // would have nothing to check.
    EXPECT_EQ(Files.Num(), 5);
    for (const FString& File : Files)
    {
        TArray<FString> Lines;
        // ".material" is 9 characters long, so "M_Boat.material" with its 15 characters is cut to
        // "M_Boat".
        EXPECT_NE(LoadMaterialLogged(File.LeftChop(9), Lines), nullptr) << *File; // ".material"
        EXPECT_EQ(FString::Join(Lines, TEXT("\n")), FString()) << *File;
    }
    // This is a plain TEST with no TearDown of its own, so it empties the cache itself.
    EmptyAssetCache();
}
} // namespace
