// The standard streams made safe at start-up: a closed descriptor 0, 1 or 2 gets /dev/null, so the next
// file opened takes a number above them, and a write to a pipe whose reader has gone fails instead of
// ending the process. Each case runs in a child process of its own, with its descriptors closed there.

#include "HAL/PlatformStandardStreams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
// What the child found wrong, told on a descriptor kept apart from 0, 1 and 2; exits 0 when nothing.
[[noreturn]] void Report(int Descriptor, const std::string& Wrong)
{
    if (!Wrong.empty())
    {
        [[maybe_unused]] const ssize_t Ignored = ::write(Descriptor, Wrong.data(), Wrong.size());
    }
    ::_exit(Wrong.empty() ? 0 : 1);
}

bool IsDevNull(int Descriptor)
{
    struct stat Null;
    struct stat Open;
    return ::stat("/dev/null", &Null) == 0 && ::fstat(Descriptor, &Open) == 0 && S_ISCHR(Open.st_mode) &&
           Open.st_rdev == Null.st_rdev;
}

void CheckClosedDescriptors(const std::vector<int>& Closed)
{
    const int Out = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 10);
    struct stat Before[3];
    for (int Descriptor = 0; Descriptor < 3; ++Descriptor)
    {
        ::fstat(Descriptor, &Before[Descriptor]);
    }
    for (const int Descriptor : Closed)
    {
        ::close(Descriptor);
    }
    FPlatformStandardStreams::SetUp();
    std::string Wrong;
    for (int Descriptor = 0; Descriptor < 3; ++Descriptor)
    {
        const bool bClosed = std::find(Closed.begin(), Closed.end(), Descriptor) != Closed.end();
        const int Flags = ::fcntl(Descriptor, F_GETFL);
        struct stat Now;
        if (Flags < 0 || ::fstat(Descriptor, &Now) != 0)
        {
            Wrong += "descriptor " + std::to_string(Descriptor) + " is closed\n";
        }
        else if (bClosed && (!IsDevNull(Descriptor) || (Flags & O_ACCMODE) != (Descriptor == 0 ? O_RDONLY : O_WRONLY)))
        {
            Wrong += "descriptor " + std::to_string(Descriptor) + " is not /dev/null opened to be " +
                     (Descriptor == 0 ? "read" : "written") + "\n";
        }
        else if (!bClosed && (Now.st_dev != Before[Descriptor].st_dev || Now.st_ino != Before[Descriptor].st_ino))
        {
            Wrong += "descriptor " + std::to_string(Descriptor) + " was open and is another file now\n";
        }
    }
    const int File = ::open("/dev/zero", O_RDONLY | O_CLOEXEC);
    if (File <= STDERR_FILENO)
    {
        Wrong += "a file opened took descriptor " + std::to_string(File) + "\n";
    }
    struct sigaction Action;
    if (::sigaction(SIGPIPE, nullptr, &Action) != 0 || Action.sa_handler != SIG_IGN)
    {
        Wrong += "SIGPIPE is not ignored\n";
    }
    Report(Out, Wrong);
}

TEST(PlatformStandardStreamsDeathTest, AClosedStandardDescriptorGetsDevNullAndAnOpenOneIsKept)
{
    const std::vector<std::vector<int>> Cases = {{}, {0}, {1}, {2}, {1, 2}, {0, 2}, {0, 1, 2}};
    for (const std::vector<int>& Closed : Cases)
    {
        std::string Name = "closed:";
        for (const int Descriptor : Closed)
        {
            Name += " " + std::to_string(Descriptor);
        }
        SCOPED_TRACE(Name);
        EXPECT_EXIT(CheckClosedDescriptors(Closed), ::testing::ExitedWithCode(0), "");
    }
}

TEST(PlatformStandardStreamsDeathTest, AWriteToAPipeWithoutAReaderFailsAndTheProcessGoesOn)
{
    EXPECT_EXIT(
        {
            FPlatformStandardStreams::SetUp();
            int Pipe[2];
            if (::pipe(Pipe) != 0)
            {
                Report(STDERR_FILENO, "no pipe\n");
            }
            ::close(Pipe[0]);
            const bool bFailed = ::write(Pipe[1], "x", 1) < 0 && errno == EPIPE;
            Report(STDERR_FILENO, bFailed ? "" : "the write did not fail with EPIPE\n");
        },
        ::testing::ExitedWithCode(0), "");
}
} // namespace
