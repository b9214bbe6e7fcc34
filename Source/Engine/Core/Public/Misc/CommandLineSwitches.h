#pragma once

// Every switch the engine reads, defined once: each reader takes its switch from EngineSwitches, and
// the start-up check (CheckCommandLineArguments) knows exactly the switches of EngineSwitches::All, so
// a switch added here is both read and known, and one read anywhere else has to be added here first.
//
// Mistakes the check names, each in one warning; the run goes on as it would without the warning:
//   -QuitAftr=1            an unknown switch, with the known one nearest to it when one is close
//                          ("-QuitAftr: unknown switch (did you mean -QuitAfter?)")
//   -NullRHI=1, -ResX      a known switch in the wrong form (a value it does not take, or none where it
//                          needs one): it is ignored
//   -ResX=640 -ResX=800    a switch given more than once: the first counts
//   MyMap after a switch   only the first word names a map: a later word is ignored
//   -fps=N alone           -fps counts only with -benchmark
//   -ExecCmds="a, b        an unbalanced double quote: the commands run as read, the quote kept
// Each argument is one switch (or the map), as the shell gave it: "-NullRHI -benchmark" in one
// argument is one unknown switch, and a value is all of the argument after its "=" (FParse). Switch
// names match without regard to letter case; the arguments a warning shows are cut to a readable length.

#include "Containers/Array.h"
#include "Containers/String.h"
#include "CoreTypes.h"

struct FCommandLineSwitch
{
    // As written: "-NullRHI" alone, or "-ResX=" before its value.
    const TCHAR* Token;

    bool TakesValue() const;
    // The name without "-" and "=" ("ResX").
    FString Name() const;
    // What FParse::Param takes for a switch without a value ("NullRHI").
    constexpr const TCHAR* ParamName() const { return Token + 1; }
    bool operator==(const FCommandLineSwitch& Other) const;
};

namespace EngineSwitches
{
inline constexpr FCommandLineSwitch Windowed{TEXT("-windowed")};
inline constexpr FCommandLineSwitch ResX{TEXT("-ResX=")};
inline constexpr FCommandLineSwitch ResY{TEXT("-ResY=")};
inline constexpr FCommandLineSwitch Offscreen{TEXT("-Offscreen")};
inline constexpr FCommandLineSwitch NullRHI{TEXT("-NullRHI")};
inline constexpr FCommandLineSwitch ExecCmds{TEXT("-ExecCmds=")};
inline constexpr FCommandLineSwitch Benchmark{TEXT("-benchmark")};
inline constexpr FCommandLineSwitch Fps{TEXT("-fps=")};
inline constexpr FCommandLineSwitch QuitAfter{TEXT("-QuitAfter=")};
inline constexpr FCommandLineSwitch RunTests{TEXT("-RunTests=")};
inline constexpr FCommandLineSwitch ListTests{TEXT("-ListTests=")};
inline constexpr FCommandLineSwitch ProjectDir{TEXT("-ProjectDir=")};

inline constexpr FCommandLineSwitch All[] = {Windowed,  ResX, ResY,      Offscreen, NullRHI,   ExecCmds,
                                             Benchmark, Fps,  QuitAfter, RunTests,  ListTests, ProjectDir};
} // namespace EngineSwitches

// A known switch is "close" to a mistyped name when at most this many edits (a letter added, removed,
// changed, or two neighbours swapped; letter case aside) turn one into the other, and at most one edit
// per three letters of the known name, so that short names (-fps) are not offered for unrelated words.
inline constexpr int32 MaxSwitchEdits = 2;

// The edits between two names as MaxSwitchEdits counts them.
int32 SwitchEditDistance(const FString& A, const FString& B);
// The known switch closest to Name (given without "-" and "="), or null when none is close; of equally
// close ones, the first of EngineSwitches::All.
const FCommandLineSwitch* FindNearestSwitch(const FString& Name);

// The console commands of an -ExecCmds value: split at commas, trimmed, empty ones dropped.
TArray<FString> SplitExecCmds(const FString& Value);

// The map the arguments name: the first argument that is not empty, when it is no switch; else empty.
FString FindMapArgument(const TArray<FString>& Arguments);

// One warning per mistake among a program's arguments (main's, without the program's path), in the
// order the mistakes are found; empty when there is none.
TArray<FString> CheckCommandLineArguments(const TArray<FString>& Arguments);
