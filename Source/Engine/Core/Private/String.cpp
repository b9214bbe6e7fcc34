/*
 * Implements searching, slicing, splitting, joining, comparing and hashing for a string held as a
 * std::string of bytes. Case is folded one character at a time through FChar. Equality, prefix,
 * suffix and substring tests all rest on one range comparison, so they agree on what ignoring case
 * means. The methods leave the source string as it is and hand back new strings, and a failed
 * search is reported as INDEX_NONE.
 */
#include "Containers/String.h"

#include <charconv>
#include <cmath>

namespace
{
bool CharsEqual(TCHAR A, TCHAR B, ESearchCase::Type SearchCase)
{
    return SearchCase == ESearchCase::CaseSensitive ? A == B : FChar::ToLower(A) == FChar::ToLower(B);
}

bool RangeEquals(const std::string& Text, size_t Offset, const std::string& Sub, ESearchCase::Type SearchCase)
{
    // Checked before the loop so that no index runs past Text. An empty Sub matches at any offset
    // up to the end.
    if (Offset + Sub.size() > Text.size())
    {
        return false;
    }
    for (size_t Index = 0; Index < Sub.size(); ++Index)
    {
        if (!CharsEqual(Text[Offset + Index], Sub[Index], SearchCase))
        {
            return false;
        }
    }
    return true;
}

} // namespace

// Adds a slash only when neither side supplies one. Two slashes are not merged: "a/" and "/b" give
// "a//b", which FPaths::CollapseRelativeDirectories reduces later.
FString operator/(const FString& A, const FString& B)
{
    if (A.IsEmpty())
    {
        return B;
    }
    // Also guards the read of B[0] below.
    if (B.IsEmpty())
    {
        return A;
    }
    const TCHAR Last = A[A.Len() - 1];
    if (Last == '/' || Last == '\\' || B[0] == '/')
    {
        return A + B;
    }
    return A + TEXT("/") + B;
}

bool FString::Equals(const FString& Other, ESearchCase::Type SearchCase) const
{
    // RangeEquals only tests a prefix here; the equal sizes make it a full comparison.
    return Data.size() == Other.Data.size() && RangeEquals(Data, 0, Other.Data, SearchCase);
}

int32 FString::Compare(const FString& Other, ESearchCase::Type SearchCase) const
{
    const size_t Common = Data.size() < Other.Data.size() ? Data.size() : Other.Data.size();
    for (size_t Index = 0; Index < Common; ++Index)
    {
        // Compared as unsigned, so bytes above 127 sort after ASCII whether or not char is signed.
        unsigned char A = static_cast<unsigned char>(Data[Index]);
        unsigned char B = static_cast<unsigned char>(Other.Data[Index]);
        if (SearchCase == ESearchCase::IgnoreCase)
        {
            A = static_cast<unsigned char>(FChar::ToLower(static_cast<TCHAR>(A)));
            B = static_cast<unsigned char>(FChar::ToLower(static_cast<TCHAR>(B)));
        }
        if (A != B)
        {
            return A < B ? -1 : 1;
        }
    }
    // When one string is a prefix of the other, the shorter sorts first: "ab" before "abc".
    return Data.size() == Other.Data.size() ? 0 : (Data.size() < Other.Data.size() ? -1 : 1);
}

bool FString::StartsWith(const FString& Prefix, ESearchCase::Type SearchCase) const
{
    return RangeEquals(Data, 0, Prefix.Data, SearchCase);
}

bool FString::EndsWith(const FString& Suffix, ESearchCase::Type SearchCase) const
{
    // The size test must come first, since the unsigned subtraction would wrap for a longer
    // suffix.
    return Suffix.Data.size() <= Data.size() &&
           RangeEquals(Data, Data.size() - Suffix.Data.size(), Suffix.Data, SearchCase);
}

int32 FString::Find(const FString& Sub, ESearchCase::Type SearchCase, ESearchDir::Type SearchDir,
                    int32 StartPosition) const
{
    // The last index at which Sub still fits; negative when Sub is longer than the string.
    const int32 Last = Len() - Sub.Len();
    if (Last < 0)
    {
        return INDEX_NONE;
    }
    if (SearchDir == ESearchDir::FromStart)
    {
        for (int32 Index = StartPosition < 0 ? 0 : StartPosition; Index <= Last; ++Index)
        {
            if (RangeEquals(Data, static_cast<size_t>(Index), Sub.Data, SearchCase))
            {
                return Index;
            }
        }
    }
    else
    {
        // From the end: StartPosition is where the match must end at the latest.
        int32 Index = StartPosition == INDEX_NONE ? Last : StartPosition - Sub.Len();
        // Clamped so that a start beyond the end is harmless. In "abcabc", looking for "abc" with
        // StartPosition 5 begins at 5 - 3 = 2 and finds the match at 0.
        for (Index = Index > Last ? Last : Index; Index >= 0; --Index)
        {
            if (RangeEquals(Data, static_cast<size_t>(Index), Sub.Data, SearchCase))
            {
                return Index;
            }
        }
    }
    return INDEX_NONE;
}

bool FString::FindChar(TCHAR Char, int32& OutIndex) const
{
    const size_t Position = Data.find(Char);
    OutIndex = Position == std::string::npos ? INDEX_NONE : static_cast<int32>(Position);
    return OutIndex != INDEX_NONE;
}

bool FString::FindLastChar(TCHAR Char, int32& OutIndex) const
{
    const size_t Position = Data.rfind(Char);
    OutIndex = Position == std::string::npos ? INDEX_NONE : static_cast<int32>(Position);
    return OutIndex != INDEX_NONE;
}

FString FString::Mid(int32 Start, int32 Count) const
{
    // A negative Start uses up part of Count: Mid(-2, 5) returns the first 3 characters. The end
    // is computed in 64 bits because Start plus a very large Count would overflow int32.
    const int64 First = Start < 0 ? 0 : (Start > Len() ? Len() : Start);
    int64 End = static_cast<int64>(Start) + (Count < 0 ? 0 : Count);
    End = End > Len() ? Len() : (End < First ? First : End);
    return FString(Data.substr(static_cast<size_t>(First), static_cast<size_t>(End - First)));
}

FString FString::ToUpper() const
{
    std::string Result = Data;
    for (char& C : Result)
    {
        C = FChar::ToUpper(C);
    }
    return FString(std::move(Result));
}

FString FString::ToLower() const
{
    std::string Result = Data;
    for (char& C : Result)
    {
        C = FChar::ToLower(C);
    }
    return FString(std::move(Result));
}

FString FString::TrimStart() const
{
    size_t First = 0;
    while (First < Data.size() && FChar::IsWhitespace(Data[First]))
    {
        ++First;
    }
    return FString(Data.substr(First));
}

FString FString::TrimEnd() const
{
    size_t End = Data.size();
    while (End > 0 && FChar::IsWhitespace(Data[End - 1]))
    {
        --End;
    }
    return FString(Data.substr(0, End));
}

FString FString::TrimStartAndEnd() const
{
    return TrimStart().TrimEnd();
}

FString FString::Replace(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase) const
{
    const FString Needle(From);
    // An empty needle would match at the cursor without moving it, and the loop would never end.
    if (Needle.IsEmpty())
    {
        return *this;
    }
    const std::string Replacement = To ? To : "";
    std::string Result;
    int32 Cursor = 0;
    for (;;)
    {
        const int32 Hit = Find(Needle, SearchCase, ESearchDir::FromStart, Cursor);
        if (Hit == INDEX_NONE)
        {
            break;
        }
        Result.append(Data, static_cast<size_t>(Cursor), static_cast<size_t>(Hit - Cursor));
        Result += Replacement;
        // The search goes on in the source after the match, so inserted text is never searched
        // again: replacing "aa" by "a" in "aaa" gives "aa".
        Cursor = Hit + Needle.Len();
    }
    Result.append(Data, static_cast<size_t>(Cursor), std::string::npos);
    return FString(std::move(Result));
}

// Without culling, n delimiters give n + 1 pieces: "a//b/" on "/" gives "a", "", "b" and "", and
// an empty string gives one empty piece. Delimiters are matched case-sensitively.
int32 FString::ParseIntoArray(TArray<FString>& OutArray, const TCHAR* Delimiter, bool bCullEmpty) const
{
    OutArray.Reset();
    const std::string Separator = Delimiter ? Delimiter : "";
    // With no separator the whole string is one piece; searching for an empty one would never
    // advance.
    if (Separator.empty())
    {
        if (!(bCullEmpty && Data.empty()))
        {
            OutArray.Add(*this);
        }
        return OutArray.Num();
    }
    size_t Start = 0;
    for (;;)
    {
        const size_t Hit = Data.find(Separator, Start);
        const std::string Piece = Data.substr(Start, Hit == std::string::npos ? std::string::npos : Hit - Start);
        if (!(bCullEmpty && Piece.empty()))
        {
            OutArray.Add(FString(Piece));
        }
        if (Hit == std::string::npos)
        {
            break;
        }
        Start = Hit + Separator.size();
    }
    return OutArray.Num();
}

int32 FString::ParseIntoArrayWS(TArray<FString>& OutArray) const
{
    OutArray.Reset();
    size_t Index = 0;
    while (Index < Data.size())
    {
        while (Index < Data.size() && FChar::IsWhitespace(Data[Index]))
        {
            ++Index;
        }
        const size_t Start = Index;
        while (Index < Data.size() && !FChar::IsWhitespace(Data[Index]))
        {
            ++Index;
        }
        // Trailing whitespace ends the text without a word, so no empty piece is added.
        if (Index > Start)
        {
            OutArray.Add(FString(Data.substr(Start, Index - Start)));
        }
    }
    return OutArray.Num();
}

bool FString::Split(const FString& Sub, FString* OutLeft, FString* OutRight, ESearchCase::Type SearchCase,
                    ESearchDir::Type SearchDir) const
{
    // On no match the outputs keep their old values. The match itself goes to neither side:
    // "a=b=c" on "=" gives "a" and "b=c" from the start, "a=b" and "c" from the end.
    const int32 Hit = Find(Sub, SearchCase, SearchDir);
    if (Hit == INDEX_NONE)
    {
        return false;
    }
    if (OutLeft)
    {
        *OutLeft = Left(Hit);
    }
    if (OutRight)
    {
        *OutRight = Mid(Hit + Sub.Len());
    }
    return true;
}

FString FString::Join(const TArray<FString>& Parts, const TCHAR* Separator)
{
    std::string Result;
    for (int32 Index = 0; Index < Parts.Num(); ++Index)
    {
        if (Index > 0 && Separator)
        {
            Result += Separator;
        }
        Result += Parts[Index].Data;
    }
    return FString(std::move(Result));
}

FString FString::FromInt(int64 Value)
{
    return FString(std::to_string(Value));
}

FString FString::SanitizeFloat(double Value)
{
    if (!std::isfinite(Value))
    {
        return FString(std::isnan(Value) ? "nan" : (Value < 0 ? "-inf" : "inf"));
    }
    char Buffer[64];
    // Without a precision this writes the shortest text that reads back as the same double, which
    // fits easily in 64 characters.
    const auto Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value);
    std::string Text(Buffer, Result.ptr);
    // Keeps whole numbers recognisable as floats: 1.0 is written as "1" and becomes "1.0", while
    // "1e+30" stays unchanged.
    if (Text.find_first_of(".e") == std::string::npos)
    {
        Text += ".0";
    }
    return FString(std::move(Text));
}

// Folding case gives strings that differ only in case the same hash, as a case-insensitive key
// comparison requires. The multiplication is meant to wrap at 32 bits.
uint32 GetTypeHash(const FString& Text)
{
    // FNV-1a over the lower-cased bytes.
    uint32 Hash = 2166136261u;
    for (const TCHAR C : Text)
    {
        Hash ^= static_cast<uint8>(FChar::ToLower(C));
        Hash *= 16777619u;
    }
    return Hash;
}
