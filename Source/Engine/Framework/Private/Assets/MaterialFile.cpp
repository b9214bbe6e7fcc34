/*
 * Fills a material from the lines of its file and compares its parameters with the uniforms its
 * shader declares. Parsing stops at the first bad line, while the comparison gathers a message for
 * every mismatch. The list of parameter lines joins the two: it carries the line numbers, which
 * the material's own maps do not hold.
 */
#include "Assets/MaterialFile.h"

#include "Assets/ShaderUniforms.h"
#include "Assets/TextFile.h"
#include "Materials/MaterialInterface.h"

namespace
{
// Reads every word from First to the end and stops at the first that is no finite float. Callers
// test the word count beforehand, so on success they know how many numbers there are.
bool ParseNumbers(const TArray<FString>& Words, int32 First, TArray<float>& OutNumbers)
{
    for (int32 Index = First; Index < Words.Num(); ++Index)
    {
        float Value = 0.0f;
        if (!ParseWholeNumber(Words[Index], Value))
        {
            return false;
        }
        OutNumbers.Add(Value);
    }
    return true;
}

// The GLSL type of a parameter line's uniform.
const TCHAR* UniformTypeOf(const FString& Keyword)
{
    // Whatever is neither Scalar nor Vector counts as a texture, so this relies on keywords the
    // parser has already accepted.
    return Keyword.Equals(TEXT("Scalar"))   ? TEXT("float")
           : Keyword.Equals(TEXT("Vector")) ? TEXT("vec4")
                                            : TEXT("sampler2D");
}
} // namespace

bool ParseMaterialLines(const TArray<FString>& Lines, UMaterial& Material, FString& OutError,
                        TArray<FMaterialParameterLine>* OutParameterLines)
{
    // Material is changed line by line, so after a failure it still holds what the earlier lines
    // set and the caller should discard it.
    bool bHasShader = false;
    for (int32 LineIndex = 0; LineIndex < Lines.Num(); ++LineIndex)
    {
        TArray<FString> Words;
        if (!SplitLineWords(Lines[LineIndex], Words))
        {
            continue;
        }
        const FString& Keyword = Words[0];
        // Returns false itself, so that a bad line can be left with one "return Fail(...)".
        auto Fail = [&](const FString& Message) {
            OutError = FString::Printf(TEXT("line %d: %s"), LineIndex + 1, *Message);
            return false;
        };
        // Tested before the keyword is looked at, so no name with a NUL byte gets into the
        // material.
        if (const FString NulWord = DescribeNulByteWord(Words); !NulWord.IsEmpty())
        {
            return Fail(NulWord);
        }
        TArray<float> Numbers;
        if (Keyword.Equals(TEXT("Shader")))
        {
            if (Words.Num() != 2)
            {
                return Fail(TEXT("Shader needs one shader name"));
            }
            // A later Shader line replaces the name from an earlier one.
            Material.ShaderName = Words[1];
            bHasShader = true;
        }
        else if (Keyword.Equals(TEXT("Scalar")))
        {
            // The count is tested first, so Numbers[0] exists afterwards: "Scalar Gloss 0.5" has
            // three words and its number is at index 2.
            if (Words.Num() != 3 || !ParseNumbers(Words, 2, Numbers))
            {
                return Fail(TEXT("Scalar needs a name and one finite number"));
            }
            Material.ScalarParameters.Add(FName(Words[1]), Numbers[0]);
        }
        else if (Keyword.Equals(TEXT("Vector")))
        {
            if ((Words.Num() != 5 && Words.Num() != 6) || !ParseNumbers(Words, 2, Numbers))
            {
                return Fail(TEXT("Vector needs a name and three or four finite numbers (R G B [A])"));
            }
            // "Vector Tint 1 0.5 0" has five words and three numbers, so alpha becomes 1; a sixth
            // word would supply it as Numbers[3].
            Material.VectorParameters.Add(FName(Words[1]), FLinearColor(Numbers[0], Numbers[1], Numbers[2],
                                                                        Numbers.Num() == 4 ? Numbers[3] : 1.0f));
        }
        else if (Keyword.Equals(TEXT("Texture")))
        {
            if (Words.Num() != 2)
            {
                return Fail(TEXT("Texture needs one parameter name"));
            }
            // The line only makes the parameter known; it starts without a texture.
            Material.TextureParameters.Add(FName(Words[1]), nullptr);
        }
        else
        {
            return Fail(FString::Printf(TEXT("unknown keyword %s (Shader, Scalar, Vector or Texture)"),
                                        *QuoteForMessage(Keyword)));
        }
        // Only accepted lines get here, and each of them has at least two words, so Words[1]
        // exists.
        if (OutParameterLines && !Keyword.Equals(TEXT("Shader")))
        {
            OutParameterLines->Add({Keyword, Words[1], LineIndex + 1});
        }
    }
    // Checked after the loop, so the Shader line may stand anywhere in the file.
    if (!bHasShader)
    {
        OutError = TEXT("no Shader line");
        return false;
    }
    return true;
}

TArray<FString> DescribeUndeclaredParameters(const TArray<FMaterialParameterLine>& ParameterLines,
                                             const FString& ShaderName, const TArray<FShaderUniform>& Uniforms,
                                             const FString& SourceName)
{
    TArray<FString> Messages;
    for (const FMaterialParameterLine& Parameter : ParameterLines)
    {
        // By name as the renderer matches a parameter to a uniform: as engine names, regardless of case.
        const FShaderUniform* Declared = Uniforms.FindByPredicate(
            [&Parameter](const FShaderUniform& Uniform) { return FName(Uniform.Name) == FName(Parameter.Name); });
        const FString Type = UniformTypeOf(Parameter.Keyword);
        // Name and type must both fit. "Scalar Tint" against "uniform vec4 Tint;" is reported as
        // no float uniform, with "(it is a vec4)" added.
        if (Declared && Declared->Type.Equals(Type, ESearchCase::CaseSensitive))
        {
            continue;
        }
        const FString OtherKind = Declared ? FString::Printf(TEXT(" (it is a %s)"), *Declared->Type) : FString();
        Messages.Add(FString::Printf(TEXT("%s:%d: shader %s declares no %s uniform %s%s: this %s changes nothing"),
                                     *SourceName, Parameter.Line, *QuoteForMessage(ShaderName), *Type,
                                     *QuoteForMessage(Parameter.Name), *OtherKind, *Parameter.Keyword));
    }
    return Messages;
}
