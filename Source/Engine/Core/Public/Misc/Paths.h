#pragma once

// Paths of the project and path text rules. Paths use "/" separators; directories end in "/".
//
// The project directory holds Config/, Content/ and Saved/. It is, in this order:
//  1. the directory given with SetProjectDir (the program passes -ProjectDir=<dir> there; a relative
//     directory is taken from the working directory at start-up; the program refuses an empty value
//     or one that names no existing directory before it writes anything);
//  2. otherwise the nearest directory at or above the executable's directory that holds a "Config"
//     directory (the executable is built into build/bin/, so this finds the repository root);
//  3. otherwise the working directory, with a warning naming it (its Saved/ gets the log).
// It is settled on first use and then fixed for the process.

#include "Containers/String.h"
#include "CoreTypes.h"

struct FPaths
{
    static FString ProjectDir();
    static FString ProjectConfigDir() { return ProjectDir() + TEXT("Config/"); }
    static FString ProjectContentDir() { return ProjectDir() + TEXT("Content/"); }
    static FString ProjectSavedDir() { return ProjectDir() + TEXT("Saved/"); }
    static FString ProjectLogDir() { return ProjectSavedDir() + TEXT("Logs/"); }
    // The executable's directory.
    static FString BaseDir();

    // Fixes the project directory (made absolute against the working directory, ending in "/").
    static void SetProjectDir(const FString& Directory);
    // The nearest directory at or above StartDir that holds a "Config" directory; empty when none.
    static FString FindProjectDirAbove(const FString& StartDir);

    // Joins with a "/" between two parts unless the left one ends in "/" or "\" or the right one
    // begins with "/"; empty parts add nothing.
    template <typename... PartTypes> static FString Combine(const FString& First, const PartTypes&... Parts)
    {
        FString Result = First;
        ((Result = Result / FString(Parts)), ...);
        return Result;
    }

    // Relative unless it starts with "/" or "\" or a drive ("C:").
    static bool IsRelative(const FString& Path);
    // Absolute, from the executable's directory when relative (whatever the working directory), with
    // "\" made "/" and "." and ".." collapsed.
    static FString ConvertRelativePathToFull(const FString& Path);
    static FString ConvertRelativePathToFull(const FString& BasePath, const FString& Path);
    // Removes "./" and "dir/.." pairs; false when ".." would climb above the start of the path.
    static bool CollapseRelativeDirectories(FString& InPath);
    static void NormalizeFilename(FString& InPath);
    // Without a trailing "/" (except for a root).
    static void NormalizeDirectoryName(FString& InPath);

    // "a/b/c.txt": GetPath "a/b", GetCleanFilename "c.txt", GetBaseFilename "c", GetExtension "txt".
    static FString GetPath(const FString& InPath);
    static FString GetCleanFilename(const FString& InPath);
    static FString GetBaseFilename(const FString& InPath, bool bRemovePath = true);
    static FString GetExtension(const FString& InPath, bool bIncludeDot = false);

    static bool FileExists(const FString& InPath);
    static bool DirectoryExists(const FString& InPath);
};
