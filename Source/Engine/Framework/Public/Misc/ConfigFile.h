#pragma once

// Configuration files in the ini manner: "[Section]" lines, then "Key=Value" lines; ";" and "#" start
// comment lines. Keys and sections compare without regard to letter case; a key given twice keeps the
// last value.

#include "CoreMinimal.h"

class FConfigFile
{
public:
    // False when the file cannot be read (the file stays empty).
    bool Read(const FString& Path);
    void ParseLines(const TArray<FString>& Lines);

    bool GetString(const TCHAR* Section, const TCHAR* Key, FString& OutValue) const;

private:
    struct FEntry
    {
        FString Section;
        FString Key;
        FString Value;
    };
    TArray<FEntry> Entries;
};
