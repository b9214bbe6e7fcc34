/*
 * Formats printf-style text from an array of arguments that carry their own types, so a conversion
 * can be adapted to the argument it meets. FormatWithArgs scans the format, fills an FSpec for
 * each directive and passes it with the next argument to FormatArgument, which chooses the
 * integer, floating or text writer from both the conversion and the argument's kind. The writers
 * build the complete body and leave width, alignment and zero fill to Pad. Arguments are consumed
 * strictly from left to right, including those taken by '*'.
 */
#include "Misc/StringFormat.h"

#include "Containers/String.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace
{
// The pieces of one conversion directive: %[flags][width][.precision][length]conversion.
struct FSpec
{
    bool bLeft = false;
    bool bPlus = false;
    bool bSpace = false;
    bool bZero = false;
    bool bAlternate = false;
    int32 Width = 0;
    // -1 means that no precision was given, which differs from an explicit 0.
    int32 Precision = -1;
    char Conversion = 0;
};

// Widens Body to the field width and never shortens it. ZeroInsertAt is the length of the sign or
// prefix that must stay in front of the zeros: "-42" with width 6, the zero flag and ZeroInsertAt
// 1 becomes "-00042". Left alignment wins over the zero flag.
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

// Takes the sign apart from the magnitude, so that the smallest int64, whose positive value does
// not fit in int64, can still be written.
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
    // The longest case, 64 bits in octal, needs 22 digits, so the conversion cannot run out of
    // room.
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
        // Only the signed conversions honour the plus and space flags; plus wins when both are
        // set.
        Prefix = Spec.bPlus ? "+" : (Spec.bSpace ? " " : "");
    }
    if ((Spec.bAlternate && Magnitude != 0 && Base == 16) || Spec.Conversion == 'p')
    {
        Prefix += Spec.Conversion == 'X' ? "0X" : "0x";
    }
    // An explicit precision turns zero fill off, as in C: "%06.3d" with 5 gives three spaces and
    // "005".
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
        // signbit is used because a comparison with zero is false for NaN and would lose its sign.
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
        // The largest double has 309 digits before the point in fixed form, so any value fits at
        // the default precision of 6. If a larger precision does not fit, the digits are left out.
        char Buffer[400];
        const auto Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value, Format, UsedPrecision);
        Body.assign(Buffer, Result.ec == std::errc() ? Result.ptr : Buffer);
    }
    // The conversion writes its own minus sign, also for -0.0, so the sign length is read from the
    // body. Pad needs it to put zeros after the sign.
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
    // Infinity and NaN are filled with spaces even under the zero flag.
    Pad(Out, Body, Spec, SignLength, bFinite);
}

void FormatText(std::string& Out, const FSpec& Spec, const TCHAR* Text)
{
    // The text is copied up to its terminator before the precision cuts it, so it must be
    // null-terminated even when a precision is given. The precision counts bytes.
    std::string Body = Text ? Text : "(null)";
    if (Spec.Precision >= 0 && Body.size() > static_cast<size_t>(Spec.Precision))
    {
        Body.resize(static_cast<size_t>(Spec.Precision));
    }
    Pad(Out, Body, Spec, 0, false);
}

uint64 TruncatedToSize(uint64 Bits, uint8 Size)
{
    // Shifting a 64-bit value by 64 is undefined, so full-size values return early. For a 4-byte
    // -1 the mask leaves 0xffffffff.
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
            // Subtracting from 0 in unsigned arithmetic gives the magnitude of the smallest int64
            // too, where plain negation would overflow.
            const bool bNegative = Arg.Signed < 0;
            FormatInteger(Out, Spec, bNegative,
                          bNegative ? 0 - static_cast<uint64>(Arg.Signed) : static_cast<uint64>(Arg.Signed));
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
                // The bound of 9.2e18 lies just below 2^63, so this cast is always in range.
                const int64 Value = static_cast<int64>(Arg.Double);
                FormatInteger(Out, Spec, Value < 0,
                              Value < 0 ? 0 - static_cast<uint64>(Value) : static_cast<uint64>(Value));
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
        // Arg.Unsigned is read for signed arguments as well, so it has to hold the bits of the
        // signed value.
        if (Arg.Kind == EKind::Signed || Arg.Kind == EKind::Unsigned)
        {
            // A negative number is written as its two's complement in the width of its own type.
            FormatInteger(Out, Spec, false, TruncatedToSize(Arg.Unsigned, Arg.Size));
        }
        else
        {
            // Any other kind is retried as 'd': 31.7 under %x is written as decimal "31", and a
            // string as its text. The 'd' case never comes back here, so the recursion ends.
            FSpec Decimal = Spec;
            Decimal.Conversion = 'd';
            FormatArgument(Out, Decimal, Arg);
        }
        break;
    case 'c':
        if (Arg.Kind == EKind::Signed || Arg.Kind == EKind::Unsigned)
        {
            // Built with an explicit length, so a zero byte is written too. Arguments that are not
            // integers write nothing.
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
            // A number under %s gets the conversion that fits its kind. The precision is dropped
            // because for text it is a maximum length, while for a number it would change the
            // digits: "%.2s" with 12345 still gives "12345".
            FSpec Number = Spec;
            Number.Conversion = Arg.Kind == EKind::Double ? 'g' : (Arg.Kind == EKind::Pointer ? 'p' : 'd');
            Number.Precision = -1;
            FormatArgument(Out, Number, Arg);
        }
        break;
    case 'p':
        FormatInteger(Out, Spec, false,
                      Arg.Kind == EKind::Pointer ? reinterpret_cast<std::uintptr_t>(Arg.Pointer) : Arg.Unsigned);
        break;
    default:
        break;
    }
}

// Moves the caller's cursor past the digits and returns 0 if there are none, so "%.f" means
// precision 0. Clamping at every step also keeps Value from overflowing, however many digits
// follow.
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

// Supplies the value for a '*'. An argument that is not an integer is still consumed and counts as
// 0; when none are left the result is 0. The limits match ReadNumber and keep the later negation
// in range.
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

std::string FormatWithArgs(const TCHAR* Format, const FFormatArg* Args, int32 ArgCount)
{
    std::string Out;
    if (!Format)
    {
        return Out;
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
        // Remembered so that an unknown directive can be copied out unchanged.
        const TCHAR* SpecStart = Cursor++;
        if (*Cursor == '%')
        {
            Out += '%';
            ++Cursor;
            continue;
        }
        FSpec Spec;
        // Flags may come in any order and repeat. They are read before the width, so in "%08d" the
        // 0 is a flag and the 8 is the width.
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
            // As in C, a negative '*' width means left alignment in a field of the absolute width.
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
                // A negative '*' precision counts as not given, so the conversion's default
                // applies.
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
        // strchr also finds the terminating zero, so the end of the format needs its own test; it
        // is reached when a format stops inside a directive, as in "100%".
        if (std::strchr("diuxXocfFeEgGsp", Spec.Conversion) == nullptr || Spec.Conversion == 0)
        {
            // Not a conversion: written as it stands.
            Out.append(SpecStart, Cursor);
            // The cursor stays on the unknown character, which the main loop then handles as
            // ordinary input.
            continue;
        }
        ++Cursor;
        // A directive with no argument left writes nothing, and surplus arguments are ignored.
        if (NextArg < ArgCount)
        {
            FormatArgument(Out, Spec, Args[NextArg++]);
        }
    }
    return Out;
}
