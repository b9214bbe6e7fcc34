#pragma once

// An open file as the operating system hands it out, for the log file: one handle that reads,
// writes and empties the file it was opened on, whatever later happens to the path. Every call
// of the system's file interface that the log needs is here.

#include "CoreTypes.h"

#include <chrono>
#include <filesystem>
#include <system_error>

enum class EFileOpenResult
{
    Opened,
    // OpenLocked: another process holds the file; CreateNew: the name is taken.
    Taken,
    Failed,
};

class FFileHandle
{
public:
    FFileHandle() = default;
    ~FFileHandle();
    FFileHandle(const FFileHandle&) = delete;
    FFileHandle& operator=(const FFileHandle&) = delete;

    // Opens the file for reading and writing from its start, made when missing, through a symbolic
    // link (the link stays), under a lock that no other process can take while this handle is open.
    // The system drops the lock when the process ends, however it ends, so a crashed run holds nothing.
    // POSIX: flock(2), held by this open file (a second open of the same file, even in this process,
    // is Taken). Windows: a share mode that lets other processes read the file but not write it.
    EFileOpenResult OpenLocked(const std::filesystem::path& Path);
    // Makes a new file for writing; an existing file of that name (or a link) is never replaced.
    EFileOpenResult CreateNew(const std::filesystem::path& Path);

    bool IsOpen() const;
    // Up to Size bytes from the current position: the count read, 0 at the end, -1 on failure.
    int64 Read(char* Buffer, int64 Size);
    // All Size bytes at the current position, or false; OutWritten, when given, gets the count that
    // went into the file (all of them, or those before the failure).
    bool Write(const char* Data, int64 Size, int64* OutWritten = nullptr);
    // Moves to Back bytes before the end: the new position from the start, or -1 (also when the file
    // is shorter than Back).
    int64 SeekFromEnd(int64 Back);
    // Cuts the file to its first Size bytes (0: empties it); the next write is at its new end.
    bool Truncate(int64 Size = 0);
    // When the file's content was last written (UTC); false when the system does not tell.
    bool GetLastWriteTime(std::chrono::system_clock::time_point& OutTime) const;
    // False when the system reports that written data may be lost. The handle is closed either way.
    bool Close();

    // What the system said of the last call that failed; OpenLocked refuses a file that is not a
    // regular one (a folder, a FIFO, a device) with NotRegularFile.
    const std::error_code& GetError() const { return Error; }
    static std::error_code NotRegularFile();

private:
    bool Fail();

#if defined(_WIN32)
    void* Handle = nullptr;
#else
    int Descriptor = -1;
#endif
    std::error_code Error;
};
