#pragma once

// Outside text (a word of a file, an argument, a console line) as a message may show it: readable and
// short, whatever bytes it holds.

#include "Containers/String.h"
#include "CoreTypes.h"

// How much of a word, a value or a command a message shows.
constexpr int32 MaxShownBytes = 64;
// How much of a path a message shows: more than of a word, since a project's paths often pass 64
// bytes, yet far less than a path of 131 KB that names nothing (no path the system opens passes 4096).
constexpr int32 MaxShownPathBytes = 1024;
// How much of a console line the log echoes as run ("Command: ..."): all of any line typed or scripted
// by hand.
constexpr int32 MaxShownCommandBytes = 1024;

// A word or line as a message shows it: a NUL as \0 and any other byte that is not printable text
// (control bytes, broken UTF-8) as \xNN; cut once MaxBytes bytes are shown, and then its size follows
// ("abc... (10485760 bytes)"). QuoteForMessage puts it in double quotes ("\"abc...\" (10485760 bytes)").
FString ShowForMessage(const FString& Text, int32 MaxBytes = MaxShownBytes);
FString QuoteForMessage(const FString& Text, int32 MaxBytes = MaxShownBytes);
// A path as a message shows it: ShowForMessage with MaxShownPathBytes.
FString ShowPathForMessage(const FString& Path);
// True when the text holds a NUL byte (which no word of a text file may hold).
bool HasNulByte(const FString& Text);
