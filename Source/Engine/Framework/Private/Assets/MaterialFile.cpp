/*
 * Turns the lines of a material file into the fields of a UMaterial, one keyword statement per
 * line. Parsing stops at the first bad line and reports it in OutError. Values are stored as they
 * are read, so after a failure the material keeps those from earlier lines.
 */
#include "Assets/MaterialFile.h"

#include "Assets/TextFile.h"
#include "Materials/MaterialInterface.h"

namespace
{
// Appends the words from First to the end as numbers, stopping at the first that fails. With no
// words left it succeeds and adds nothing, so callers check the word count first.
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
} // namespace

bool ParseMaterialLines(const TArray<FString>& Lines, UMaterial& Material, FString& OutError)
{
    bool bHasShader = false;
    for (int32 LineIndex = 0; LineIndex < Lines.Num(); ++LineIndex)
    {
        TArray<FString> Words;
        // A line skipped here still counts, so reported numbers match the file.
        if (!SplitLineWords(Lines[LineIndex], Words))
        {
            continue;
        }
        const FString& Keyword = Words[0];
        auto Fail = [&](const FString& Message) {
            OutError = FString::Printf(TEXT("line %d: %s"), LineIndex + 1, *Message);
            return false;
        };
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
            // Exactly three words means that Numbers[0] exists once parsing succeeds.
            if (Words.Num() != 3 || !ParseNumbers(Words, 2, Numbers))
            {
                return Fail(TEXT("Scalar needs a name and one finite number"));
            }
            Material.ScalarParameters.Add(FName(Words[1]), Numbers[0]);
        }
        else if (Keyword.Equals(TEXT("Vector")))
        {
            // Five words leave three numbers and six leave four: "Vector Tint 1 0.5 0" gives an
            // alpha of 1.
            if ((Words.Num() != 5 && Words.Num() != 6) || !ParseNumbers(Words, 2, Numbers))
            {
                return Fail(TEXT("Vector needs a name and three or four finite numbers (R G B [A])"));
            }
            Material.VectorParameters.Add(FName(Words[1]), FLinearColor(Numbers[0], Numbers[1], Numbers[2],
                                                                        Numbers.Num() == 4 ? Numbers[3] : 1.0f));
        }
        else if (Keyword.Equals(TEXT("Texture")))
        {
            if (Words.Num() != 2)
            {
                return Fail(TEXT("Texture needs one parameter name"));
            }
            // The line only declares the parameter; its texture starts as null.
            Material.TextureParameters.Add(FName(Words[1]), nullptr);
        }
        else
        {
            return Fail(FString::Printf(TEXT("unknown keyword %s (Shader, Scalar, Vector or Texture)"),
                                        *QuoteForMessage(Keyword)));
        }
    }
    // Tested after the loop because the Shader line may stand anywhere.
    if (!bHasShader)
    {
        OutError = TEXT("no Shader line");
        return false;
    }
    return true;
}
