#pragma once

// The file a run writes its log to, as a stream: what is written collects in a buffer and goes to the
// file in one write on flush, through the one handle that holds the file's lock while it is open.

#include "Containers/String.h"
#include "CoreTypes.h"

#include "FileHandle.h"

#include <ostream>
#include <streambuf>
#include <string>

class FLogFileBuffer final : public std::streambuf
{
public:
    FFileHandle File;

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
    // written through when it is a symbolic link, and its previous content is kept as a backup
    // (Logging/LogFileBackup.h) before it is emptied. False, with nothing open, when no file can be.
    bool Open(const FString& LogPath);
    bool IsOpen() const { return Buffer.File.IsOpen(); }
    void Close();

private:
    FLogFileBuffer Buffer;
};
