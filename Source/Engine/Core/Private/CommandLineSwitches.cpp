/*
 * Checks command-line arguments against the table EngineSwitches::All and turns mistakes into
 * lines of warning text. CheckCommandLineArguments walks the arguments once, splits each switch
 * into name and value, looks the name up and gathers the well-formed uses per switch; a second
 * pass over those uses finds repeats and a switch that lacks its companion. The warnings are only
 * returned, not logged. FindMapArgument and SplitExecCmds read arguments for their meaning, and
 * the checks follow their rules on empty arguments and on splitting commands.
 */
#include "Misc/CommandLineSwitches.h"

#include "Misc/MessageText.h"
#include "Misc/Parse.h"

#include <algorithm>
#include <vector>

namespace
{
// The result points into EngineSwitches::All, or is null for an unknown name. Names that differ
// only in case give the same pointer, which lets the caller group uses by address.
const FCommandLineSwitch* FindSwitch(const FString& Name)
{
    for (const FCommandLineSwitch& Switch : EngineSwitches::All)
    {
        if (Switch.Name().Equals(Name, ESearchCase::IgnoreCase))
        {
            return &Switch;
        }
    }
    return nullptr;
}

struct FGivenSwitch
{
    FString Name;  // as given, without "-" and "="
    FString Value; // the text after "=", when there is one
    bool bHasValue = false;
};

// Expects a leading "-", which is dropped unread. The first "=" splits: "-a=b=c" gives "a" and
// "b=c"; "-a=" has a value that is empty, while "-a" has none.
FGivenSwitch SplitSwitchArgument(const FString& Argument)
{
    FGivenSwitch Given;
    const FString Rest = Argument.Mid(1);
    int32 Equals = INDEX_NONE;
    Given.bHasValue = Rest.FindChar('=', Equals);
    Given.Name = Given.bHasValue ? Rest.Left(Equals) : Rest;
    Given.Value = Given.bHasValue ? Rest.Mid(Equals + 1) : FString();
    return Given;
}

FString UnknownSwitchWarning(const FString& Name)
{
    const FCommandLineSwitch* Nearest = FindNearestSwitch(Name);
    if (!Nearest)
    {
        return FString::Printf(TEXT("-%s: unknown switch"), *ShowForMessage(Name));
    }
    return FString::Printf(TEXT("-%s: unknown switch (did you mean -%s?)"), *ShowForMessage(Name), *Nearest->Name());
}

FString WrongFormWarning(const FString& Argument, const FCommandLineSwitch& Switch)
{
    if (Switch.TakesValue())
    {
        // The token already ends in "=", so adding "<value>" to it shows the whole expected form.
        return FString::Printf(TEXT("%s: -%s needs a value, as %s<value>; ignored"), *ShowForMessage(Argument),
                               *Switch.Name(), Switch.Token);
    }
    return FString::Printf(TEXT("%s: -%s takes no value; ignored"), *ShowForMessage(Argument), *Switch.Name());
}

// The switch's arguments in the right form, in the order given.
struct FSwitchUses
{
    const FCommandLineSwitch* Switch;
    // Has at least one element once the argument loop is done, so element 0 can be read.
    TArray<FString> Arguments;
};

// Needs at least one use, because the text ends with Shown[0]. Five uses of a switch with a value
// list the first three and then "... and 2 more".
FString RepeatedSwitchWarning(const FSwitchUses& Uses)
{
    if (!Uses.Switch->TakesValue())
    {
        return FString::Printf(TEXT("-%s given %d times; it counts once"), *Uses.Switch->Name(), Uses.Arguments.Num());
    }
    // The first few uses, so that a switch repeated thousands of times still makes a short line.
    constexpr int32 MaxShownUses = 3;
    TArray<FString> Shown;
    for (int32 Index = 0; Index < Uses.Arguments.Num() && Index < MaxShownUses; ++Index)
    {
        Shown.Add(ShowForMessage(Uses.Arguments[Index]));
    }
    if (Uses.Arguments.Num() > MaxShownUses)
    {
        Shown.Add(FString::Printf(TEXT("... and %d more"), Uses.Arguments.Num() - MaxShownUses));
    }
    return FString::Printf(TEXT("-%s given %d times (%s); the first counts: %s"), *Uses.Switch->Name(),
                           Uses.Arguments.Num(), *FString::Join(Shown, TEXT(" ")), *Shown[0]);
}

int32 CountQuotes(const FString& Text)
{
    int32 Count = 0;
    for (const TCHAR C : Text)
    {
        Count += C == '"' ? 1 : 0;
    }
    return Count;
}

// What the game runs of an -ExecCmds argument whose quotes do not pair up: its commands as the game
// loop reads them, quotes and all.
FString UnbalancedQuoteWarning(const FString& Argument)
{
    FString Value;
    FParse::Value({Argument}, EngineSwitches::ExecCmds.Token, Value);
    const TArray<FString> Commands = SplitExecCmds(Value);
    const FString Outcome = Commands.IsEmpty()
                                ? FString(TEXT("no command runs"))
                                : TEXT("running: ") + ShowForMessage(FString::Join(Commands, TEXT(", ")));
    return FString::Printf(TEXT("%s: unbalanced double quote; %s"), *ShowForMessage(Argument), *Outcome);
}
} // namespace

// The closing "=" of the token is the one mark of a switch that takes a value.
bool FCommandLineSwitch::TakesValue() const
{
    return FString(Token).EndsWith(TEXT("="));
}

// Compares the text of the tokens, not addresses, so a named constant matches its entry in the
// table even if they are separate objects.
bool FCommandLineSwitch::operator==(const FCommandLineSwitch& Other) const
{
    return FString(Token).Equals(Other.Token);
}

// Tokens "-x" and "-x=" both give "x". The token must not be empty, since its first character is
// skipped unseen.
FString FCommandLineSwitch::Name() const
{
    const FString Text(Token + 1);
    return TakesValue() ? Text.LeftChop(1) : Text;
}

// An insertion, a deletion, a replacement and a swap of two neighbours cost 1 each, case ignored:
// "fsp" to "fps" is 1 by the swap, not 2.
int32 SwitchEditDistance(const FString& A, const FString& B)
{
    // Optimal string alignment distance over three rows of the table.
    const FString Left = A.ToLower();
    const FString Right = B.ToLower();
    const size_t Columns = static_cast<size_t>(Right.Len()) + 1;
    // Last is the row for I - 1 and BeforeLast the one for I - 2, which only the swap case reads.
    std::vector<int32> BeforeLast(Columns), Last(Columns), Row(Columns);
    for (size_t J = 0; J < Columns; ++J)
    {
        Last[J] = static_cast<int32>(J);
    }
    for (int32 I = 1; I <= Left.Len(); ++I)
    {
        Row[0] = I;
        for (int32 J = 1; J <= Right.Len(); ++J)
        {
            const int32 Cost = Left[I - 1] == Right[J - 1] ? 0 : 1;
            int32 Best = std::min({Last[J] + 1, Row[J - 1] + 1, Last[J - 1] + Cost});
            // Both prefixes end in the same two characters, crossed over: one edit on top of the
            // prefixes that are two shorter.
            if (I > 1 && J > 1 && Left[I - 1] == Right[J - 2] && Left[I - 2] == Right[J - 1])
            {
                Best = std::min(Best, BeforeLast[J - 2] + 1);
            }
            Row[J] = Best;
        }
        // Rotates the buffers without copying: the finished Row becomes Last, and the oldest row
        // becomes the next Row, to be overwritten. The two swaps must stay in this order.
        std::swap(BeforeLast, Last);
        std::swap(Last, Row);
    }
    // With an empty Left the loop never runs, and this is the length of Right.
    return Last[Columns - 1];
}

const FCommandLineSwitch* FindNearestSwitch(const FString& Name)
{
    const FCommandLineSwitch* Nearest = nullptr;
    int32 NearestEdits = MaxSwitchEdits + 1;
    for (const FCommandLineSwitch& Switch : EngineSwitches::All)
    {
        const FString Known = Switch.Name();
        const int32 Edits = SwitchEditDistance(Name, Known);
        // Short names allow fewer edits: a known name of three letters allows one at most, one of
        // two letters none. The strict "<" keeps the earlier table entry on a tie.
        if (Edits <= std::min(MaxSwitchEdits, Known.Len() / 3) && Edits < NearestEdits)
        {
            Nearest = &Switch;
            NearestEdits = Edits;
        }
    }
    return Nearest;
}

TArray<FString> SplitExecCmds(const FString& Value)
{
    TArray<FString> Parts;
    // Culling drops empty parts, but a part of blanks is dropped only after trimming: "a, ,b,"
    // gives "a" and "b". Quotes mean nothing here, so a comma between them still splits.
    Value.ParseIntoArray(Parts, TEXT(","), true);
    TArray<FString> Commands;
    for (const FString& Part : Parts)
    {
        const FString Command = Part.TrimStartAndEnd();
        if (!Command.IsEmpty())
        {
            Commands.Add(Command);
        }
    }
    return Commands;
}

// Only the first non-empty argument can be the map: {"", "Town"} gives "Town", but {"-x", "Town"}
// gives an empty string.
FString FindMapArgument(const TArray<FString>& Arguments)
{
    for (const FString& Argument : Arguments)
    {
        if (!Argument.IsEmpty())
        {
            return Argument[0] == '-' ? FString() : Argument;
        }
    }
    return FString();
}

TArray<FString> CheckCommandLineArguments(const TArray<FString>& Arguments)
{
    TArray<FString> Warnings;
    TArray<FString> UnknownNames;
    std::vector<FSwitchUses> Uses;
    bool bFirstWord = true;
    for (const FString& Argument : Arguments)
    {
        // An empty argument names nothing: the argument after it is still the first (FindMapArgument).
        if (Argument.IsEmpty())
        {
            continue;
        }
        // A switch uses up the first place too, so a plain word after it gets the warning, in step
        // with FindMapArgument.
        const bool bFirst = bFirstWord;
        bFirstWord = false;
        if (Argument[0] != '-')
        {
            if (!bFirst)
            {
                Warnings.Add(FString::Printf(TEXT("%s: not a switch, and only the first word names a map; ignored"),
                                             *ShowForMessage(Argument)));
            }
            continue;
        }
        const FGivenSwitch Given = SplitSwitchArgument(Argument);
        const FCommandLineSwitch* Switch = FindSwitch(Given.Name);
        if (!Switch)
        {
            // One warning per unknown name, whatever its case or value: "-foo" and "-Foo=1" give
            // one.
            const bool bNamed = std::any_of(UnknownNames.begin(), UnknownNames.end(), [&](const FString& Name) {
                return Name.Equals(Given.Name, ESearchCase::IgnoreCase);
            });
            if (!bNamed)
            {
                UnknownNames.Add(Given.Name);
                Warnings.Add(UnknownSwitchWarning(Given.Name));
            }
            continue;
        }
        // A use in the wrong form is not stored, so it neither counts as a repeat nor satisfies
        // the -benchmark test below.
        if (Switch->TakesValue() != Given.bHasValue)
        {
            Warnings.Add(WrongFormWarning(Argument, *Switch));
            continue;
        }
        auto Found =
            std::find_if(Uses.begin(), Uses.end(), [&](const FSwitchUses& Use) { return Use.Switch == Switch; });
        if (Found == Uses.end())
        {
            Uses.push_back({Switch, {}});
            // push_back may move the elements, so the iterator is taken anew.
            Found = Uses.end() - 1;
            // Only the first use is examined, as it is the one that counts.
            if (*Switch == EngineSwitches::ExecCmds && CountQuotes(Given.Value) % 2 != 0)
            {
                Warnings.Add(UnbalancedQuoteWarning(Argument));
            }
        }
        Found->Arguments.Add(Argument);
    }
    // Asked only after the whole loop, so the order of the two switches on the command line does
    // not matter.
    const auto Given = [&](const FCommandLineSwitch& Switch) {
        return std::any_of(Uses.begin(), Uses.end(), [&](const FSwitchUses& Use) { return *Use.Switch == Switch; });
    };
    for (const FSwitchUses& Use : Uses)
    {
        if (Use.Arguments.Num() > 1)
        {
            Warnings.Add(RepeatedSwitchWarning(Use));
        }
        if (*Use.Switch == EngineSwitches::Fps && !Given(EngineSwitches::Benchmark))
        {
            Warnings.Add(FString::Printf(TEXT("%s counts only with -benchmark; frames run on measured time"),
                                         *ShowForMessage(Use.Arguments[0])));
        }
    }
    return Warnings;
}
