#pragma once

#include "CoreMinimal.h"

// The lines of a text file (without line ends; a "\r" before "\n" dropped). False when it cannot be read.
bool ReadTextFileLines(const FString& Path, TArray<FString>& OutLines);

// The words of one line of a word file (level, material). False for a blank line or a "#" comment.
bool SplitLineWords(const FString& Line, TArray<FString>& OutWords);

// A finite number that is the whole word ("0.5x" and "nan" are refused).
bool ParseWholeNumber(const FString& Word, float& OutValue);
bool ParseWholeNumber(const FString& Word, double& OutValue);
