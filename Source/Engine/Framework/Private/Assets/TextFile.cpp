/*
 * Reads text files as lines, splits lines into words and turns words into numbers under strict
 * rules. Number parsing checks the spelling of the whole word first and only then converts it, so
 * the converter sees nothing but plain decimal text.
 */
#include "Assets/TextFile.h"

#include "HAL/FileManager.h"

bool ReadTextFileLines(const FString& Path, TArray<FString>& OutLines)
{
    return FFileHelper::LoadFileToStringArray(OutLines, *Path);
}

bool ReadTextFileLines(const FString& Path, TArray<FString>& OutLines, FString& OutReason)
{
    return FFileHelper::LoadFileToStringArray(OutLines, *Path, OutReason);
}

bool SplitLineWords(const FString& Line, TArray<FString>& OutWords)
{
    const FString Trimmed = Line.TrimStartAndEnd();
    // A "#" starts a comment only as the first character after the blanks; further on it is part
    // of a word.
    if (Trimmed.IsEmpty() || Trimmed.StartsWith(TEXT("#")))
    {
        return false;
    }
    Trimmed.ParseIntoArrayWS(OutWords);
    return true;
}

namespace
{
// Digits from At on; At moves past them.
int32 SkipDigits(const FString& Word, int32& At)
{
    const int32 Start = At;
    while (At < Word.Len() && FChar::IsDigit(Word[At]))
    {
        ++At;
    }
    return At - Start;
}

template <typename FNumber> bool ParseWholeNumberOf(const FString& Word, FNumber& OutValue)
{
    // The finite test refuses a value that became infinite in the conversion. OutValue counts only
    // when the result is true.
    return IsDecimalNumber(Word) && LexTryParseString(OutValue, Word) && FMath::IsFinite(OutValue);
}
} // namespace

bool IsDecimalNumber(const FString& Word)
{
    int32 At = !Word.IsEmpty() && (Word[0] == '-' || Word[0] == '+') ? 1 : 0;
    int32 Digits = SkipDigits(Word, At);
    if (At < Word.Len() && Word[At] == '.')
    {
        ++At;
        Digits += SkipDigits(Word, At);
    }
    // Digits on both sides of the dot count together, so "5." and ".5" pass while "." and "-" do
    // not.
    if (Digits == 0)
    {
        return false;
    }
    if (At < Word.Len() && (Word[At] == 'e' || Word[At] == 'E'))
    {
        ++At;
        if (At < Word.Len() && (Word[At] == '-' || Word[At] == '+'))
        {
            ++At;
        }
        // An exponent needs a digit of its own: "1e" and "1e+" are refused.
        if (SkipDigits(Word, At) == 0)
        {
            return false;
        }
    }
    return At == Word.Len();
}

bool ParseWholeNumber(const FString& Word, float& OutValue)
{
    return ParseWholeNumberOf(Word, OutValue);
}

bool ParseWholeNumber(const FString& Word, double& OutValue)
{
    return ParseWholeNumberOf(Word, OutValue);
}

bool ParseWholeNumber(const FString& Word, int32& OutValue)
{
    const int32 Start = !Word.IsEmpty() && (Word[0] == '-' || Word[0] == '+') ? 1 : 0;
    // An empty word or a lone sign has no digits, and the loop below would let it through.
    if (Word.Len() == Start)
    {
        return false;
    }
    for (int32 Index = Start; Index < Word.Len(); ++Index)
    {
        if (!FChar::IsDigit(Word[Index]))
        {
            return false;
        }
    }
    return LexTryParseString(OutValue, Word);
}

FString DescribeNulByteWord(const TArray<FString>& Words)
{
    const FString* Word = Words.FindByPredicate([](const FString& Candidate) { return HasNulByte(Candidate); });
    return Word ? FString::Printf(TEXT("%s holds a NUL byte"), *QuoteForMessage(*Word)) : FString();
}
