#pragma once

// The arguments of sail.ShotAt and where a scheduled picture is written.

#include "CoreMinimal.h"

// A scheduled screenshot.
struct FSailShotRequest
{
    // The world's real time at which the picture is due, s (finite, >= 0).
    double Seconds = 0.0;
    // The file name without extension: letters, digits, "_" and "-" only, at least one character.
    FString Name;
};

// Exactly two arguments: a finite number of seconds not below 0, and a name kept to letters, digits,
// "_" and "-" (every other character is dropped, so a name cannot leave the Shots folder) that keeps
// at least one character. The out-values are written only when it returns true.
bool ParseShotArgs(const TArray<FString>& Args, double& OutSeconds, FString& OutName);

// The absolute path of the picture: <project Saved dir>/Shots/<Name>.png.
FString MakeShotPath(const FString& Name);
