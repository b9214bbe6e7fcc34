/*
 * Wraps one operating system file handle in the same methods for Windows and for POSIX, of which
 * the preprocessor picks one half. Both ways of opening first close what was open and store the
 * new handle only after their checks have passed, so a failed opening leaves the object closed.
 * Fail copies the system's last error for GetError, so it has to run before another system call
 * can overwrite that code. Reading, writing, seeking and truncating need an open handle and share
 * its one position.
 */
#include "FileHandle.h"

#include <algorithm>
#include <string>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace
{
// The one reason of the log's own that the system has no code for.
class FFileHandleCategory final : public std::error_category
{
public:
    const char* name() const noexcept override { return "file handle"; }
    std::string message(int) const override { return "not a regular file"; }
};
} // namespace

// The category is static because an error_code refers to its category by address, and equality
// compares that address. The value 1 is non-zero, so the code tests as an error.
std::error_code FFileHandle::NotRegularFile()
{
    static const FFileHandleCategory Category;
    return std::error_code(1, Category);
}

// The result of this Close is lost; a caller that must know whether the data was kept calls Close
// itself first.
FFileHandle::~FFileHandle()
{
    Close();
}

// Returns false so that a failing method can record the error and give its result in one
// expression.
bool FFileHandle::Fail()
{
#if defined(_WIN32)
    Error = std::error_code(static_cast<int>(GetLastError()), std::system_category());
#else
    Error = std::error_code(errno, std::generic_category());
#endif
    return false;
}

#if defined(_WIN32)

EFileOpenResult FFileHandle::OpenLocked(const std::filesystem::path& Path)
{
    Close();
    // Without FILE_SHARE_WRITE no other handle may write the file while this one is open, and this one
    // cannot open while another writes it: the share mode is the lock.
    HANDLE Opened = CreateFileW(Path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (Opened == INVALID_HANDLE_VALUE)
    {
        // A sharing violation means that an open handle elsewhere conflicts with the access or the
        // share mode asked for here. It is tested before any further call can change the last
        // error.
        const bool bHeld = GetLastError() == ERROR_SHARING_VIOLATION;
        Fail();
        return bHeld ? EFileOpenResult::Taken : EFileOpenResult::Failed;
    }
    // A device name can open successfully too. Opened is not yet in Handle, so it must be closed
    // here or it would leak.
    if (GetFileType(Opened) != FILE_TYPE_DISK)
    {
        CloseHandle(Opened);
        Error = NotRegularFile();
        return EFileOpenResult::Failed;
    }
    Handle = Opened;
    return EFileOpenResult::Opened;
}

EFileOpenResult FFileHandle::CreateNew(const std::filesystem::path& Path)
{
    Close();
    // CREATE_NEW checks for the name and makes the file in one step, so no other process can slip
    // in between.
    HANDLE Created =
        CreateFileW(Path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (Created == INVALID_HANDLE_VALUE)
    {
        const DWORD Code = GetLastError();
        Fail();
        return Code == ERROR_FILE_EXISTS || Code == ERROR_ALREADY_EXISTS ? EFileOpenResult::Taken
                                                                         : EFileOpenResult::Failed;
    }
    Handle = Created;
    return EFileOpenResult::Opened;
}

bool FFileHandle::IsOpen() const
{
    return Handle != nullptr;
}

int64 FFileHandle::Read(char* Buffer, int64 Size)
{
    DWORD Count = 0;
    // ReadFile takes a 32-bit count, so one call asks for at most 1 GiB. A count below Size does
    // not mean the end of the file; only 0 does.
    const DWORD Asked = static_cast<DWORD>(std::min<int64>(Size, 1 << 30));
    if (!ReadFile(static_cast<HANDLE>(Handle), Buffer, Asked, &Count, nullptr))
    {
        Fail();
        return -1;
    }
    return static_cast<int64>(Count);
}

bool FFileHandle::Write(const char* Data, int64 Size, int64* OutWritten)
{
    int64 Written = 0;
    bool bWritten = true;
    while (Written < Size)
    {
        DWORD Count = 0;
        // Larger data goes in pieces: 2.5 GiB is asked for as 1, 1 and 0.5 GiB.
        const DWORD Asked = static_cast<DWORD>(std::min<int64>(Size - Written, 1 << 30));
        if (!WriteFile(static_cast<HANDLE>(Handle), Data + Written, Asked, &Count, nullptr))
        {
            bWritten = Fail();
            break;
        }
        Written += static_cast<int64>(Count);
    }
    if (OutWritten)
    {
        *OutWritten = Written;
    }
    return bWritten;
}

int64 FFileHandle::SeekFromEnd(int64 Back)
{
    LARGE_INTEGER Offset{};
    // Offsets from FILE_END are negative towards the start: Back 100 in a file of 1000 bytes gives
    // position 900.
    Offset.QuadPart = -Back;
    LARGE_INTEGER Position{};
    if (!SetFilePointerEx(static_cast<HANDLE>(Handle), Offset, &Position, FILE_END))
    {
        Fail();
        return -1;
    }
    return static_cast<int64>(Position.QuadPart);
}

bool FFileHandle::Truncate(int64 Size)
{
    LARGE_INTEGER End{};
    End.QuadPart = Size;
    // SetEndOfFile cuts at the current position, so the move must come first; it also leaves the
    // position at the new end.
    if (!SetFilePointerEx(static_cast<HANDLE>(Handle), End, nullptr, FILE_BEGIN) ||
        !SetEndOfFile(static_cast<HANDLE>(Handle)))
    {
        return Fail();
    }
    return true;
}

// Being const, it cannot call Fail: a failure here leaves GetError as it was.
bool FFileHandle::GetLastWriteTime(std::chrono::system_clock::time_point& OutTime) const
{
    FILETIME Written{};
    if (!GetFileTime(static_cast<HANDLE>(Handle), nullptr, nullptr, &Written))
    {
        return false;
    }
    // Tenths of a microsecond since 1601-01-01 UTC; the Unix epoch is 11644473600 s later.
    const int64 Ticks = (static_cast<int64>(Written.dwHighDateTime) << 32) | Written.dwLowDateTime;
    // One tick is 100 ns, so 11644473600 s are 116444736000000000 ticks. A time before 1970 comes
    // out negative.
    const std::chrono::duration<int64, std::ratio<1, 10000000>> SinceEpoch(Ticks - 116444736000000000LL);
    OutTime = std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(SinceEpoch));
    return true;
}

bool FFileHandle::Close()
{
    if (!Handle)
    {
        return true;
    }
    const bool bClosed = CloseHandle(static_cast<HANDLE>(Handle)) != 0;
    // Cleared whether or not closing worked, so a second Close finds nothing to do and returns
    // true.
    Handle = nullptr;
    return bClosed || Fail();
}

#else

EFileOpenResult FFileHandle::OpenLocked(const std::filesystem::path& Path)
{
    Close();
    // Non-blocking only so that a FIFO under the log's name cannot stall the opening; it is refused.
    const int Opened = ::open(Path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    if (Opened < 0)
    {
        Fail();
        return EFileOpenResult::Failed;
    }
    struct stat Status;
    // Asks about the open descriptor, not the path, so the file checked is the file that gets
    // locked.
    if (::fstat(Opened, &Status) != 0)
    {
        // Must come before close, which may set errno itself.
        Fail();
        ::close(Opened);
        return EFileOpenResult::Failed;
    }
    if (!S_ISREG(Status.st_mode))
    {
        Error = NotRegularFile();
        ::close(Opened);
        return EFileOpenResult::Failed;
    }
    // LOCK_NB makes flock return at once with EWOULDBLOCK when the lock is held, instead of
    // waiting for it.
    if (::flock(Opened, LOCK_EX | LOCK_NB) != 0)
    {
        const bool bHeld = errno == EWOULDBLOCK;
        Fail();
        ::close(Opened);
        return bHeld ? EFileOpenResult::Taken : EFileOpenResult::Failed;
    }
    Descriptor = Opened;
    return EFileOpenResult::Opened;
}

EFileOpenResult FFileHandle::CreateNew(const std::filesystem::path& Path)
{
    Close();
    // With O_CREAT, O_EXCL makes the check and the creation one step, and fails with EEXIST for a
    // symbolic link as well.
    const int Created = ::open(Path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (Created < 0)
    {
        const bool bTaken = errno == EEXIST;
        Fail();
        return bTaken ? EFileOpenResult::Taken : EFileOpenResult::Failed;
    }
    Descriptor = Created;
    return EFileOpenResult::Opened;
}

bool FFileHandle::IsOpen() const
{
    // Descriptor 0 is a valid one, so -1 stands for closed.
    return Descriptor >= 0;
}

int64 FFileHandle::Read(char* Buffer, int64 Size)
{
    for (;;)
    {
        const ssize_t Count = ::read(Descriptor, Buffer, static_cast<size_t>(Size));
        if (Count >= 0)
        {
            return static_cast<int64>(Count);
        }
        // EINTR means that a signal came before any byte was read, so the same read is simply
        // tried again.
        if (errno != EINTR)
        {
            Fail();
            return -1;
        }
    }
}

bool FFileHandle::Write(const char* Data, int64 Size, int64* OutWritten)
{
    int64 Written = 0;
    bool bWritten = true;
    while (Written < Size)
    {
        // The system may take fewer bytes than asked: if 4 of 10 go in, the next round offers 6
        // from Data + 4.
        const ssize_t Count = ::write(Descriptor, Data + Written, static_cast<size_t>(Size - Written));
        if (Count < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            bWritten = Fail();
            break;
        }
        Written += static_cast<int64>(Count);
    }
    if (OutWritten)
    {
        *OutWritten = Written;
    }
    return bWritten;
}

int64 FFileHandle::SeekFromEnd(int64 Back)
{
    // A position before the start makes lseek fail, which is how a file shorter than Back ends in
    // -1.
    const off_t Position = ::lseek(Descriptor, -static_cast<off_t>(Back), SEEK_END);
    if (Position < 0)
    {
        Fail();
        return -1;
    }
    return static_cast<int64>(Position);
}

bool FFileHandle::Truncate(int64 Size)
{
    // ftruncate leaves the position alone; without the seek, a write after emptying the file would
    // land at the old position and leave a gap of zeros.
    if (::ftruncate(Descriptor, static_cast<off_t>(Size)) != 0 ||
        ::lseek(Descriptor, static_cast<off_t>(Size), SEEK_SET) != static_cast<off_t>(Size))
    {
        return Fail();
    }
    return true;
}

bool FFileHandle::GetLastWriteTime(std::chrono::system_clock::time_point& OutTime) const
{
    struct stat Status;
    if (::fstat(Descriptor, &Status) != 0)
    {
        return false;
    }
    // Seconds and nanoseconds are added before the cast, as system_clock may tick more coarsely
    // than a nanosecond.
    const std::chrono::nanoseconds SinceEpoch =
        std::chrono::seconds(Status.st_mtim.tv_sec) + std::chrono::nanoseconds(Status.st_mtim.tv_nsec);
    OutTime = std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(SinceEpoch));
    return true;
}

bool FFileHandle::Close()
{
    if (Descriptor < 0)
    {
        return true;
    }
    // The descriptor is gone whatever close says (on Linux even when interrupted): never closed twice.
    const int Result = ::close(Descriptor);
    Descriptor = -1;
    return Result == 0 || Fail();
}

#endif
