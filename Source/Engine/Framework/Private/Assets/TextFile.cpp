#include "Assets/TextFile.h"

#include <fstream>
#include <string>

bool ReadTextFileLines(const FString& Path, TArray<FString>& OutLines)
{
    std::ifstream File(Path.ToStdString(), std::ios::binary);
    if (!File)
    {
        return false;
    }
    OutLines.Reset();
    std::string Line;
    while (std::getline(File, Line))
    {
        if (!Line.empty() && Line.back() == '\r')
        {
            Line.pop_back();
        }
        OutLines.Add(FString(std::move(Line)));
    }
    return !File.bad();
}

bool SplitLineWords(const FString& Line, TArray<FString>& OutWords)
{
    const FString Trimmed = Line.TrimStartAndEnd();
    if (Trimmed.IsEmpty() || Trimmed.StartsWith(TEXT("#")))
    {
        return false;
    }
    Trimmed.ParseIntoArrayWS(OutWords);
    return true;
}

namespace
{
template <typename FNumber>
bool ParseWholeNumberOf(const FString& Word, FNumber& OutValue)
{
    for (const TCHAR Char : Word)
    {
        if (!(FChar::IsDigit(Char) || Char == '.' || Char == '-' || Char == '+' || Char == 'e' || Char == 'E'))
        {
            return false;
        }
    }
    return LexTryParseString(OutValue, Word) && FMath::IsFinite(OutValue);
}
} // namespace

bool ParseWholeNumber(const FString& Word, float& OutValue)
{
    return ParseWholeNumberOf(Word, OutValue);
}

bool ParseWholeNumber(const FString& Word, double& OutValue)
{
    return ParseWholeNumberOf(Word, OutValue);
}
