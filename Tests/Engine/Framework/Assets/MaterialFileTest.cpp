/*
 * Feeds lines of text to ParseMaterialLines and checks the material it fills or the exact error it
 * returns. The good case reads each kind of parameter back from the material's maps, while the bad
 * cases compare whole messages, so any change of wording must be made here too.
 */
#include "Assets/MaterialFile.h"
#include "Materials/MaterialInterface.h"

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
    EXPECT_EQ(Material->ScalarParameters.FindRef(FName(TEXT("Gloss"))), 0.25f);
    // The line gives three numbers, so alpha takes its default of 1.
    EXPECT_EQ(Material->VectorParameters.FindRef(FName(TEXT("BaseColor"))), FLinearColor(0.95f, 0.35f, 0.05f, 1.0f));
    // A Texture line gives only a name, so the key's presence is what is checked.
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
    // Line numbers count from 1. 1e39 fits a double but not a float, whose largest value is about
    // 3.4e38, and 1e999 fits neither. The explicit length of 11 keeps the NUL inside the string. A
    // missing Shader line belongs to no line, so that message has no number.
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
        // A new material for each case, so a shader name set by an earlier one cannot hide a
        // missing Shader line.
        UMaterial* Material = NewObject<UMaterial>();
        FString Error;
        EXPECT_FALSE(ParseMaterialLines(Case.Lines, *Material, Error)) << Case.Error;
        EXPECT_STREQ(*Error, Case.Error);
    }
    PurgeTransientPackage();
}
} // namespace
