#pragma once

// Printf-style formatting that never depends on the locale: "%d", "%u", "%x", "%o", "%c", "%f", "%e",
// "%g", "%s" and "%p" with the flags, widths (also "*") and precisions of the C library, "%%" for a
// percent sign. Each argument carries its own type (FString::Printf converts them), so a conversion that
// does not match its argument writes the argument's value ("%d" of 2.75 is "2", "%s" of 1.5 is "1.5")
// instead of reading the wrong bytes; length modifiers ("l", "ll", "z", ...) are accepted and say
// nothing new. A missing argument writes nothing; a lone "%" or an unknown conversion is written as it
// stands.

#include "CoreTypes.h"

#include <string>

// One argument of a format, converted from its C++ type.
struct FFormatArg
{
    enum class EKind : uint8
    {
        Signed,
        Unsigned,
        Double,
        String,
        Pointer
    };

    EKind Kind = EKind::String;
    uint8 Size = 8; // bytes of the original integer, for %u and %x of negative numbers
    union {
        int64 Signed;
        uint64 Unsigned;
        double Double;
        const TCHAR* String;
        const void* Pointer;
    };

    FFormatArg() : String(nullptr) {}
};

// The text of Format with the ArgCount arguments of Args; a null Format gives an empty text.
std::string FormatWithArgs(const TCHAR* Format, const FFormatArg* Args, int32 ArgCount);
