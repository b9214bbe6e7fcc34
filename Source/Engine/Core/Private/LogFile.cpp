#include "LogFile.h"

#include "Logging/LogMacros.h"

#include "FilesystemPath.h"
#include "LogFileBackupPrivate.h"

#include <filesystem>
#include <string>
#include <system_error>

DEFINE_LOG_CATEGORY(LogLogFile);

namespace
{
namespace fs = std::filesystem;

// Runs at once on one project each need a name of their own; past this many the log is not written.
constexpr int32 MaxLogFileNames = 100;

// The log's own name for the first run, then "<name>-<Number><ext>" beside it.
fs::path NumberedLogPath(const fs::path& LogPath, int32 Number)
{
    if (Number == 1)
    {
        return LogPath;
    }
    fs::path Name = LogPath.stem();
    Name += "-" + std::to_string(Number);
    Name += LogPath.extension();
    return LogPath.parent_path() / Name;
}
} // namespace

FLogFileBuffer::int_type FLogFileBuffer::overflow(int_type Char)
{
    if (!traits_type::eq_int_type(Char, traits_type::eof()))
    {
        Pending.push_back(traits_type::to_char_type(Char));
    }
    return traits_type::not_eof(Char);
}

std::streamsize FLogFileBuffer::xsputn(const char* Text, std::streamsize Count)
{
    Pending.append(Text, static_cast<size_t>(Count));
    return Count;
}

int FLogFileBuffer::sync()
{
    int64 Written = 0;
    const bool bWritten = Pending.empty() || File.Write(Pending.data(), static_cast<int64>(Pending.size()), &Written);
    if (!bWritten)
    {
        // What the failed write got into the file past its last whole line is taken off again.
        WriteError = File.GetError();
        const size_t LastNewline =
            Written > 0 ? Pending.rfind('\n', static_cast<size_t>(Written - 1)) : std::string::npos;
        const int64 Cut = Written - (LastNewline == std::string::npos ? 0 : static_cast<int64>(LastNewline) + 1);
        const int64 End = Cut > 0 ? File.SeekFromEnd(0) : -1;
        if (End >= Cut)
        {
            File.Truncate(End - Cut);
        }
    }
    Pending.clear();
    return bWritten ? 0 : -1;
}

bool FLogFile::Open(const FString& LogPath, FString& OutWhyNot)
{
    Close();
    clear();
    Buffer.WriteError.clear();
    Path.Empty();
    const fs::path Asked = ToFilesystemPath(LogPath);
    // A folder that cannot be made is the reason: opening the file in it would only say it is missing.
    std::error_code FolderError;
    if (Asked.has_parent_path() && !fs::is_directory(Asked.parent_path(), FolderError) &&
        !fs::create_directories(Asked.parent_path(), FolderError) && FolderError)
    {
        OutWhyNot = FString::Printf(TEXT("cannot make the folder %s: %s"), *FromFilesystemPath(Asked.parent_path()),
                                    FolderError.message().c_str());
        return false;
    }
    FFileHandle& File = Buffer.File;
    for (int32 Number = 1; Number <= MaxLogFileNames; ++Number)
    {
        const fs::path Numbered = NumberedLogPath(Asked, Number);
        const EFileOpenResult Result = File.OpenLocked(Numbered);
        const FString FilePath = FromFilesystemPath(Numbered);
        if (Result == EFileOpenResult::Failed)
        {
            OutWhyNot = Number > 1 ? FString::Printf(TEXT("%s: %s"), *FilePath, File.GetError().message().c_str())
                                   : FString(File.GetError().message().c_str());
            return false;
        }
        if (Result == EFileOpenResult::Taken)
        {
            continue;
        }
        // First, so that when this run's log follows the previous one its first line says so.
        if (!KeepPreviousLog(File, FilePath, LogPath))
        {
            OutWhyNot = FString(File.GetError().message().c_str());
            File.Close();
            return false;
        }
        if (Number > 1)
        {
            UE_LOG(LogLogFile, Warning,
                   TEXT("Another running process holds the log file %s; this run writes its log to %s"), *LogPath,
                   *FilePath);
        }
        Path = FilePath;
        return true;
    }
    OutWhyNot = FString::Printf(TEXT("it and the next %d names beside it are held by other running processes"),
                                MaxLogFileNames - 1);
    return false;
}

void FLogFile::Close()
{
    if (IsOpen())
    {
        flush();
        Buffer.File.Close();
    }
}
