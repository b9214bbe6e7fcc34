#pragma once

// The engine's side of keeping the previous log (Logging/LogFileBackup.h): the log opens its file
// (LogFile.h) and hands it here before writing it.

#include "Containers/String.h"

#include "FileHandle.h"

// Copies what Log holds, from its start, into a new backup beside LogPath (the log file the program
// asked for, whose base name names the family), then empties Log and removes the oldest backups beyond
// MaxLogBackups. The file is emptied only once its backup is complete and closed; when no complete
// backup can be made it is emptied all the same, and a warning names the previous log (FilePath, the
// file Log is) and says that it is replaced. False, with the file as it was, when it cannot be emptied.
bool EmptyKeepingBackup(FFileHandle& Log, const FString& FilePath, const FString& LogPath);
