#pragma once

// The engine's side of keeping the previous log (Logging/LogFileBackup.h): the log opens its file
// (LogFile.h) and hands it here before writing it.

#include "Containers/String.h"

#include "FileHandle.h"

// Keeps what Log holds (the previous run's log) before this run writes it. Copies it, from its start,
// into a new backup beside LogPath (the log file the program asked for, whose base name names the
// family), then empties Log and removes the oldest backups beyond MaxLogBackups; the file is emptied
// only once its backup is complete and closed. When no complete backup can be made, Log is left as it
// is and the next write goes after its end, on a line of its own (a newline is added when the
// previous log does not end in one), and a warning names the previous log (FilePath, the file Log
// is), says why and that this run's log follows it. False, with nothing of the file lost and
// Log.GetError() saying why, when it can be neither emptied nor written after.
bool KeepPreviousLog(FFileHandle& Log, const FString& FilePath, const FString& LogPath);
