#pragma once

#include "CoreMinimal.h"
#include "Misc/MessageText.h"

// The lines of a text file (without their line ends, "\n" or "\r\n"; a UTF-8 byte order mark at the
// start dropped). False when it cannot be read or is no regular file, with the system's reason.
bool ReadTextFileLines(const FString& Path, TArray<FString>& OutLines);
bool ReadTextFileLines(const FString& Path, TArray<FString>& OutLines, FString& OutReason);

// The words of one line of a word file (level, material). False for a blank line or a "#" comment.
bool SplitLineWords(const FString& Line, TArray<FString>& OutWords);

// Whether the whole word is written as one decimal number, whatever its size:
// sign? (digits ("." digits?)? | "." digits) (("e" | "E") sign? digits)?
bool IsDecimalNumber(const FString& Word);
// A finite number that is the whole word ("0.5x", "1-2" and "nan" are refused, and so is a number beyond the
// range of the type, "1e39" as a float).
bool ParseWholeNumber(const FString& Word, float& OutValue);
bool ParseWholeNumber(const FString& Word, double& OutValue);
// A whole number with an optional sign that fits the type ("12.5" and "99999999999" are refused).
bool ParseWholeNumber(const FString& Word, int32& OutValue);

// "<word> holds a NUL byte" for the first word that holds one; empty when none does.
FString DescribeNulByteWord(const TArray<FString>& Words);
