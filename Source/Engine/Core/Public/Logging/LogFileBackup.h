#pragma once

// Keeping the previous run's log. Before a run replaces its log file (Saved/Logs/Orvane.log), the
// file the run before left is moved beside it as
//   Orvane-backup-YYYY.MM.DD-HH.MM.SS.mmm.log
// named after the UTC time of its last write (when that run last logged), so names sort by time; and
// only the newest MaxLogBackups backups are kept. The "Orvane" is the log file's own base name. A
// backup that cannot be made, or an old one that cannot be removed, is a warning, never a failure.

#include "Containers/String.h"
#include "CoreTypes.h"

#include <chrono>

inline constexpr int32 MaxLogBackups = 10;

// "<BaseName>-backup-YYYY.MM.DD-HH.MM.SS.mmm.log" for a UTC time.
FString MakeLogBackupName(const FString& BaseName, std::chrono::system_clock::time_point Time);
// Whether FileName (without a directory) is a backup name of BaseName's log, exactly that pattern.
bool IsLogBackupName(const FString& BaseName, const FString& FileName);

// Moves the log file at LogPath (when there is one) to its backup beside it and removes the oldest
// backups beyond KeepCount; warns in the log for each step that fails.
void BackUpPreviousLogFile(const FString& LogPath, int32 KeepCount = MaxLogBackups);
