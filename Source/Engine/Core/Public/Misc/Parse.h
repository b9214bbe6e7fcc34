#pragma once

// Reading switches and values from the program's arguments (FCommandLine::Get()), one argument at a
// time: a switch is a whole argument, never a word found inside one.
//   FParse::Param(Arguments, TEXT("NullRHI"))              true when an argument is "-NullRHI"
//   FParse::Value(Arguments, TEXT("-ResX="), Width)         the number of the first argument "-ResX=..."
//   FParse::Value(Arguments, TEXT("-ExecCmds="), Commands)  the text after the "=", with one pair of
//                                                           enclosing double quotes taken off
// Switches match without regard to letter case; the first argument that matches counts.

#include "Containers/Array.h"
#include "Containers/String.h"
#include "CoreTypes.h"

struct FParse
{
    static bool Param(const TArray<FString>& Arguments, const TCHAR* Switch);
    static bool Value(const TArray<FString>& Arguments, const TCHAR* Match, FString& OutValue);
    static bool Value(const TArray<FString>& Arguments, const TCHAR* Match, int32& OutValue);
    static bool Value(const TArray<FString>& Arguments, const TCHAR* Match, double& OutValue);
    static bool Value(const TArray<FString>& Arguments, const TCHAR* Match, float& OutValue);
};
