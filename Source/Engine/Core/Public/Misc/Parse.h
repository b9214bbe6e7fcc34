#pragma once

// Reading switches and values from a command line such as FCommandLine::Get().
//   FParse::Param(Line, TEXT("NullRHI"))               true when "-NullRHI" is present (any letter case)
//   FParse::Value(Line, TEXT("-ResX="), Width)          the number after "-ResX="
//   FParse::Value(Line, TEXT("-ExecCmds="), Commands)   the text after it, up to the next space, or the
//                                                       whole double-quoted text when it starts with a quote
// Keys match only at the start of the line or after a space, without regard to letter case.

#include "Containers/String.h"
#include "CoreTypes.h"

struct FParse
{
    static bool Param(const TCHAR* Stream, const TCHAR* Switch);
    static bool Value(const TCHAR* Stream, const TCHAR* Match, FString& OutValue);
    static bool Value(const TCHAR* Stream, const TCHAR* Match, int32& OutValue);
    static bool Value(const TCHAR* Stream, const TCHAR* Match, double& OutValue);
    static bool Value(const TCHAR* Stream, const TCHAR* Match, float& OutValue);
};
