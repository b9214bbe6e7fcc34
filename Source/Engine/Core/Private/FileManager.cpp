/*
 * Implements the engine's file operations on std::filesystem and streams, using the error_code
 * overloads so that disk errors come back as return values. The loaders all read through
 * ReadBytes; the text loader then strips a byte order mark, and the line loader splits that
 * result. Saving goes through WriteBytesAtomically, which fills a temporary file beside the target
 * and renames it into place.
 */
#include "HAL/FileManager.h"

#include "Logging/LogMacros.h"

#include "FilesystemPath.h"

#include <filesystem>
#include <fstream>
#include <system_error>

DEFINE_LOG_CATEGORY_STATIC(LogFileManager, Log, All);

namespace
{
std::filesystem::path ToPath(const TCHAR* Text)
{
    return ToFilesystemPath(FString(Text));
}

bool ReadBytes(const TCHAR* Filename, std::string& OutBytes)
{
    // A folder opens as a stream too, and reading it through a stream buffer iterator throws: only
    // regular files are read, in blocks whose errors set the stream's state.
    std::error_code Error;
    const std::filesystem::path Path = ToPath(Filename);
    if (!std::filesystem::is_regular_file(Path, Error))
    {
        return false;
    }
    std::ifstream File(Path, std::ios::binary);
    if (!File)
    {
        return false;
    }
    OutBytes.clear();
    char Block[65536];
    // A short last block makes read fail although bytes arrived, so gcount decides: 70000 bytes
    // come as 65536 and then 4464, and the next read gets 0 and ends the loop.
    while (File.read(Block, sizeof Block) || File.gcount() > 0)
    {
        OutBytes.append(Block, static_cast<size_t>(File.gcount()));
    }
    // Reaching the end of the file sets the fail and end bits, which is normal here; badbit alone
    // marks a real read error.
    return !File.bad();
}

bool WriteBytesAtomically(const char* Data, size_t Size, const TCHAR* Filename)
{
    const std::filesystem::path Target = ToPath(Filename);
    std::error_code Error;
    if (Target.has_parent_path())
    {
        // The error is not examined here: if the folder could not be made, opening the temporary
        // file below fails.
        std::filesystem::create_directories(Target.parent_path(), Error);
    }
    std::filesystem::path Temporary = Target;
    Temporary += ".tmp";
    {
        // The enclosing block ends the stream's life before the rename, so buffered bytes are
        // flushed and Windows finds no open handle on the file.
        std::ofstream File(Temporary, std::ios::binary | std::ios::trunc);
        if (!File)
        {
            return false;
        }
        File.write(Data, static_cast<std::streamsize>(Size));
        if (!File)
        {
            File.close();
            std::filesystem::remove(Temporary, Error);
            return false;
        }
    }
    std::filesystem::rename(Temporary, Target, Error);
    if (Error)
    {
        std::filesystem::remove(Temporary, Error);
        return false;
    }
    return true;
}
} // namespace

IFileManager& IFileManager::Get()
{
    static IFileManager Manager;
    return Manager;
}

// Gives -1 for a missing file, a folder or an error, so 0 means a file that exists and is empty.
int64 IFileManager::FileSize(const TCHAR* Filename) const
{
    std::error_code Error;
    const std::filesystem::path Path = ToPath(Filename);
    if (!std::filesystem::is_regular_file(Path, Error))
    {
        return -1;
    }
    const auto Size = std::filesystem::file_size(Path, Error);
    return Error ? -1 : static_cast<int64>(Size);
}

bool IFileManager::Delete(const TCHAR* Filename, bool RequireExists, bool EvenReadOnly, bool Quiet) const
{
    std::error_code Error;
    const std::filesystem::path Path = ToPath(Filename);
    // This looks at a link itself and not at what it points to: a link to a folder is not a
    // directory here, a dangling link still exists, and remove takes away the link alone.
    const std::filesystem::file_status Status = std::filesystem::symlink_status(Path, Error);
    if (!std::filesystem::exists(Status))
    {
        return !RequireExists;
    }
    if (std::filesystem::is_directory(Status))
    {
        if (!Quiet)
        {
            UE_LOG(LogFileManager, Warning, TEXT("Not deleting %s: it is a directory"), Filename);
        }
        return false;
    }
    const bool bReadOnly = (Status.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none;
    if (bReadOnly)
    {
        if (!EvenReadOnly)
        {
            if (!Quiet)
            {
                UE_LOG(LogFileManager, Warning, TEXT("Not deleting %s: it is read-only"), Filename);
            }
            return false;
        }
        // Windows refuses to delete a read-only file; POSIX does not care, but the change is harmless.
        std::filesystem::permissions(Path, std::filesystem::perms::owner_write, std::filesystem::perm_options::add,
                                     Error);
    }
    // remove returns false without setting an error when the file vanished in the meantime, so
    // both results are tested.
    if (!std::filesystem::remove(Path, Error) || Error)
    {
        if (!Quiet)
        {
            UE_LOG(LogFileManager, Warning, TEXT("Could not delete %s: %s"), Filename, Error.message().c_str());
        }
        return false;
    }
    return true;
}

bool IFileManager::MakeDirectory(const TCHAR* Path, bool Tree) const
{
    std::error_code Error;
    const std::filesystem::path Directory = ToPath(Path);
    if (std::filesystem::is_directory(Directory, Error))
    {
        return true;
    }
    if (Tree)
    {
        std::filesystem::create_directories(Directory, Error);
    }
    else
    {
        // Creates the last part of the path alone, so without Tree a missing parent folder ends in
        // false.
        std::filesystem::create_directory(Directory, Error);
    }
    // Looking at the disk again, instead of at Error, counts a folder that another process made in
    // the meantime as success.
    return std::filesystem::is_directory(Directory, Error);
}

bool IFileManager::DirectoryExists(const TCHAR* Path) const
{
    std::error_code Error;
    return std::filesystem::is_directory(ToPath(Path), Error);
}

bool IFileManager::Move(const TCHAR* Dest, const TCHAR* Source, bool bReplace) const
{
    std::error_code Error;
    const std::filesystem::path To = ToPath(Dest);
    if (!bReplace && std::filesystem::exists(To, Error))
    {
        return false;
    }
    // rename replaces an existing file, so bReplace = false depends on the check above coming
    // first.
    std::filesystem::rename(ToPath(Source), To, Error);
    return !Error;
}

void IFileManager::FindFiles(TArray<FString>& OutNames, const TCHAR* Directory, const TCHAR* Extension) const
{
    OutNames.Reset();
    std::error_code Error;
    const FString Wanted(Extension);
    // A missing folder sets Error instead of throwing, and the caller gets an empty list.
    for (std::filesystem::directory_iterator It(ToPath(Directory), Error), End; !Error && It != End;
         It.increment(Error))
    {
        if (!It->is_regular_file(Error))
        {
            continue;
        }
        const FString Text = FromFilesystemPath(It->path().filename());
        // The filter is a plain suffix of the name and not a parsed extension, so ".tar.gz" works
        // too; an empty one accepts each regular file.
        if (Wanted.IsEmpty() || Text.EndsWith(Wanted))
        {
            OutNames.Add(Text);
        }
    }
    // Directory iteration has no specified order; sorting makes the result repeatable.
    OutNames.Sort([](const FString& A, const FString& B) { return A.Compare(B) < 0; });
}

// OutText is assigned only after the whole file has been read, so a failed load leaves the
// caller's text as it was.
bool FFileHelper::LoadFileToString(FString& OutText, const TCHAR* Filename)
{
    std::string Bytes;
    if (!ReadBytes(Filename, Bytes))
    {
        return false;
    }
    if (Bytes.starts_with("\xEF\xBB\xBF"))
    {
        Bytes.erase(0, 3);
    }
    OutText = FString(std::move(Bytes));
    return true;
}

bool FFileHelper::LoadFileToArray(TArray<uint8>& OutBytes, const TCHAR* Filename)
{
    std::string Bytes;
    if (!ReadBytes(Filename, Bytes))
    {
        return false;
    }
    OutBytes.Reset(static_cast<int32>(Bytes.size()));
    OutBytes.Append(reinterpret_cast<const uint8*>(Bytes.data()), static_cast<int32>(Bytes.size()));
    return true;
}

bool FFileHelper::LoadFileToStringArray(TArray<FString>& OutLines, const TCHAR* Filename)
{
    FString Text;
    if (!LoadFileToString(Text, Filename))
    {
        return false;
    }
    // Blank lines are kept: "a\r\n\r\nb\n" splits into "a", "", "b" and "", of which just the
    // final empty one is removed below.
    Text.Replace(TEXT("\r\n"), TEXT("\n")).ParseIntoArray(OutLines, TEXT("\n"), false);
    if (!OutLines.IsEmpty() && OutLines.Last().IsEmpty())
    {
        OutLines.Pop(); // the line end of the last line starts no further line
    }
    return true;
}

bool FFileHelper::SaveStringToFile(const FString& Text, const TCHAR* Filename)
{
    // The text is written as it stands: no byte order mark is added, and the binary stream keeps
    // "\n" from becoming "\r\n" on Windows.
    return WriteBytesAtomically(*Text, static_cast<size_t>(Text.Len()), Filename);
}
