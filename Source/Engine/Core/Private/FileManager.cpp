/*
 * Gives the engine its file operations on top of std::filesystem and the system's own read calls.
 * The FFileHelper loaders all end in ReadBytes, which takes in a whole file or gives a reason, and
 * they turn the bytes into a string, an array or lines; saving goes through WriteBytesAtomically.
 * The filesystem calls here take an std::error_code, so their failures become return values
 * instead of exceptions. Only Delete writes to the log, unless it is told to be quiet.
 */
#include "HAL/FileManager.h"

#include "Logging/LogMacros.h"

#include "FilesystemPath.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

DEFINE_LOG_CATEGORY_STATIC(LogFileManager, Log, All);

namespace
{
std::filesystem::path ToPath(const TCHAR* Text)
{
    return ToFilesystemPath(FString(Text));
}

// Why a file cannot be read, as the system words it.
FString SystemReason(int Code)
{
    // Code is an errno value; Windows error codes are worded through system_category in ReadBytes
    // instead.
    return FString(std::error_code(Code, std::generic_category()).message().c_str());
}

// A file that is no regular file and no folder (a pipe, a device) is refused: reading one could block or
// never end.
const TCHAR* const NotRegularFileReason = TEXT("not a regular file");

#if defined(_WIN32)

bool ReadBytes(const TCHAR* Filename, std::string& OutBytes, FString& OutReason)
{
    const std::filesystem::path Path = ToPath(Filename);
    std::error_code Error;
    // CreateFileW cannot open a folder with the flags used below and would report it as denied
    // access, so a folder is recognised first to give the fitting reason.
    if (std::filesystem::is_directory(Path, Error))
    {
        OutReason = SystemReason(EISDIR);
        return false;
    }
    // Sharing reading, writing and deleting lets a file be read while another handle that permits
    // reading has it open for writing.
    HANDLE File = CreateFileW(Path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (File == INVALID_HANDLE_VALUE)
    {
        OutReason = FString(std::system_category().message(static_cast<int>(GetLastError())).c_str());
        return false;
    }
    // bRead is both the loop's condition and the result: the end of the file leaves it true, an
    // error makes it false, and either way the handle is closed below.
    bool bRead = GetFileType(File) == FILE_TYPE_DISK;
    if (!bRead)
    {
        OutReason = NotRegularFileReason;
    }
    OutBytes.clear();
    char Block[65536];
    DWORD Count = 0;
    while (bRead)
    {
        if (!ReadFile(File, Block, sizeof Block, &Count, nullptr))
        {
            OutReason = FString(std::system_category().message(static_cast<int>(GetLastError())).c_str());
            bRead = false;
        }
        else if (Count == 0)
        {
            break;
        }
        else
        {
            OutBytes.append(Block, Count);
        }
    }
    CloseHandle(File);
    return bRead;
}

#else

bool ReadBytes(const TCHAR* Filename, std::string& OutBytes, FString& OutReason)
{
    // Opened without waiting (a pipe with no writer would hold the open), and what was opened is then
    // checked, so the file read is the file checked.
    const int Descriptor = open(ToPath(Filename).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (Descriptor < 0)
    {
        OutReason = SystemReason(errno);
        return false;
    }
    struct stat Status;
    bool bRead = fstat(Descriptor, &Status) == 0;
    if (!bRead)
    {
        OutReason = SystemReason(errno);
    }
    else if (!S_ISREG(Status.st_mode))
    {
        // POSIX opens a folder for reading without complaint, so it is sorted out here and gets
        // the system's own wording.
        OutReason = S_ISDIR(Status.st_mode) ? SystemReason(EISDIR) : FString(NotRegularFileReason);
        bRead = false;
    }
    // After a failed read this may hold part of the file. The loaders pass a local string and drop
    // it on failure, so their own output stays untouched.
    OutBytes.clear();
    char Block[65536];
    while (bRead)
    {
        const ssize_t Count = read(Descriptor, Block, sizeof Block);
        if (Count < 0 && errno == EINTR)
        {
            continue;
        }
        if (Count < 0)
        {
            OutReason = SystemReason(errno);
            bRead = false;
        }
        else if (Count == 0)
        {
            break;
        }
        else
        {
            OutBytes.append(Block, static_cast<size_t>(Count));
        }
    }
    // Reached on every path once the file is open; the checks above set bRead instead of
    // returning, so that the descriptor cannot leak.
    close(Descriptor);
    return bRead;
}

#endif

// Writes to a second file beside the target and then renames it over the target, so the old
// content stays in place until the rename. A failure after the second file was opened removes it
// again.
bool WriteBytesAtomically(const char* Data, size_t Size, const TCHAR* Filename)
{
    const std::filesystem::path Target = ToPath(Filename);
    std::error_code Error;
    if (Target.has_parent_path())
    {
        // The error is not examined: if the folder could not be made, opening the file in it fails
        // below and gives false.
        std::filesystem::create_directories(Target.parent_path(), Error);
    }
    std::filesystem::path Temporary = Target;
    // "Saves/a.txt" is written as "Saves/a.txt.tmp". The same folder means the same file system,
    // which a rename needs.
    Temporary += ".tmp";
    {
        // The enclosing block closes the stream before the rename, since Windows does not normally
        // rename a file that is still open.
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

// Gives -1 for what is missing or no regular file, and 0 only for an empty file.
int64 IFileManager::FileSize(const TCHAR* Filename) const
{
    std::error_code Error;
    const std::filesystem::path Path = ToPath(Filename);
    if (!std::filesystem::is_regular_file(Path, Error))
    {
        return -1;
    }
    const auto Size = std::filesystem::file_size(Path, Error);
    // The file may vanish between the two calls, so the second one is checked as well.
    return Error ? -1 : static_cast<int64>(Size);
}

bool IFileManager::Delete(const TCHAR* Filename, bool RequireExists, bool EvenReadOnly, bool Quiet) const
{
    std::error_code Error;
    const std::filesystem::path Path = ToPath(Filename);
    // Looks at a symbolic link itself, not at its target, so a link whose target is gone still
    // counts as existing and can be deleted.
    const std::filesystem::file_status Status = std::filesystem::symlink_status(Path, Error);
    if (!std::filesystem::exists(Status))
    {
        // A missing file already is the wanted state, so it counts as success unless the caller
        // insists on RequireExists.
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
    // Read-only means that the owner's write bit is off: mode 0444 gives true, 0644 gives false.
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
    // remove gives false without an error when the file vanished in the meantime, which counts as
    // a failure here. It sets Error anew, so a failed change of permissions alone does not fail
    // the call.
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
        // Makes the missing parents too; create_directory below fails when the parent is missing.
        std::filesystem::create_directories(Directory, Error);
    }
    else
    {
        std::filesystem::create_directory(Directory, Error);
    }
    // Asks for the outcome rather than the result of the call, which is also false when someone
    // else made the folder first.
    return std::filesystem::is_directory(Directory, Error);
}

bool IFileManager::DirectoryExists(const TCHAR* Path) const
{
    std::error_code Error;
    return std::filesystem::is_directory(ToPath(Path), Error);
}

// The destination comes first. With bReplace an existing file at Dest is replaced. A rename cannot
// cross file systems, so such a move gives false and leaves the source in place.
bool IFileManager::Move(const TCHAR* Dest, const TCHAR* Source, bool bReplace) const
{
    std::error_code Error;
    const std::filesystem::path To = ToPath(Dest);
    if (!bReplace && std::filesystem::exists(To, Error))
    {
        return false;
    }
    std::filesystem::rename(ToPath(Source), To, Error);
    return !Error;
}

// Lists bare file names of this one folder, without its subfolders. OutNames is emptied first, so
// a folder that cannot be opened gives an empty list.
void IFileManager::FindFiles(TArray<FString>& OutNames, const TCHAR* Directory, const TCHAR* Extension) const
{
    OutNames.Reset();
    std::error_code Error;
    const FString Wanted(Extension);
    // A failed step ends the loop and keeps the names found so far. An error from is_regular_file
    // only skips that entry, as increment sets Error anew.
    for (std::filesystem::directory_iterator It(ToPath(Directory), Error), End; !Error && It != End;
         It.increment(Error))
    {
        if (!It->is_regular_file(Error))
        {
            continue;
        }
        const FString Text = FromFilesystemPath(It->path().filename());
        // Extension is a plain suffix: "txt" would also match "notxt", while ".txt" would not.
        if (Wanted.IsEmpty() || Text.EndsWith(Wanted))
        {
            OutNames.Add(Text);
        }
    }
    // The system returns entries in no fixed order; sorting makes the result repeatable.
    OutNames.Sort([](const FString& A, const FString& B) { return A.Compare(B) < 0; });
}

bool FFileHelper::LoadFileToString(FString& OutText, const TCHAR* Filename)
{
    FString Reason;
    return LoadFileToString(OutText, Filename, Reason);
}

bool FFileHelper::LoadFileToString(FString& OutText, const TCHAR* Filename, FString& OutReason)
{
    std::string Bytes;
    if (!ReadBytes(Filename, Bytes, OutReason))
    {
        return false;
    }
    // Drops a UTF-8 byte order mark, which would otherwise become part of the first line. A file
    // of just these three bytes gives an empty string.
    if (Bytes.starts_with("\xEF\xBB\xBF"))
    {
        Bytes.erase(0, 3);
    }
    OutText = FString(std::move(Bytes));
    return true;
}

bool FFileHelper::LoadFileToArray(TArray<uint8>& OutBytes, const TCHAR* Filename)
{
    FString Reason;
    return LoadFileToArray(OutBytes, Filename, Reason);
}

bool FFileHelper::LoadFileToArray(TArray<uint8>& OutBytes, const TCHAR* Filename, FString& OutReason)
{
    std::string Bytes;
    if (!ReadBytes(Filename, Bytes, OutReason))
    {
        return false;
    }
    // Empties the array and makes room for the whole file, so Append need not grow it.
    OutBytes.Reset(static_cast<int32>(Bytes.size()));
    OutBytes.Append(reinterpret_cast<const uint8*>(Bytes.data()), static_cast<int32>(Bytes.size()));
    return true;
}

bool FFileHelper::LoadFileToStringArray(TArray<FString>& OutLines, const TCHAR* Filename)
{
    FString Reason;
    return LoadFileToStringArray(OutLines, Filename, Reason);
}

bool FFileHelper::LoadFileToStringArray(TArray<FString>& OutLines, const TCHAR* Filename, FString& OutReason)
{
    FString Text;
    if (!LoadFileToString(Text, Filename, OutReason))
    {
        return false;
    }
    Text.Replace(TEXT("\r\n"), TEXT("\n")).ParseIntoArray(OutLines, TEXT("\n"), false);
    if (!OutLines.IsEmpty() && OutLines.Last().IsEmpty())
    {
        OutLines.Pop(); // the line end of the last line starts no further line
    }
    return true;
}

// The bytes go out as they stand, through a binary stream: no byte order mark is added and line
// ends are not translated.
bool FFileHelper::SaveStringToFile(const FString& Text, const TCHAR* Filename)
{
    return WriteBytesAtomically(*Text, static_cast<size_t>(Text.Len()), Filename);
}
