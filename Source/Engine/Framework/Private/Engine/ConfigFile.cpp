/*
 * Reads an ini-style file into a flat list of entries, each with its section, key, value and line
 * number, and looks values up in that list. Lines that cannot be read are left out and reported,
 * but do not make the read fail; only an unreadable file does. Lookups ignore case and search from
 * the end, so the last of several equal keys wins.
 */
#include "Misc/ConfigFile.h"

#include "Assets/TextFile.h"

DEFINE_LOG_CATEGORY_STATIC(LogConfig, Log, All);

namespace
{
constexpr int32 MaxLoggedProblems = 20;
}

bool FConfigFile::Read(const FString& Path)
{
    FString Reason;
    return Read(Path, Reason);
}

bool FConfigFile::Read(const FString& Path, FString& OutReason)
{
    TArray<FString> Lines;
    // The old entries go before the file is opened, so a failed read leaves no values from an
    // earlier file.
    Entries.Reset();
    SourceName = Path;
    if (!ReadTextFileLines(Path, Lines, OutReason))
    {
        return false;
    }
    const TArray<FString> Problems = ParseLines(Lines, Path);
    // With 25 problems, the first 20 are logged and one more line tells of the other 5.
    for (int32 Index = 0; Index < Problems.Num() && Index < MaxLoggedProblems; ++Index)
    {
        UE_LOG(LogConfig, Warning, TEXT("%s"), *Problems[Index]);
    }
    if (Problems.Num() > MaxLoggedProblems)
    {
        UE_LOG(LogConfig, Warning, TEXT("%s: %d more lines that cannot be read"), *Path,
               Problems.Num() - MaxLoggedProblems);
    }
    return true;
}

// Adds to the entries already there; Read empties them first.
TArray<FString> FConfigFile::ParseLines(const TArray<FString>& Lines, const FString& InSourceName)
{
    SourceName = InSourceName;
    TArray<FString> Problems;
    FString Section;
    // Starts true, so keys above the first header are kept, under an empty section name.
    bool bSectionTaken = true;
    for (int32 Index = 0; Index < Lines.Num(); ++Index)
    {
        const int32 LineNumber = Index + 1;
        auto Report = [&](const FString& What) {
            Problems.Add(FString::Printf(TEXT("%s:%d: %s"), *SourceName, LineNumber, *What));
        };
        const FString Line = Lines[Index].TrimStartAndEnd();
        if (Line.IsEmpty() || Line.StartsWith(TEXT(";")) || Line.StartsWith(TEXT("#")))
        {
            continue;
        }
        // Comments have been skipped by now, so a NUL byte in one is not reported.
        if (HasNulByte(Line))
        {
            Report(FString::Printf(TEXT("%s holds a NUL byte; the line is left out"), *QuoteForMessage(Line)));
            continue;
        }
        if (Line.StartsWith(TEXT("[")))
        {
            // "[ Maps ]" gives "Maps". "[Maps" and "[]" both give an empty name, which marks the
            // header as bad.
            const FString Name = Line.EndsWith(TEXT("]")) ? Line.Mid(1, Line.Len() - 2).TrimStartAndEnd() : FString();
            bSectionTaken = !Name.IsEmpty();
            if (!bSectionTaken)
            {
                Report(FString::Printf(
                    TEXT("%s is no section header \"[<Name>]\"; the keys up to the next section are left out"),
                    *QuoteForMessage(Line)));
            }
            Section = Name;
            continue;
        }
        FString Key;
        FString Value;
        // The split is at the first "=", so "A=B=C" is key "A" with value "B=C".
        if (!Line.Split(TEXT("="), &Key, &Value))
        {
            Report(FString::Printf(TEXT("%s is neither a [Section] nor a Key=Value line; it is left out"),
                                   *QuoteForMessage(Line)));
            continue;
        }
        Key = Key.TrimStartAndEnd();
        if (Key.IsEmpty())
        {
            Report(FString::Printf(TEXT("%s has no key before \"=\"; it is left out"), *QuoteForMessage(Line)));
            continue;
        }
        // Keys under a bad header are dropped without a message of their own, since the header's
        // message covers them.
        if (bSectionTaken)
        {
            Entries.Add({Section, Key, Value.TrimStartAndEnd(), LineNumber});
        }
    }
    return Problems;
}

// The pointer leads into Entries, so it is good only until the entries next change.
const FConfigFile::FEntry* FConfigFile::FindEntry(const TCHAR* Section, const TCHAR* Key) const
{
    for (int32 Index = Entries.Num() - 1; Index >= 0; --Index)
    {
        const FEntry& Entry = Entries[Index];
        if (Entry.Section.Equals(Section, ESearchCase::IgnoreCase) && Entry.Key.Equals(Key, ESearchCase::IgnoreCase))
        {
            return &Entry;
        }
    }
    return nullptr;
}

bool FConfigFile::GetString(const TCHAR* Section, const TCHAR* Key, FString& OutValue) const
{
    const FEntry* Entry = FindEntry(Section, Key);
    if (Entry)
    {
        // A key with an empty value is still found and sets OutValue to empty; without an entry
        // OutValue keeps what the caller put there.
        OutValue = Entry->Value;
    }
    return Entry != nullptr;
}

FString FConfigFile::GetLocation(const TCHAR* Section, const TCHAR* Key) const
{
    const FEntry* Entry = FindEntry(Section, Key);
    return Entry ? FString::Printf(TEXT("%s:%d"), *SourceName, Entry->Line) : FString();
}
