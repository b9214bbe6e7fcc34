/*
 * Converts text to numbers and numbers to text, built on std::from_chars and std::to_chars, so the
 * C locale has no influence. The parsers skip leading whitespace, read the longest number at the
 * front and ignore what follows, so "12px" gives 12. They return false and leave the output
 * untouched when no number is there. Both integer overloads share ParseInteger, and the float
 * parser goes through the double one.
 */
#include "Misc/Lex.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace
{
// Word must be lower case, because only Text is folded. This is a prefix match, so "Infinity"
// matches "inf". The terminator of a short Text differs from the next letter of Word, which ends
// the loop before it reads past the end.
bool MatchWordIgnoreCase(const TCHAR* Text, const char* Word)
{
    for (; *Word; ++Word, ++Text)
    {
        if (FChar::ToLower(*Text) != *Word)
        {
            return false;
        }
    }
    return true;
}

const TCHAR* SkipSpace(const TCHAR* Text)
{
    while (FChar::IsWhitespace(*Text))
    {
        ++Text;
    }
    return Text;
}

// The leading decimal of Text (without sign) as text for std::from_chars, or empty when there is none.
std::string LeadingDecimal(const TCHAR* Text)
{
    const TCHAR* Cursor = Text;
    size_t Digits = 0;
    while (FChar::IsDigit(*Cursor))
    {
        ++Cursor;
        ++Digits;
    }
    if (*Cursor == '.')
    {
        ++Cursor;
        while (FChar::IsDigit(*Cursor))
        {
            ++Cursor;
            ++Digits;
        }
    }
    // Digits counts both sides of the point, so "5." and ".5" pass while a lone "." is refused.
    if (Digits == 0)
    {
        return std::string();
    }
    if (*Cursor == 'e' || *Cursor == 'E')
    {
        // The exponent is taken only if a digit follows: "2em" yields "2" and "1e+" yields "1".
        const TCHAR* Exponent = Cursor + 1;
        if (*Exponent == '+' || *Exponent == '-')
        {
            ++Exponent;
        }
        if (FChar::IsDigit(*Exponent))
        {
            Cursor = Exponent;
            while (FChar::IsDigit(*Cursor))
            {
                ++Cursor;
            }
        }
    }
    return std::string(Text, Cursor);
}

template <typename IntType> bool ParseInteger(IntType& OutValue, const TCHAR* Text)
{
    if (!Text)
    {
        return false;
    }
    Text = SkipSpace(Text);
    // The plus is dropped only in front of a digit, so "+-5" stays invalid instead of being read
    // as -5.
    if (*Text == '+' && FChar::IsDigit(Text[1]))
    {
        ++Text; // std::from_chars takes no plus sign
    }
    const TCHAR* End = Text + (*Text == '-' ? 1 : 0);
    while (FChar::IsDigit(*End))
    {
        ++End;
    }
    IntType Value = 0;
    const auto Result = std::from_chars(Text, End, Value);
    // A value outside IntType also fails here: "2147483648" is refused for int32, not clamped.
    if (Result.ec != std::errc() || Result.ptr == Text)
    {
        return false;
    }
    OutValue = Value;
    return true;
}
} // namespace

bool LexTryParseString(double& OutValue, const TCHAR* Text)
{
    if (!Text)
    {
        return false;
    }
    Text = SkipSpace(Text);
    // The sign is taken off first and applied to every kind of result, so "-1e-400" becomes -0.0
    // and "-inf" negative infinity.
    const bool bNegative = *Text == '-';
    if (*Text == '+' || *Text == '-')
    {
        ++Text;
    }
    const double Sign = bNegative ? -1.0 : 1.0;
    if (MatchWordIgnoreCase(Text, "inf"))
    {
        OutValue = Sign * std::numeric_limits<double>::infinity();
        return true;
    }
    if (MatchWordIgnoreCase(Text, "nan"))
    {
        OutValue = std::copysign(std::numeric_limits<double>::quiet_NaN(), Sign);
        return true;
    }
    const std::string Decimal = LeadingDecimal(Text);
    if (Decimal.empty())
    {
        return false;
    }
    double Value = 0.0;
    const auto Result = std::from_chars(Decimal.data(), Decimal.data() + Decimal.size(), Value);
    if (Result.ec == std::errc::result_out_of_range)
    {
        // from_chars leaves the value alone when out of range: tell overflow from underflow by the
        // exponent's sign; a mantissa like "0.000...1e-400" can only underflow.
        const size_t ExponentAt = Decimal.find_first_of("eE");
        // Reading the character after the "e" is in range, since LeadingDecimal keeps an exponent
        // only with a digit in it. "1e400" gives infinity.
        const bool bSmall = ExponentAt != std::string::npos && Decimal[ExponentAt + 1] == '-';
        Value = bSmall ? 0.0 : std::numeric_limits<double>::infinity();
    }
    else if (Result.ec != std::errc())
    {
        return false;
    }
    OutValue = Sign * Value;
    return true;
}

bool LexTryParseString(float& OutValue, const TCHAR* Text)
{
    double Value = 0.0;
    if (!LexTryParseString(Value, Text))
    {
        return false;
    }
    OutValue = static_cast<float>(Value);
    return true;
}

bool LexTryParseString(int32& OutValue, const TCHAR* Text)
{
    return ParseInteger(OutValue, Text);
}

bool LexTryParseString(int64& OutValue, const TCHAR* Text)
{
    return ParseInteger(OutValue, Text);
}

FString LexToString(double Value)
{
    // These spellings can be read back by LexTryParseString; the sign of a NaN is not written.
    if (!std::isfinite(Value))
    {
        return FString(std::isnan(Value) ? "nan" : (Value < 0 ? "-inf" : "inf"));
    }
    char Buffer[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same value.
    // That is far below 64 characters for a double, so the error code needs no check.
    const auto Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value);
    return FString(std::string(Buffer, Result.ptr));
}

FString LexToString(float Value)
{
    if (!std::isfinite(Value))
    {
        return LexToString(static_cast<double>(Value));
    }
    char Buffer[64];
    // The float overload of to_chars is needed here: 0.1f gives "0.1", whereas widening it to
    // double first would give "0.10000000149011612".
    const auto Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value);
    return FString(std::string(Buffer, Result.ptr));
}

FString LexToString(int32 Value)
{
    return FString::FromInt(Value);
}

FString LexToString(int64 Value)
{
    return FString::FromInt(Value);
}
