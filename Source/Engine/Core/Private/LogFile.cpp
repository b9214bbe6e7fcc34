#include "LogFile.h"

#include "Logging/LogMacros.h"

#include "FilesystemPath.h"
#include "LogFileBackupPrivate.h"

#include <filesystem>
#include <string>
#include <system_error>

DEFINE_LOG_CATEGORY_STATIC(LogLogFile, Log, All);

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
    const bool bWritten = Pending.empty() || File.Write(Pending.data(), static_cast<int64>(Pending.size()));
    Pending.clear();
    return bWritten ? 0 : -1;
}

bool FLogFile::Open(const FString& LogPath)
{
    Close();
    clear();
    const fs::path Asked = ToFilesystemPath(LogPath);
    if (Asked.has_parent_path())
    {
        std::error_code Error;
        fs::create_directories(Asked.parent_path(), Error);
    }
    FFileHandle& File = Buffer.File;
    for (int32 Number = 1; Number <= MaxLogFileNames; ++Number)
    {
        const fs::path Path = NumberedLogPath(Asked, Number);
        const EFileOpenResult Result = File.OpenLocked(Path);
        if (Result == EFileOpenResult::Failed)
        {
            return false;
        }
        if (Result == EFileOpenResult::Taken)
        {
            continue;
        }
        const FString FilePath = FromFilesystemPath(Path);
        if (Number > 1)
        {
            UE_LOG(LogLogFile, Warning,
                   TEXT("Another running process holds the log file %s; this run writes its log to %s"), *LogPath,
                   *FilePath);
        }
        if (!EmptyKeepingBackup(File, FilePath, LogPath))
        {
            File.Close();
            return false;
        }
        return true;
    }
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
