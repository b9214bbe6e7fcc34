#pragma once

#include "CoreMinimal.h"

// The lines of a text file (without line ends; a "\r" before "\n" dropped). False when it cannot be read.
bool ReadTextFileLines(const FString& Path, TArray<FString>& OutLines);
