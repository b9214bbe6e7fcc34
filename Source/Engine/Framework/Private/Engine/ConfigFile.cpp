#include "Misc/ConfigFile.h"

#include "Assets/TextFile.h"

bool FConfigFile::Read(const FString& Path)
{
    TArray<FString> Lines;
    Entries.Reset();
    if (!ReadTextFileLines(Path, Lines))
    {
        return false;
    }
    ParseLines(Lines);
    return true;
}

void FConfigFile::ParseLines(const TArray<FString>& Lines)
{
    FString Section;
    for (const FString& RawLine : Lines)
    {
        const FString Line = RawLine.TrimStartAndEnd();
        if (Line.IsEmpty() || Line.StartsWith(TEXT(";")) || Line.StartsWith(TEXT("#")))
        {
            continue;
        }
        if (Line.StartsWith(TEXT("[")) && Line.EndsWith(TEXT("]")))
        {
            Section = Line.Mid(1, Line.Len() - 2).TrimStartAndEnd();
            continue;
        }
        FString Key;
        FString Value;
        if (Line.Split(TEXT("="), &Key, &Value))
        {
            Entries.Add({Section, Key.TrimStartAndEnd(), Value.TrimStartAndEnd()});
        }
    }
}

bool FConfigFile::GetString(const TCHAR* Section, const TCHAR* Key, FString& OutValue) const
{
    for (int32 Index = Entries.Num() - 1; Index >= 0; --Index)
    {
        const FEntry& Entry = Entries[Index];
        if (Entry.Section.Equals(Section, ESearchCase::IgnoreCase) && Entry.Key.Equals(Key, ESearchCase::IgnoreCase))
        {
            OutValue = Entry.Value;
            return true;
        }
    }
    return false;
}
