#pragma once

// The file manager: what the game and the engine do to files. Paths are UTF-8 with "/" (or "\")
// separators, absolute or relative to the working directory.

#include "Containers/Array.h"
#include "Containers/String.h"
#include "CoreTypes.h"

class IFileManager
{
public:
    static IFileManager& Get();

    // Size in bytes of a regular file; -1 when it is missing or not a regular file.
    int64 FileSize(const TCHAR* Filename) const;
    // Deletes a regular file. True when it is gone afterwards; with RequireExists a missing file is a
    // failure. EvenReadOnly removes a read-only file too; Quiet logs nothing on failure.
    bool Delete(const TCHAR* Filename, bool RequireExists = false, bool EvenReadOnly = false, bool Quiet = false) const;
    // Makes the directory (with every missing parent when Tree). True when it exists afterwards.
    bool MakeDirectory(const TCHAR* Path, bool Tree = false) const;
    bool DirectoryExists(const TCHAR* Path) const;
    // Renames Source to Dest, replacing Dest when bReplace; used to publish a file written elsewhere.
    bool Move(const TCHAR* Dest, const TCHAR* Source, bool bReplace = true) const;
    // The names (without directory) of the regular files in Directory whose names end in Extension
    // (".png"; empty for all), sorted.
    void FindFiles(TArray<FString>& OutNames, const TCHAR* Directory, const TCHAR* Extension) const;
};

struct FFileHelper
{
    // Whole regular files as text (UTF-8, a leading byte order mark dropped) or bytes; false on failure,
    // with OutReason the system's reason as it words it ("No such file or directory", "Permission
    // denied", "Is a directory"; "not a regular file" for a pipe or a device, which is never read).
    static bool LoadFileToString(FString& OutText, const TCHAR* Filename);
    static bool LoadFileToString(FString& OutText, const TCHAR* Filename, FString& OutReason);
    static bool LoadFileToArray(TArray<uint8>& OutBytes, const TCHAR* Filename);
    static bool LoadFileToArray(TArray<uint8>& OutBytes, const TCHAR* Filename, FString& OutReason);
    // Lines without their line ends ("\n" or "\r\n").
    static bool LoadFileToStringArray(TArray<FString>& OutLines, const TCHAR* Filename);
    static bool LoadFileToStringArray(TArray<FString>& OutLines, const TCHAR* Filename, FString& OutReason);
    // Writes the whole file through a temporary file in the same directory that is then renamed over
    // it, so readers never see half a file; makes the directory when missing.
    static bool SaveStringToFile(const FString& Text, const TCHAR* Filename);
};
