#pragma once

#include "CoreMinimal.h"

// The lines of a text file (without their line ends, "\n" or "\r\n"; a UTF-8 byte order mark at the
// start dropped). False when it cannot be read or is no regular file.
bool ReadTextFileLines(const FString& Path, TArray<FString>& OutLines);

// The words of one line of a word file (level, material). False for a blank line or a "#" comment.
bool SplitLineWords(const FString& Line, TArray<FString>& OutWords);

// A finite number that is the whole word ("0.5x" and "nan" are refused, and so is a number beyond the
// range of the type, "1e39" as a float).
bool ParseWholeNumber(const FString& Word, float& OutValue);
bool ParseWholeNumber(const FString& Word, double& OutValue);
// A whole number with an optional sign that fits the type ("12.5" and "99999999999" are refused).
bool ParseWholeNumber(const FString& Word, int32& OutValue);

// A word or line as a message shows it: a NUL as \0 and any other byte that is not printable text
// (control bytes, broken UTF-8) as \xNN; cut once 64 bytes are shown, and then its size follows
// ("abc... (10485760 bytes)"). QuoteForMessage puts it in double quotes ("\"abc...\" (10485760 bytes)").
FString ShowForMessage(const FString& Text);
FString QuoteForMessage(const FString& Text);
// True when the text holds a NUL byte (which no word of a text file may hold).
bool HasNulByte(const FString& Text);
// "<word> holds a NUL byte" for the first word that holds one; empty when none does.
FString DescribeNulByteWord(const TArray<FString>& Words);
