/*
 * Looks up switches and key-value options in an argument list that is already split, ignoring
 * case. The numeric overloads first fetch the text through the string overload, then convert it,
 * so matching and unquoting happen in one place.
 */
#include "Misc/Parse.h"

#include "Misc/Lex.h"

namespace
{
// A value given in its own double quotes (as a launcher that passes the line unsplit gives it) is
// the text between them.
FString WithoutEnclosingQuotes(const FString& Value)
{
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (Value.Len() >= 2 && Value[0] == '"' && Value[Value.Len() - 1] == '"')
    {
        return Value.Mid(1, Value.Len() - 2);
    }
    return Value;
}
} // namespace

bool FParse::Param(const TArray<FString>& Arguments, const TCHAR* Switch)
{
    const FString Key = FString(TEXT("-")) + Switch;
    for (const FString& Argument : Arguments)
    {
        if (Argument.Equals(Key, ESearchCase::IgnoreCase))
        {
            return true;
        }
    }
    return false;
}

bool FParse::Value(const TArray<FString>& Arguments, const TCHAR* Match, FString& OutValue)
{
    const FString Key(Match);
    for (const FString& Argument : Arguments)
    {
        // Match is a bare prefix that must carry its own dash and equals sign, whereas Param adds
        // the dash itself. The first argument that matches wins, and OutValue stays untouched when
        // none does.
        if (Argument.StartsWith(Key, ESearchCase::IgnoreCase))
        {
            OutValue = WithoutEnclosingQuotes(Argument.Mid(Key.Len()));
            return true;
        }
    }
    return false;
}

bool FParse::Value(const TArray<FString>& Arguments, const TCHAR* Match, int32& OutValue)
{
    FString Text;
    // False means either no match or text that doesn't parse; a later duplicate isn't tried.
    return Value(Arguments, Match, Text) && LexTryParseString(OutValue, *Text);
}

bool FParse::Value(const TArray<FString>& Arguments, const TCHAR* Match, double& OutValue)
{
    FString Text;
    return Value(Arguments, Match, Text) && LexTryParseString(OutValue, *Text);
}

bool FParse::Value(const TArray<FString>& Arguments, const TCHAR* Match, float& OutValue)
{
    FString Text;
    return Value(Arguments, Match, Text) && LexTryParseString(OutValue, *Text);
}
