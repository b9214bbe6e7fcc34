/*
 * Finds and remembers the project directory, and edits path strings whose separators are forward
 * slashes. The directory is either set explicitly or found on first use by climbing from the
 * executable's directory to one that holds Config, with the current directory as the last resort.
 * Most of the path functions work on text alone; only the existence checks and the project search
 * ask the filesystem. Backslashes must be converted before a path is split or its root measured,
 * which is why callers normalise first.
 */
#include "Misc/Paths.h"

#include "HAL/PlatformProcess.h"
#include "Logging/LogMacros.h"
#include "Misc/MessageText.h"

#include "FilesystemPath.h"

#include <filesystem>
#include <mutex>
#include <system_error>

DEFINE_LOG_CATEGORY_STATIC(LogPaths, Log, All);

namespace
{
struct FProjectDirState
{
    // Guards Directory, which is empty until a directory has been set or found.
    std::mutex Lock;
    FString Directory;
};

FProjectDirState& ProjectDirState()
{
    // Allocated once and never deleted, so code that runs during static destruction can still use
    // the lock and the string.
    static FProjectDirState* State = new FProjectDirState;
    return *State;
}

FString WithTrailingSlash(FString Path)
{
    if (!Path.EndsWith(TEXT("/")))
    {
        Path += '/';
    }
    return Path;
}

bool IsDirectory(const FString& Path)
{
    std::error_code Error;
    // With the error_code overload a missing or unreadable path gives false instead of throwing.
    return std::filesystem::is_directory(ToFilesystemPath(Path), Error);
}

// The length of the root of an absolute path: "/" is 1, "C:/" is 3, 0 for a relative path.
int32 RootLength(const FString& Path)
{
    if (Path.Len() >= 2 && FChar::IsAlpha(Path[0]) && Path[1] == ':')
    {
        return Path.Len() >= 3 && Path[2] == '/' ? 3 : 2;
    }
    return Path.StartsWith(TEXT("/")) ? 1 : 0;
}
} // namespace

FString FPaths::ProjectDir()
{
    FProjectDirState& State = ProjectDirState();
    bool bFellBack = false;
    FString Directory;
    {
        std::lock_guard Guard(State.Lock);
        // The search runs once: its result, even the fallback, is stored, so later calls skip both
        // the search and the warning.
        if (State.Directory.IsEmpty())
        {
            const FString Found = FindProjectDirAbove(BaseDir());
            bFellBack = Found.IsEmpty();
            State.Directory = bFellBack ? FPlatformProcess::GetCurrentWorkingDirectory() : Found;
        }
        // Copied while the lock is held, because SetProjectDir may replace the string from another
        // thread.
        Directory = State.Directory;
    }
    // Said once, outside the lock: a run started from anywhere would otherwise put its Saved/ (and its
    // log) wherever it was started, with no word of it.
    if (bFellBack)
    {
        UE_LOG(LogPaths, Warning,
               TEXT("No directory at or above the executable's (%s) holds Config/: the project directory is the "
                    "current directory %s, and the log goes to its Saved/Logs/ (give -ProjectDir=<dir> to choose)"),
               *ShowPathForMessage(BaseDir()), *ShowPathForMessage(Directory));
    }
    return Directory;
}

FString FPaths::BaseDir()
{
    return FString(FPlatformProcess::BaseDir());
}

void FPaths::SetProjectDir(const FString& Directory)
{
    FString Full = Directory;
    NormalizeFilename(Full);
    if (IsRelative(Full))
    {
        // A relative directory is taken from the current directory, as a user typing it would
        // expect, while ConvertRelativePathToFull starts from the executable's directory.
        Full = FPlatformProcess::GetCurrentWorkingDirectory() / Full;
    }
    CollapseRelativeDirectories(Full);
    FProjectDirState& State = ProjectDirState();
    std::lock_guard Guard(State.Lock);
    State.Directory = WithTrailingSlash(Full);
}

// Tests StartDir itself, then each parent up to the root. From /opt/game/bin it looks for Config
// in /opt/game/bin, /opt/game, /opt and /. The result ends in a slash, or is empty when nothing
// was found.
FString FPaths::FindProjectDirAbove(const FString& StartDir)
{
    FString Dir = StartDir;
    NormalizeFilename(Dir);
    CollapseRelativeDirectories(Dir);
    NormalizeDirectoryName(Dir);
    while (!Dir.IsEmpty())
    {
        if (IsDirectory(Dir / TEXT("Config")))
        {
            return WithTrailingSlash(Dir);
        }
        int32 Slash = INDEX_NONE;
        // Stops at a root, which has no parent, and at a relative path that has run out of
        // slashes.
        if (!Dir.FindLastChar('/', Slash) || Slash + 1 >= Dir.Len() || Dir.Len() <= RootLength(Dir))
        {
            break;
        }
        // Cutting at the slash would damage a root: C:/a has its slash at 2, inside the root of
        // length 3, so it becomes C:/ and not C:.
        Dir = Slash < RootLength(Dir) ? Dir.Left(RootLength(Dir)) : Dir.Left(Slash);
    }
    return FString();
}

bool FPaths::IsRelative(const FString& Path)
{
    if (Path.StartsWith(TEXT("/")) || Path.StartsWith(TEXT("\\")))
    {
        return false;
    }
    // Any drive prefix counts as absolute, even C:name without a slash, in line with RootLength.
    return !(Path.Len() >= 2 && FChar::IsAlpha(Path[0]) && Path[1] == ':');
}

FString FPaths::ConvertRelativePathToFull(const FString& Path)
{
    return ConvertRelativePathToFull(BaseDir(), Path);
}

FString FPaths::ConvertRelativePathToFull(const FString& BasePath, const FString& Path)
{
    FString Full = Path;
    NormalizeFilename(Full);
    if (IsRelative(Full))
    {
        FString Base = BasePath;
        NormalizeFilename(Base);
        Full = Base / Full;
    }
    CollapseRelativeDirectories(Full);
    return Full;
}

// Resolves . and .. by text alone, without following symbolic links: /a/./b/../c/ becomes /a/c/.
// Returns false when a .. had nothing to cancel, yet InPath is rewritten in that case too: ../x
// stays as it is, and /../x becomes /x.
bool FPaths::CollapseRelativeDirectories(FString& InPath)
{
    const int32 Root = RootLength(InPath);
    TArray<FString> Parts;
    InPath.Mid(Root).ParseIntoArray(Parts, TEXT("/"), false);
    const bool bTrailingSlash = InPath.Len() > Root && InPath.EndsWith(TEXT("/"));
    TArray<FString> Kept;
    bool bClimbedOut = false;
    for (int32 Index = 0; Index < Parts.Num(); ++Index)
    {
        const FString& Part = Parts[Index];
        const bool bLast = Index + 1 == Parts.Num();
        if (Part.Equals(TEXT(".")) || (Part.IsEmpty() && !bLast))
        {
            continue;
        }
        if (Part.Equals(TEXT("..")))
        {
            // A kept .. can't be cancelled by another one, so ../../x keeps both.
            if (!Kept.IsEmpty() && !Kept.Last().Equals(TEXT("..")))
            {
                Kept.Pop();
                continue;
            }
            bClimbedOut = true;
            if (Root > 0)
            {
                continue; // nothing lies above a root
            }
        }
        if (!Part.IsEmpty())
        {
            Kept.Add(Part);
        }
    }
    FString Result = InPath.Left(Root) + FString::Join(Kept, TEXT("/"));
    // With nothing kept, a slash would turn a/../ into the root, or double the one that /a/../
    // already has.
    if (bTrailingSlash && !Kept.IsEmpty())
    {
        Result += '/';
    }
    InPath = Result;
    return !bClimbedOut;
}

void FPaths::NormalizeFilename(FString& InPath)
{
    InPath = InPath.Replace(TEXT("\\"), TEXT("/"), ESearchCase::CaseSensitive);
}

void FPaths::NormalizeDirectoryName(FString& InPath)
{
    NormalizeFilename(InPath);
    // The root keeps its slash, so / and C:/ are left alone while /a// becomes /a.
    while (InPath.Len() > RootLength(InPath) && InPath.EndsWith(TEXT("/")))
    {
        InPath = InPath.LeftChop(1);
    }
}

FString FPaths::GetPath(const FString& InPath)
{
    FString Path = InPath;
    NormalizeFilename(Path);
    int32 Slash = INDEX_NONE;
    // A name without a slash has no directory part and gives an empty string.
    return Path.FindLastChar('/', Slash) ? Path.Left(Slash) : FString();
}

FString FPaths::GetCleanFilename(const FString& InPath)
{
    FString Path = InPath;
    NormalizeFilename(Path);
    int32 Slash = INDEX_NONE;
    // A path that ends in a slash gives an empty name.
    return Path.FindLastChar('/', Slash) ? Path.Mid(Slash + 1) : Path;
}

FString FPaths::GetBaseFilename(const FString& InPath, bool bRemovePath)
{
    FString Name = bRemovePath ? GetCleanFilename(InPath) : InPath;
    int32 Dot = INDEX_NONE;
    int32 Slash = INDEX_NONE;
    Name.FindLastChar('/', Slash);
    // A dot before the last slash belongs to a directory, so with the path kept v1.2/data stays
    // whole. Only the last extension goes: a.tar.gz becomes a.tar.
    if (Name.FindLastChar('.', Dot) && Dot > Slash)
    {
        Name = Name.Left(Dot);
    }
    return Name;
}

FString FPaths::GetExtension(const FString& InPath, bool bIncludeDot)
{
    // Dropping the directories first keeps a dot in one of their names from being taken for an
    // extension.
    const FString Name = GetCleanFilename(InPath);
    int32 Dot = INDEX_NONE;
    if (!Name.FindLastChar('.', Dot))
    {
        return FString();
    }
    return Name.Mid(bIncludeDot ? Dot : Dot + 1);
}

bool FPaths::FileExists(const FString& InPath)
{
    std::error_code Error;
    // False for a directory as well as for a missing path or a failed query.
    return std::filesystem::is_regular_file(ToFilesystemPath(InPath), Error);
}

bool FPaths::DirectoryExists(const FString& InPath)
{
    return IsDirectory(InPath);
}
