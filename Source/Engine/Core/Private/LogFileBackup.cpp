#include "Logging/LogFileBackup.h"

#include "Logging/LogMacros.h"
#include "Misc/Paths.h"

#include "FilesystemPath.h"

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

std::chrono::system_clock::time_point LastWriteTime(const fs::path& Path)
{
    std::error_code Error;
    const fs::file_time_type Written = fs::last_write_time(Path, Error);
    if (Error)
    {
        return std::chrono::system_clock::now();
    }
    return std::chrono::time_point_cast<std::chrono::system_clock::duration>(std::chrono::file_clock::to_sys(Written));
}

void RemoveOldBackups(const fs::path& Directory, const FString& BaseName, int32 KeepCount)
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
    const size_t Keep = static_cast<size_t>(std::max(KeepCount, 0));
    for (size_t Index = 0; Backups.size() > Keep && Index < Backups.size() - Keep; ++Index)
    {
        const fs::path Old = Directory / ToFilesystemPath(Backups[Index]);
        std::error_code RemoveError;
        if (!fs::remove(Old, RemoveError) || RemoveError)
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

void BackUpPreviousLogFile(const FString& LogPath, int32 KeepCount)
{
    const fs::path Log = ToFilesystemPath(LogPath);
    std::error_code Error;
    if (!fs::is_regular_file(Log, Error))
    {
        return;
    }
    const fs::path Directory = Log.parent_path();
    const FString BaseName = FPaths::GetBaseFilename(LogPath);
    // Named for its last write rather than for the move: the name then tells when the run that wrote
    // it ended, however long the log lay there before this run.
    std::chrono::system_clock::time_point Time = LastWriteTime(Log);
    fs::path Backup;
    for (int32 Attempt = 0; Attempt < MaxNameAttempts; ++Attempt, Time += std::chrono::milliseconds(1))
    {
        const fs::path Candidate = Directory / ToFilesystemPath(MakeLogBackupName(BaseName, Time));
        std::error_code StatusError;
        if (fs::symlink_status(Candidate, StatusError).type() == fs::file_type::not_found)
        {
            Backup = Candidate;
            break;
        }
    }
    if (Backup.empty())
    {
        UE_LOG(LogLogBackup, Warning, TEXT("Cannot keep the previous log %s: no free backup name; it is replaced"),
               *LogPath);
        return;
    }
    fs::rename(Log, Backup, Error);
    if (Error)
    {
        UE_LOG(LogLogBackup, Warning, TEXT("Cannot keep the previous log %s as %s: %s; it is replaced"), *LogPath,
               *FromFilesystemPath(Backup), Error.message().c_str());
        return;
    }
    RemoveOldBackups(Directory, BaseName, KeepCount);
}
