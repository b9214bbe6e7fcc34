#pragma once

// Outside text (a word of a file, an argument, a console line) as a message may show it: readable and
// short, whatever bytes it holds.

#include "Containers/String.h"
#include "CoreTypes.h"

// A word or line as a message shows it: a NUL as \0 and any other byte that is not printable text
// (control bytes, broken UTF-8) as \xNN; cut once 64 bytes are shown, and then its size follows
// ("abc... (10485760 bytes)"). QuoteForMessage puts it in double quotes ("\"abc...\" (10485760 bytes)").
FString ShowForMessage(const FString& Text);
FString QuoteForMessage(const FString& Text);
// True when the text holds a NUL byte (which no word of a text file may hold).
bool HasNulByte(const FString& Text);
