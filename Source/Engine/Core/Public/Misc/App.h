#pragma once

// Application-wide time and names. The main loop sets the delta time once per frame; -benchmark
// -fps=N makes every frame exactly 1/N s.

#include "Containers/String.h"
#include "CoreTypes.h"

struct FApp
{
    // Seconds of the current frame.
    static double GetDeltaTime();
    static void SetDeltaTime(double Seconds);

    // The target name, set by the primary game module; "Engine" in a program without one. It names the
    // log file (Saved/Logs/<name>.log) and the window.
    static const TCHAR* GetProjectName();
    static void SetProjectName(const TCHAR* Name);
};
