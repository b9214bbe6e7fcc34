#pragma once

// Configuration files in the ini manner: "[Section]" lines, then "Key=Value" lines; ";" and "#" start
// comment lines. Keys and sections compare without regard to letter case; a key given twice keeps the
// last value. A line the reader cannot take (no "=", no key, a NUL byte, a section header without its
// "]") is reported with its file and line and left out; the keys under a bad section header are left
// out up to the next good one.

#include "CoreMinimal.h"

class FConfigFile
{
public:
    // False when the file cannot be read (the file stays empty), with the system's reason in OutReason.
    // Each line it cannot take is logged as a warning "<Path>:<line>: ...", the first 20 of them and then
    // their count.
    bool Read(const FString& Path);
    bool Read(const FString& Path, FString& OutReason);
    // Takes the lines; returns a message "<SourceName>:<line>: ..." for each line it cannot take.
    TArray<FString> ParseLines(const TArray<FString>& Lines, const FString& SourceName);

    bool GetString(const TCHAR* Section, const TCHAR* Key, FString& OutValue) const;
    // Where the value of the key was read, "<SourceName>:<line>" (for messages); empty when absent.
    FString GetLocation(const TCHAR* Section, const TCHAR* Key) const;

private:
    struct FEntry
    {
        FString Section;
        FString Key;
        FString Value;
        int32 Line = 0;
    };
    const FEntry* FindEntry(const TCHAR* Section, const TCHAR* Key) const;

    FString SourceName;
    TArray<FEntry> Entries;
};
