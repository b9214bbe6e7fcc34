#pragma once

// Keeping the previous run's log. Before a run empties the log file it is about to write
// (Saved/Logs/Orvane.log, or Orvane-2.log, ... when another running process holds that one: see
// FLogOutput::OpenLogFile), what the file holds is copied beside it into a new file
//   Orvane-backup-YYYY.MM.DD-HH.MM.SS.mmm.log
// named after the UTC time of its last write (when that run last logged), so names sort by time. A
// backup is always a file made for it: a name that is taken moves on by a millisecond, and no file
// is ever replaced. Only the newest MaxLogBackups backups are kept. The "Orvane" is the base name of
// the log file the program asked for, so the logs of runs at once share one family of backups. A
// backup that cannot be made (a folder the user cannot write, a full disk), or an old one that cannot
// be removed, is a warning, never a failure; without a backup the file is not emptied: this run's log
// is written after the previous one's end, beginning with the warning that says why.

#include "Containers/String.h"
#include "CoreTypes.h"

#include <chrono>

inline constexpr int32 MaxLogBackups = 10;

// "<BaseName>-backup-YYYY.MM.DD-HH.MM.SS.mmm.log" for a UTC time.
FString MakeLogBackupName(const FString& BaseName, std::chrono::system_clock::time_point Time);
// Whether FileName (without a directory) is a backup name of BaseName's log, exactly that pattern.
bool IsLogBackupName(const FString& BaseName, const FString& FileName);
