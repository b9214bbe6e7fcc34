#pragma once

// The file a run writes its log to, as a stream: what is written collects in a buffer and goes to the
// file in one write on flush, through the one handle that holds the file's lock while it is open.

#include "Containers/String.h"
#include "CoreTypes.h"
#include "Logging/LogMacros.h"

#include "FileHandle.h"

#include <ostream>
#include <streambuf>
#include <string>
#include <system_error>

// What the log says of its own file: the file it takes, and why it cannot write one.
DECLARE_LOG_CATEGORY_EXTERN(LogLogFile, Log, All);

// A write that fails takes off again what it put into the file of a line it did not finish, so the file
// ends on a whole line (the log writes no more to it then).
class FLogFileBuffer final : public std::streambuf
{
public:
    FFileHandle File;
    // What the system said of the write that failed.
    std::error_code WriteError;

protected:
    int_type overflow(int_type Char) override;
    std::streamsize xsputn(const char* Text, std::streamsize Count) override;
    int sync() override;

private:
    std::string Pending;
};

class FLogFile final : public std::ostream
{
public:
    FLogFile() : std::ostream(nullptr) { rdbuf(&Buffer); }

    // Opens this run's log at LogPath (its directory made when missing), or, when another running
    // process holds that file, at the first of <name>-2<ext>, <name>-3<ext>, ... beside it that none
    // holds, with a warning that says which and why. The file is locked for as long as it is open,
    // written through when it is a symbolic link, and its previous content is kept (KeepPreviousLog):
    // as a backup before it is emptied, or, when no backup can be made, with this run's log written
    // after it. False, with nothing open and OutWhyNot saying why (the system's reason), when no file
    // can be.
    bool Open(const FString& LogPath, FString& OutWhyNot);
    bool IsOpen() const { return Buffer.File.IsOpen(); }
    void Close();

    // The file open now (LogPath or a numbered name beside it).
    const FString& GetPath() const { return Path; }
    // Why the last write failed, once the stream is bad.
    const std::error_code& GetWriteError() const { return Buffer.WriteError; }

private:
    FLogFileBuffer Buffer;
    FString Path;
};
