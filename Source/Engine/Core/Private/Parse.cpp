/*
 * Picks switches and settings out of a command line, ignoring case. Param looks for a whole word,
 * while the Value functions find a key at the start of a word and take the text right after it.
 * The numeric overloads pass that text on to LexTryParseString.
 */
#include "Misc/Parse.h"

#include "Misc/Lex.h"

namespace
{
// Where the key starts at a word boundary in Stream, or INDEX_NONE.
int32 FindKey(const FString& Stream, const FString& Key)
{
    int32 From = 0;
    for (;;)
    {
        const int32 Hit = Stream.Find(Key, ESearchCase::IgnoreCase, ESearchDir::FromStart, From);
        if (Hit == INDEX_NONE)
        {
            return INDEX_NONE;
        }
        // A hit inside a word does not count, and a dash is part of the word: "-Res=2" is found by
        // "-Res=" but not by "Res=".
        if (Hit == 0 || FChar::IsWhitespace(Stream[Hit - 1]))
        {
            return Hit;
        }
        From = Hit + 1;
    }
}
} // namespace

bool FParse::Param(const TCHAR* Stream, const TCHAR* Switch)
{
    const FString Line(Stream);
    // The dash is added here, so Switch is given without it.
    const FString Key = FString(TEXT("-")) + Switch;
    int32 From = 0;
    for (;;)
    {
        const int32 Hit = Line.Find(Key, ESearchCase::IgnoreCase, ESearchDir::FromStart, From);
        if (Hit == INDEX_NONE)
        {
            return false;
        }
        const int32 End = Hit + Key.Len();
        const bool bStartsWord = Hit == 0 || FChar::IsWhitespace(Line[Hit - 1]);
        const bool bEndsWord = End == Line.Len() || FChar::IsWhitespace(Line[End]);
        // Both ends are tested, so "-log" is found neither in "-logfile" nor in "x-log".
        if (bStartsWord && bEndsWord)
        {
            return true;
        }
        From = Hit + 1;
    }
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, FString& OutValue)
{
    const FString Line(Stream);
    const FString Key(Match);
    const int32 Hit = FindKey(Line, Key);
    if (Hit == INDEX_NONE)
    {
        return false;
    }
    int32 Start = Hit + Key.Len();
    int32 End = Start;
    // A quote directly after the key allows spaces: Name="My Map" with key Name= gives My Map.
    // Without a closing quote the rest of the line is taken.
    if (Start < Line.Len() && Line[Start] == '"')
    {
        ++Start;
        End = Start;
        while (End < Line.Len() && Line[End] != '"')
        {
            ++End;
        }
    }
    else
    {
        while (End < Line.Len() && !FChar::IsWhitespace(Line[End]))
        {
            ++End;
        }
    }
    // An empty value still counts as found. The "=" must be part of Match, otherwise it ends up in
    // the value.
    OutValue = Line.Mid(Start, End - Start);
    return true;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, int32& OutValue)
{
    FString Text;
    // False means either no key or no number after it, and OutValue then keeps its value, so
    // callers can preset a default.
    return Value(Stream, Match, Text) && LexTryParseString(OutValue, *Text);
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, double& OutValue)
{
    FString Text;
    return Value(Stream, Match, Text) && LexTryParseString(OutValue, *Text);
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, float& OutValue)
{
    FString Text;
    return Value(Stream, Match, Text) && LexTryParseString(OutValue, *Text);
}
