#pragma once

// Text to number and back, independent of the locale.
//
// Grammar of LexTryParseString for float and double, applied to the start of the text:
//   number   := space* sign? ( decimal | "inf" | "infinity" | "nan" )     (the words in any letter case)
//   sign     := "+" | "-"
//   decimal  := ( digit+ ( "." digit* )? | "." digit+ ) exponent?
//   exponent := ( "e" | "E" ) sign? digit+                                (taken only when digits follow)
// The longest leading number is taken and any text after it is ignored ("12.5s" reads 12.5); text with
// no leading number fails ("", "soon", "x0", "."), so a result of 0 always comes from a written zero.
// A decimal beyond the double range reads as an infinity of its sign, one below it as zero of its sign.
// "nan" and "inf" succeed: callers that need a finite value test the result themselves.
//
// For the integer types: space* sign? digit+, the longest leading run, failing when there are no
// digits or the value does not fit the type ("1.7" reads 1).

#include "Containers/String.h"
#include "CoreTypes.h"

bool LexTryParseString(double& OutValue, const TCHAR* Text);
bool LexTryParseString(float& OutValue, const TCHAR* Text);
bool LexTryParseString(int32& OutValue, const TCHAR* Text);
bool LexTryParseString(int64& OutValue, const TCHAR* Text);

inline bool LexTryParseString(double& OutValue, const FString& Text)
{
    return LexTryParseString(OutValue, *Text);
}
inline bool LexTryParseString(float& OutValue, const FString& Text)
{
    return LexTryParseString(OutValue, *Text);
}
inline bool LexTryParseString(int32& OutValue, const FString& Text)
{
    return LexTryParseString(OutValue, *Text);
}
inline bool LexTryParseString(int64& OutValue, const FString& Text)
{
    return LexTryParseString(OutValue, *Text);
}

// The shortest text that reads back as the same value ("0.1", "6", "-inf", "nan").
FString LexToString(double Value);
FString LexToString(float Value);
FString LexToString(int32 Value);
FString LexToString(int64 Value);
