#pragma once

// FString: a UTF-8 string over std::string. Lengths and indices count bytes (a "°" is two).
// Comparison rules: operator== and operator< fold the case of the ASCII letters A-Z and a-z only (any
// other byte must match exactly); Equals, StartsWith, EndsWith, Contains, Find and Replace take the
// case rule as an argument. Printf is printf-style formatting that never depends on the locale
// (Misc/StringFormat.h).

#include "Containers/Array.h"
#include "CoreTypes.h"
#include "Misc/StringFormat.h"
#include "Templates/TypeHash.h"

#include <string>
#include <string_view>
#include <type_traits>

class FString
{
public:
    FString() = default;
    FString(const TCHAR* Text) : Data(Text ? Text : "") {}
    FString(const TCHAR* Text, int32 Count)
        : Data(Text ? std::string(Text, static_cast<size_t>(Count > 0 ? Count : 0)) : std::string())
    {
    }
    explicit FString(std::string Text) : Data(std::move(Text)) {}
    explicit FString(std::string_view Text) : Data(Text) {}

    const TCHAR* operator*() const { return Data.c_str(); }
    const std::string& ToStdString() const { return Data; }

    int32 Len() const { return static_cast<int32>(Data.size()); }
    bool IsEmpty() const { return Data.empty(); }
    void Empty() { std::string().swap(Data); }
    void Reset() { Data.clear(); }
    void Reserve(int32 Count)
    {
        if (Count > 0)
        {
            Data.reserve(static_cast<size_t>(Count));
        }
    }
    bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Len(); }

    TCHAR& operator[](int32 Index)
    {
        check(IsValidIndex(Index));
        return Data[static_cast<size_t>(Index)];
    }
    const TCHAR& operator[](int32 Index) const
    {
        check(IsValidIndex(Index));
        return Data[static_cast<size_t>(Index)];
    }

    FString& operator+=(const FString& Other)
    {
        Data += Other.Data;
        return *this;
    }
    FString& operator+=(const TCHAR* Other)
    {
        Data += Other ? Other : "";
        return *this;
    }
    FString& operator+=(TCHAR Char)
    {
        Data += Char;
        return *this;
    }
    FString& Append(const FString& Other) { return *this += Other; }
    FString& Append(const TCHAR* Other) { return *this += Other; }

    friend FString operator+(FString A, const FString& B) { return A += B; }
    friend FString operator+(FString A, const TCHAR* B) { return A += B; }
    friend FString operator+(const TCHAR* A, const FString& B) { return FString(A) += B; }
    friend FString operator+(FString A, TCHAR B) { return A += B; }

    // Path join: a "/" between the parts unless A ends in "/" or "\" or B begins with "/".
    friend FString operator/(const FString& A, const FString& B);
    friend FString operator/(const FString& A, const TCHAR* B) { return A / FString(B); }

    bool Equals(const FString& Other, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const;
    // <0, 0, >0 as this string sorts before, with or after Other.
    int32 Compare(const FString& Other, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const;
    friend bool operator==(const FString& A, const FString& B) { return A.Equals(B, ESearchCase::IgnoreCase); }
    friend bool operator==(const FString& A, const TCHAR* B) { return A.Equals(FString(B), ESearchCase::IgnoreCase); }
    friend bool operator<(const FString& A, const FString& B) { return A.Compare(B, ESearchCase::IgnoreCase) < 0; }

    bool StartsWith(const FString& Prefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
    bool EndsWith(const FString& Suffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
    bool Contains(const FString& Sub, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
                  ESearchDir::Type SearchDir = ESearchDir::FromStart) const
    {
        return Find(Sub, SearchCase, SearchDir) != INDEX_NONE;
    }
    // Index of the first (or last) occurrence of Sub at or after (before) StartPosition, or INDEX_NONE.
    int32 Find(const FString& Sub, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
               ESearchDir::Type SearchDir = ESearchDir::FromStart, int32 StartPosition = INDEX_NONE) const;
    bool FindChar(TCHAR Char, int32& OutIndex) const;
    bool FindLastChar(TCHAR Char, int32& OutIndex) const;

    FString Left(int32 Count) const { return Mid(0, Count); }
    FString LeftChop(int32 Count) const { return Mid(0, Len() - Count); }
    FString Right(int32 Count) const { return Mid(Len() - (Count < Len() ? (Count > 0 ? Count : 0) : Len())); }
    FString RightChop(int32 Count) const { return Mid(Count); }
    // Count bytes from Start, both clamped into the string.
    FString Mid(int32 Start, int32 Count = 0x7fffffff) const;

    FString ToUpper() const;
    FString ToLower() const;
    FString TrimStart() const;
    FString TrimEnd() const;
    FString TrimStartAndEnd() const;
    FString Replace(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;

    // Splits at every occurrence of Delimiter; with bCullEmpty, empty pieces are dropped.
    int32 ParseIntoArray(TArray<FString>& OutArray, const TCHAR* Delimiter, bool bCullEmpty = true) const;
    // Splits at spaces, tabs and line breaks, dropping empty pieces.
    int32 ParseIntoArrayWS(TArray<FString>& OutArray) const;
    // Splits at the first (or last) occurrence of Sub; false when it does not occur.
    bool Split(const FString& Sub, FString* OutLeft, FString* OutRight,
               ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
               ESearchDir::Type SearchDir = ESearchDir::FromStart) const;

    template <typename... ArgTypes> static FString Printf(const TCHAR* Format, const ArgTypes&... Args)
    {
        const FFormatArg Converted[] = {MakeFormatArg(Args)..., FFormatArg()};
        return FString(FormatWithArgs(Format, Converted, static_cast<int32>(sizeof...(ArgTypes))));
    }

    static FString Join(const TArray<FString>& Parts, const TCHAR* Separator);
    static FString FromInt(int64 Value);
    // The shortest text that reads back as the same double, always with a decimal point ("1.0", "0.1").
    static FString SanitizeFloat(double Value);

    auto begin() { return Data.begin(); }
    auto end() { return Data.end(); }
    auto begin() const { return Data.begin(); }
    auto end() const { return Data.end(); }

private:
    static FFormatArg MakeFormatArg(const FString& Value)
    {
        FFormatArg Arg;
        Arg.String = *Value;
        return Arg;
    }
    static FFormatArg MakeFormatArg(const TCHAR* Value)
    {
        FFormatArg Arg;
        Arg.String = Value;
        return Arg;
    }
    static FFormatArg MakeFormatArg(std::nullptr_t)
    {
        FFormatArg Arg;
        Arg.String = nullptr;
        return Arg;
    }
    template <typename T>
    requires(std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_pointer_v<T>) static FFormatArg
        MakeFormatArg(const T& Value)
    {
        FFormatArg Arg;
        if constexpr (std::is_same_v<T, const TCHAR*> || std::is_same_v<T, TCHAR*>)
        {
            Arg.String = Value;
        }
        else if constexpr (std::is_pointer_v<T>)
        {
            Arg.Kind = FFormatArg::EKind::Pointer;
            Arg.Pointer = Value;
        }
        else if constexpr (std::is_floating_point_v<T>)
        {
            Arg.Kind = FFormatArg::EKind::Double;
            Arg.Double = static_cast<double>(Value);
        }
        else if constexpr (std::is_enum_v<T>)
        {
            Arg.Kind = FFormatArg::EKind::Signed;
            Arg.Size = static_cast<uint8>(sizeof(T));
            Arg.Signed = static_cast<int64>(Value);
        }
        else if constexpr (std::is_signed_v<T>)
        {
            Arg.Kind = FFormatArg::EKind::Signed;
            Arg.Size = static_cast<uint8>(sizeof(T));
            Arg.Signed = static_cast<int64>(Value);
        }
        else
        {
            Arg.Kind = FFormatArg::EKind::Unsigned;
            Arg.Size = static_cast<uint8>(sizeof(T));
            Arg.Unsigned = static_cast<uint64>(Value);
        }
        return Arg;
    }

    std::string Data;
};

// Case-insensitive, to agree with operator==.
uint32 GetTypeHash(const FString& Text);

// ASCII character tests and case folding, independent of the locale.
struct FChar
{
    static constexpr bool IsDigit(TCHAR C) { return C >= '0' && C <= '9'; }
    static constexpr bool IsAlpha(TCHAR C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z'); }
    static constexpr bool IsAlnum(TCHAR C) { return IsAlpha(C) || IsDigit(C); }
    static constexpr bool IsWhitespace(TCHAR C)
    {
        return C == ' ' || C == '\t' || C == '\n' || C == '\r' || C == '\v' || C == '\f';
    }
    static constexpr bool IsUpper(TCHAR C) { return C >= 'A' && C <= 'Z'; }
    static constexpr bool IsLower(TCHAR C) { return C >= 'a' && C <= 'z'; }
    static constexpr TCHAR ToUpper(TCHAR C) { return IsLower(C) ? static_cast<TCHAR>(C - 'a' + 'A') : C; }
    static constexpr TCHAR ToLower(TCHAR C) { return IsUpper(C) ? static_cast<TCHAR>(C - 'A' + 'a') : C; }
};
