#include "Logging/LogFileBackup.h"

#include "Logging/LogMacros.h"
#include "Misc/Paths.h"

#include "FilesystemPath.h"
#include "LogFileBackupPrivate.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

DEFINE_LOG_CATEGORY_STATIC(LogLogBackup, Log, All);

namespace
{
namespace fs = std::filesystem;

const TCHAR* const BackupInfix = TEXT("-backup-");
// "YYYY.MM.DD-HH.MM.SS.mmm": '9' where a digit stands.
const TCHAR* const StampShape = TEXT("9999.99.99-99.99.99.999");
// Runs may follow each other within a millisecond of the last write; a taken name moves on by a
// millisecond, so the names still sort in the order the backups were made.
constexpr int32 MaxNameAttempts = 1000;
constexpr size_t CopyBlockBytes = 64 * 1024;

enum class ECopy
{
    NothingToCopy,
    Copied,
    Failed,
};

// Copies what Log holds into a new backup of BaseName's log in Directory, named for the log's last
// write. On failure OutFailure says why, as the warning goes on (": why" or " to <backup>: why"), and
// no part of a backup is left.
ECopy CopyToNewBackup(FFileHandle& Log, const fs::path& Directory, const FString& BaseName, FString& OutFailure)
{
    std::vector<char> Block(CopyBlockBytes);
    int64 Count = Log.Read(Block.data(), static_cast<int64>(Block.size()));
    if (Count == 0)
    {
        return ECopy::NothingToCopy;
    }
    if (Count < 0)
    {
        OutFailure = FString::Printf(TEXT(": %s"), Log.GetError().message().c_str());
        return ECopy::Failed;
    }
    // Named for its last write rather than for the copy: the name then tells when the run that wrote
    // it ended, however long the log lay there before this run.
    std::chrono::system_clock::time_point Written;
    if (!Log.GetLastWriteTime(Written))
    {
        Written = std::chrono::system_clock::now();
    }
    FFileHandle Backup;
    fs::path BackupPath;
    std::chrono::system_clock::time_point Time = Written;
    for (int32 Attempt = 0; Attempt < MaxNameAttempts && !Backup.IsOpen();
         ++Attempt, Time += std::chrono::milliseconds(1))
    {
        BackupPath = Directory / ToFilesystemPath(MakeLogBackupName(BaseName, Time));
        if (Backup.CreateNew(BackupPath) == EFileOpenResult::Failed)
        {
            OutFailure = FString::Printf(TEXT(" to %s: %s"), *FromFilesystemPath(BackupPath),
                                         Backup.GetError().message().c_str());
            return ECopy::Failed;
        }
    }
    if (!Backup.IsOpen())
    {
        OutFailure = TEXT(": no free backup name");
        return ECopy::Failed;
    }
    const FFileHandle* Failing = nullptr;
    while (Count > 0 && !Failing)
    {
        if (!Backup.Write(Block.data(), Count))
        {
            Failing = &Backup;
        }
        else if ((Count = Log.Read(Block.data(), static_cast<int64>(Block.size()))) < 0)
        {
            Failing = &Log;
        }
    }
    if (!Failing && !Backup.Close())
    {
        Failing = &Backup;
    }
    std::error_code Ignored;
    if (Failing)
    {
        OutFailure =
            FString::Printf(TEXT(" to %s: %s"), *FromFilesystemPath(BackupPath), Failing->GetError().message().c_str());
        Backup.Close();
        fs::remove(BackupPath, Ignored);
        return ECopy::Failed;
    }
    // Dated like the log it copies, as the log itself would be had it been moved.
    fs::last_write_time(BackupPath, std::chrono::file_clock::from_sys(Written), Ignored);
    return ECopy::Copied;
}

// Moves to the end of what Log holds, so that the next write starts a line of its own there.
bool SeekToAppend(FFileHandle& Log)
{
    char Last = '\n';
    // An empty file has no last byte: seeking before its end fails, and nothing is needed.
    if (Log.SeekFromEnd(1) >= 0 && Log.Read(&Last, 1) != 1)
    {
        return false;
    }
    return Log.SeekFromEnd(0) >= 0 && (Last == '\n' || Log.Write("\n", 1));
}

// Keeps the newest MaxLogBackups backups of BaseName's log in Directory.
void RemoveOldBackups(const fs::path& Directory, const FString& BaseName)
{
    std::vector<FString> Backups;
    std::error_code Error;
    for (fs::directory_iterator It(Directory, Error), End; !Error && It != End; It.increment(Error))
    {
        const FString Name = FromFilesystemPath(It->path().filename());
        std::error_code TypeError;
        if (It->is_regular_file(TypeError) && IsLogBackupName(BaseName, Name))
        {
            Backups.push_back(Name);
        }
    }
    std::sort(Backups.begin(), Backups.end(),
              [](const FString& A, const FString& B) { return A.ToStdString() < B.ToStdString(); });
    const size_t Keep = static_cast<size_t>(MaxLogBackups);
    for (size_t Index = 0; Backups.size() > Keep && Index < Backups.size() - Keep; ++Index)
    {
        const fs::path Old = Directory / ToFilesystemPath(Backups[Index]);
        // A run pruning at the same time may have removed it first: that is no error.
        std::error_code RemoveError;
        fs::remove(Old, RemoveError);
        if (RemoveError)
        {
            UE_LOG(LogLogBackup, Warning, TEXT("Cannot remove the old log backup %s: %s"), *FromFilesystemPath(Old),
                   RemoveError.message().c_str());
        }
    }
}
} // namespace

FString MakeLogBackupName(const FString& BaseName, std::chrono::system_clock::time_point Time)
{
    using namespace std::chrono;
    const sys_time<milliseconds> Milliseconds = floor<milliseconds>(Time);
    const sys_days Day = floor<days>(Milliseconds);
    const year_month_day Date(Day);
    const hh_mm_ss Clock(Milliseconds - Day);
    return FString::Printf(TEXT("%s%s%04d.%02u.%02u-%02d.%02d.%02d.%03d.log"), *BaseName, BackupInfix,
                           static_cast<int>(Date.year()), static_cast<unsigned>(Date.month()),
                           static_cast<unsigned>(Date.day()), static_cast<int>(Clock.hours().count()),
                           static_cast<int>(Clock.minutes().count()), static_cast<int>(Clock.seconds().count()),
                           static_cast<int>(Clock.subseconds().count()));
}

bool IsLogBackupName(const FString& BaseName, const FString& FileName)
{
    const FString Prefix = BaseName + BackupInfix;
    const FString Shape(StampShape);
    if (FileName.Len() != Prefix.Len() + Shape.Len() + 4 || !FileName.StartsWith(Prefix, ESearchCase::CaseSensitive) ||
        !FileName.EndsWith(TEXT(".log"), ESearchCase::CaseSensitive))
    {
        return false;
    }
    for (int32 Index = 0; Index < Shape.Len(); ++Index)
    {
        const TCHAR C = FileName[Prefix.Len() + Index];
        if (Shape[Index] == '9' ? !FChar::IsDigit(C) : C != Shape[Index])
        {
            return false;
        }
    }
    return true;
}

bool KeepPreviousLog(FFileHandle& Log, const FString& FilePath, const FString& LogPath)
{
    fs::path Directory = ToFilesystemPath(LogPath).parent_path();
    if (Directory.empty())
    {
        Directory = ".";
    }
    const FString BaseName = FPaths::GetBaseFilename(LogPath);
    FString Failure;
    const ECopy Copy = CopyToNewBackup(Log, Directory, BaseName, Failure);
    if (Copy == ECopy::Failed)
    {
        if (!SeekToAppend(Log))
        {
            return false;
        }
        UE_LOG(LogLogBackup, Warning,
               TEXT("Cannot back up the previous log %s%s; this run's log follows it in the same file"), *FilePath,
               *Failure);
        return true;
    }
    if (!Log.Truncate())
    {
        return false;
    }
    if (Copy == ECopy::Copied)
    {
        RemoveOldBackups(Directory, BaseName);
    }
    return true;
}
