#include "Containers/String.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

namespace
{
bool CharsEqual(TCHAR A, TCHAR B, ESearchCase::Type SearchCase)
{
    return SearchCase == ESearchCase::CaseSensitive ? A == B : FChar::ToLower(A) == FChar::ToLower(B);
}

bool RangeEquals(const std::string& Text, size_t Offset, const std::string& Sub, ESearchCase::Type SearchCase)
{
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

// The pieces of one conversion directive: %[flags][width][.precision][length]conversion.
struct FSpec
{
    bool bLeft = false;
    bool bPlus = false;
    bool bSpace = false;
    bool bZero = false;
    bool bAlternate = false;
    int32 Width = 0;
    int32 Precision = -1;
    char Conversion = 0;
};

void Pad(std::string& Out, const std::string& Body, const FSpec& Spec, size_t ZeroInsertAt, bool bAllowZeroPad)
{
    const size_t Width = Spec.Width > 0 ? static_cast<size_t>(Spec.Width) : 0;
    if (Body.size() >= Width)
    {
        Out += Body;
        return;
    }
    const size_t Fill = Width - Body.size();
    if (Spec.bLeft)
    {
        Out += Body;
        Out.append(Fill, ' ');
    }
    else if (Spec.bZero && bAllowZeroPad)
    {
        Out.append(Body, 0, ZeroInsertAt);
        Out.append(Fill, '0');
        Out.append(Body, ZeroInsertAt, std::string::npos);
    }
    else
    {
        Out.append(Fill, ' ');
        Out += Body;
    }
}

void FormatInteger(std::string& Out, const FSpec& Spec, bool bNegative, uint64 Magnitude)
{
    int Base = 10;
    if (Spec.Conversion == 'x' || Spec.Conversion == 'X' || Spec.Conversion == 'p')
    {
        Base = 16;
    }
    else if (Spec.Conversion == 'o')
    {
        Base = 8;
    }
    char Digits[72];
    const auto Result = std::to_chars(Digits, Digits + sizeof(Digits), Magnitude, Base);
    std::string Number(Digits, Result.ptr);
    if (Spec.Conversion == 'X')
    {
        for (char& C : Number)
        {
            C = FChar::ToUpper(C);
        }
    }
    if (Spec.Precision >= 0)
    {
        // An explicit precision is the least number of digits; precision 0 writes nothing for 0.
        if (Spec.Precision == 0 && Magnitude == 0)
        {
            Number.clear();
        }
        else if (Number.size() < static_cast<size_t>(Spec.Precision))
        {
            Number.insert(0, static_cast<size_t>(Spec.Precision) - Number.size(), '0');
        }
    }
    std::string Prefix;
    if (bNegative)
    {
        Prefix = "-";
    }
    else if (Spec.Conversion == 'd' || Spec.Conversion == 'i')
    {
        Prefix = Spec.bPlus ? "+" : (Spec.bSpace ? " " : "");
    }
    if ((Spec.bAlternate && Magnitude != 0 && Base == 16) || Spec.Conversion == 'p')
    {
        Prefix += Spec.Conversion == 'X' ? "0X" : "0x";
    }
    Pad(Out, Prefix + Number, Spec, Prefix.size(), Spec.Precision < 0);
}

void FormatFloating(std::string& Out, const FSpec& Spec, double Value)
{
    const char Lower = FChar::ToLower(Spec.Conversion);
    const int Precision = Spec.Precision >= 0 ? Spec.Precision : 6;
    std::string Body;
    const bool bFinite = std::isfinite(Value);
    if (!bFinite)
    {
        Body = std::isnan(Value) ? "nan" : "inf";
        if (std::signbit(Value))
        {
            Body.insert(0, "-");
        }
    }
    else
    {
        const std::chars_format Format = Lower == 'f'   ? std::chars_format::fixed
                                         : Lower == 'e' ? std::chars_format::scientific
                                                        : std::chars_format::general;
        // %g with precision 0 means one significant digit.
        const int UsedPrecision = (Lower == 'g' && Precision == 0) ? 1 : Precision;
        char Buffer[400];
        const auto Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value, Format, UsedPrecision);
        Body.assign(Buffer, Result.ec == std::errc() ? Result.ptr : Buffer);
    }
    size_t SignLength = (!Body.empty() && Body[0] == '-') ? 1 : 0;
    if (SignLength == 0 && (Spec.bPlus || Spec.bSpace))
    {
        Body.insert(0, Spec.bPlus ? "+" : " ");
        SignLength = 1;
    }
    if (FChar::IsUpper(Spec.Conversion))
    {
        for (char& C : Body)
        {
            C = FChar::ToUpper(C);
        }
    }
    Pad(Out, Body, Spec, SignLength, bFinite);
}

void FormatText(std::string& Out, const FSpec& Spec, const TCHAR* Text)
{
    std::string Body = Text ? Text : "(null)";
    if (Spec.Precision >= 0 && Body.size() > static_cast<size_t>(Spec.Precision))
    {
        Body.resize(static_cast<size_t>(Spec.Precision));
    }
    Pad(Out, Body, Spec, 0, false);
}

uint64 TruncatedToSize(uint64 Bits, uint8 Size)
{
    return Size >= 8 ? Bits : (Bits & ((uint64(1) << (Size * 8)) - 1));
}

void FormatArgument(std::string& Out, const FSpec& Spec, const FFormatArg& Arg)
{
    using EKind = FFormatArg::EKind;
    switch (Spec.Conversion)
    {
    case 'd':
    case 'i':
        if (Arg.Kind == EKind::Signed)
        {
            const bool bNegative = Arg.Signed < 0;
            FormatInteger(Out, Spec, bNegative, bNegative ? 0 - static_cast<uint64>(Arg.Signed) : static_cast<uint64>(Arg.Signed));
        }
        else if (Arg.Kind == EKind::Unsigned)
        {
            FormatInteger(Out, Spec, false, Arg.Unsigned);
        }
        else if (Arg.Kind == EKind::Double)
        {
            // A double under an integer conversion: its value truncated, or its text when it has none.
            if (std::isfinite(Arg.Double) && std::fabs(Arg.Double) < 9.2e18)
            {
                const int64 Value = static_cast<int64>(Arg.Double);
                FormatInteger(Out, Spec, Value < 0, Value < 0 ? 0 - static_cast<uint64>(Value) : static_cast<uint64>(Value));
            }
            else
            {
                FSpec Float = Spec;
                Float.Conversion = 'g';
                FormatFloating(Out, Float, Arg.Double);
            }
        }
        else
        {
            FormatText(Out, Spec, Arg.Kind == EKind::String ? Arg.String : "(invalid)");
        }
        break;
    case 'u':
    case 'x':
    case 'X':
    case 'o':
        if (Arg.Kind == EKind::Signed || Arg.Kind == EKind::Unsigned)
        {
            // A negative number is written as its two's complement in the width of its own type.
            FormatInteger(Out, Spec, false, TruncatedToSize(Arg.Unsigned, Arg.Size));
        }
        else
        {
            FSpec Decimal = Spec;
            Decimal.Conversion = 'd';
            FormatArgument(Out, Decimal, Arg);
        }
        break;
    case 'c':
        if (Arg.Kind == EKind::Signed || Arg.Kind == EKind::Unsigned)
        {
            const char Text[2] = {static_cast<char>(Arg.Unsigned & 0xff), 0};
            Pad(Out, std::string(Text, 1), Spec, 0, false);
        }
        break;
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
        if (Arg.Kind == EKind::Double)
        {
            FormatFloating(Out, Spec, Arg.Double);
        }
        else if (Arg.Kind == EKind::Signed)
        {
            FormatFloating(Out, Spec, static_cast<double>(Arg.Signed));
        }
        else if (Arg.Kind == EKind::Unsigned)
        {
            FormatFloating(Out, Spec, static_cast<double>(Arg.Unsigned));
        }
        else
        {
            FormatText(Out, Spec, Arg.Kind == EKind::String ? Arg.String : "(invalid)");
        }
        break;
    case 's':
        if (Arg.Kind == EKind::String)
        {
            FormatText(Out, Spec, Arg.String);
        }
        else
        {
            FSpec Number = Spec;
            Number.Conversion = Arg.Kind == EKind::Double ? 'g' : (Arg.Kind == EKind::Pointer ? 'p' : 'd');
            Number.Precision = -1;
            FormatArgument(Out, Number, Arg);
        }
        break;
    case 'p':
        FormatInteger(Out, Spec, false, Arg.Kind == EKind::Pointer ? reinterpret_cast<std::uintptr_t>(Arg.Pointer) : Arg.Unsigned);
        break;
    default:
        break;
    }
}

int32 ReadNumber(const TCHAR*& Cursor)
{
    int64 Value = 0;
    while (FChar::IsDigit(*Cursor))
    {
        Value = Value * 10 + (*Cursor - '0');
        if (Value > 100000)
        {
            Value = 100000; // a width beyond any sensible text; keeps a hostile format from exhausting memory
        }
        ++Cursor;
    }
    return static_cast<int32>(Value);
}

int32 IntArgument(const FFormatArg* Args, int32 ArgCount, int32& NextArg)
{
    if (NextArg >= ArgCount)
    {
        return 0;
    }
    const FFormatArg& Arg = Args[NextArg++];
    if (Arg.Kind == FFormatArg::EKind::Signed)
    {
        return static_cast<int32>(Arg.Signed < -100000 ? -100000 : (Arg.Signed > 100000 ? 100000 : Arg.Signed));
    }
    if (Arg.Kind == FFormatArg::EKind::Unsigned)
    {
        return static_cast<int32>(Arg.Unsigned > 100000 ? 100000 : Arg.Unsigned);
    }
    return 0;
}
} // namespace

FString FString::FormatWithArgs(const TCHAR* Format, const FFormatArg* Args, int32 ArgCount)
{
    std::string Out;
    if (!Format)
    {
        return FString();
    }
    int32 NextArg = 0;
    const TCHAR* Cursor = Format;
    while (*Cursor)
    {
        if (*Cursor != '%')
        {
            Out += *Cursor++;
            continue;
        }
        const TCHAR* SpecStart = Cursor++;
        if (*Cursor == '%')
        {
            Out += '%';
            ++Cursor;
            continue;
        }
        FSpec Spec;
        for (;; ++Cursor)
        {
            if (*Cursor == '-')
                Spec.bLeft = true;
            else if (*Cursor == '+')
                Spec.bPlus = true;
            else if (*Cursor == ' ')
                Spec.bSpace = true;
            else if (*Cursor == '0')
                Spec.bZero = true;
            else if (*Cursor == '#')
                Spec.bAlternate = true;
            else
                break;
        }
        if (*Cursor == '*')
        {
            ++Cursor;
            Spec.Width = IntArgument(Args, ArgCount, NextArg);
            if (Spec.Width < 0)
            {
                Spec.bLeft = true;
                Spec.Width = -Spec.Width;
            }
        }
        else
        {
            Spec.Width = ReadNumber(Cursor);
        }
        if (*Cursor == '.')
        {
            ++Cursor;
            if (*Cursor == '*')
            {
                ++Cursor;
                Spec.Precision = IntArgument(Args, ArgCount, NextArg);
                if (Spec.Precision < 0)
                {
                    Spec.Precision = -1;
                }
            }
            else
            {
                Spec.Precision = ReadNumber(Cursor);
            }
        }
        // Length modifiers say nothing new: every argument carries its own type.
        while (*Cursor == 'h' || *Cursor == 'l' || *Cursor == 'L' || *Cursor == 'z' || *Cursor == 'j' ||
               *Cursor == 't' || *Cursor == 'q')
        {
            ++Cursor;
        }
        Spec.Conversion = *Cursor;
        if (std::strchr("diuxXocfFeEgGsp", Spec.Conversion) == nullptr || Spec.Conversion == 0)
        {
            // Not a conversion: written as it stands.
            Out.append(SpecStart, Cursor);
            continue;
        }
        ++Cursor;
        if (NextArg < ArgCount)
        {
            FormatArgument(Out, Spec, Args[NextArg++]);
        }
    }
    return FString(std::move(Out));
}

FString& FString::AppendInt(int32 Value)
{
    return *this += FromInt(Value);
}

FString operator/(const FString& A, const FString& B)
{
    if (A.IsEmpty())
    {
        return B;
    }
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
    return Data.size() == Other.Data.size() && RangeEquals(Data, 0, Other.Data, SearchCase);
}

int32 FString::Compare(const FString& Other, ESearchCase::Type SearchCase) const
{
    const size_t Common = Data.size() < Other.Data.size() ? Data.size() : Other.Data.size();
    for (size_t Index = 0; Index < Common; ++Index)
    {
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
    return Data.size() == Other.Data.size() ? 0 : (Data.size() < Other.Data.size() ? -1 : 1);
}

bool FString::StartsWith(const FString& Prefix, ESearchCase::Type SearchCase) const
{
    return RangeEquals(Data, 0, Prefix.Data, SearchCase);
}

bool FString::EndsWith(const FString& Suffix, ESearchCase::Type SearchCase) const
{
    return Suffix.Data.size() <= Data.size() &&
           RangeEquals(Data, Data.size() - Suffix.Data.size(), Suffix.Data, SearchCase);
}

int32 FString::Find(const FString& Sub, ESearchCase::Type SearchCase, ESearchDir::Type SearchDir,
                    int32 StartPosition) const
{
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
        Cursor = Hit + Needle.Len();
    }
    Result.append(Data, static_cast<size_t>(Cursor), std::string::npos);
    return FString(std::move(Result));
}

int32 FString::ParseIntoArray(TArray<FString>& OutArray, const TCHAR* Delimiter, bool bCullEmpty) const
{
    OutArray.Reset();
    const std::string Separator = Delimiter ? Delimiter : "";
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

bool FString::IsNumeric() const
{
    size_t Index = 0;
    if (Index < Data.size() && (Data[Index] == '+' || Data[Index] == '-'))
    {
        ++Index;
    }
    bool bDigit = false;
    bool bDot = false;
    for (; Index < Data.size(); ++Index)
    {
        if (FChar::IsDigit(Data[Index]))
        {
            bDigit = true;
        }
        else if (Data[Index] == '.' && !bDot)
        {
            bDot = true;
        }
        else
        {
            return false;
        }
    }
    return bDigit;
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
    const auto Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value);
    std::string Text(Buffer, Result.ptr);
    if (Text.find_first_of(".e") == std::string::npos)
    {
        Text += ".0";
    }
    return FString(std::move(Text));
}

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
