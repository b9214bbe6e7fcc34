#include "HAL/StopRequest.h"
#include "StopRequestGuard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <pthread.h>
#include <string>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace
{
struct FSignalCase
{
    int Signal;
    const char* Name;
    int32 ExitStatus;
};

void PrintTo(const FSignalCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

const FSignalCase SignalCases[] = {{SIGINT, "SIGINT", 130}, {SIGTERM, "SIGTERM", 143}, {SIGHUP, "SIGHUP", 129}};

bool HasDefaultAction(int Signal)
{
    struct sigaction Action = {};
    sigaction(Signal, nullptr, &Action);
    return Action.sa_handler == SIG_DFL;
}

class StopRequestSignalTest : public ::testing::TestWithParam<FSignalCase>
{
};

TEST_P(StopRequestSignalTest, TheSignalIsRecordedAndAfterItEachStopSignalTakesItsDefaultAction)
{
    FStopRequestGuard Guard;
    EXPECT_EQ(FStopRequest::GetSignal(), 0);
    for (const int Signal : FStopRequestGuard::Signals)
    {
        EXPECT_FALSE(HasDefaultAction(Signal)) << "handled before the first: " << Signal;
    }
    ASSERT_EQ(raise(GetParam().Signal), 0);
    EXPECT_EQ(FStopRequest::GetSignal(), GetParam().Signal);
    // A second signal of any of the three now ends the process at once.
    for (const int Signal : FStopRequestGuard::Signals)
    {
        EXPECT_TRUE(HasDefaultAction(Signal)) << "default after the first: " << Signal;
    }
    EXPECT_STREQ(*FStopRequest::SignalName(GetParam().Signal), GetParam().Name);
    EXPECT_EQ(FStopRequest::ExitStatusFor(GetParam().Signal), GetParam().ExitStatus);
}

INSTANTIATE_TEST_SUITE_P(Signals, StopRequestSignalTest, ::testing::ValuesIn(SignalCases));

TEST(StopRequest, InstallingForgetsAnEarlierRequest)
{
    FStopRequestGuard Guard;
    ASSERT_EQ(raise(SIGTERM), 0);
    ASSERT_EQ(FStopRequest::GetSignal(), SIGTERM);
    FStopRequest::InstallSignalHandlers();
    EXPECT_EQ(FStopRequest::GetSignal(), 0);
    EXPECT_FALSE(HasDefaultAction(SIGTERM));
}

TEST(StopRequest, OtherSignalsAreNamedByNumber)
{
    EXPECT_STREQ(*FStopRequest::SignalName(SIGUSR1), *FString::Printf(TEXT("signal %d"), SIGUSR1));
}

// A second signal, the same or another of the three, ends the process by that signal (a death test:
// it runs in a child process).
struct FSecondSignalCase
{
    int First;
    int Second;
};

void PrintTo(const FSecondSignalCase& Case, std::ostream* Out)
{
    *Out << *FStopRequest::SignalName(Case.First) << " then " << *FStopRequest::SignalName(Case.Second);
}

class StopRequestSecondSignalTest : public ::testing::TestWithParam<FSecondSignalCase>
{
};

TEST_P(StopRequestSecondSignalTest, EndsTheProcessAtOnce)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const FSecondSignalCase Case = GetParam();
    EXPECT_EXIT(
        {
            FStopRequest::InstallSignalHandlers();
            raise(Case.First);
            raise(Case.Second);
            std::_Exit(FStopRequest::GetSignal() == Case.First ? 0 : 1);
        },
        ::testing::KilledBySignal(Case.Second), "");
}

INSTANTIATE_TEST_SUITE_P(Signals, StopRequestSecondSignalTest,
                         ::testing::Values(FSecondSignalCase{SIGINT, SIGINT}, FSecondSignalCase{SIGTERM, SIGTERM},
                                           FSecondSignalCase{SIGHUP, SIGHUP}, FSecondSignalCase{SIGTERM, SIGINT}));

// The system call a thread of this process is blocked in, as /proc tells it; -1 when it runs or the
// system does not say.
long BlockedSystemCall(pid_t ThreadId)
{
    std::ifstream File("/proc/self/task/" + std::to_string(ThreadId) + "/syscall");
    std::string First;
    File >> First;
    return First.empty() || First == "running" ? -1 : std::strtol(First.c_str(), nullptr, 10);
}

// The signal comes to a thread while it waits in read(): the read goes on and returns what is written
// afterwards, instead of failing with EINTR in the middle of the run's input or output.
TEST(StopRequest, ABlockedReadGoesOnAfterTheSignal)
{
    FStopRequestGuard Guard;
    int Pipe[2] = {-1, -1};
    ASSERT_EQ(pipe(Pipe), 0);
    std::atomic<pid_t> ReaderId{0};
    ssize_t ReadResult = 0;
    int ReadErrno = 0;
    std::thread Reader([&] {
        ReaderId = static_cast<pid_t>(syscall(SYS_gettid));
        char Byte = 0;
        ReadResult = read(Pipe[0], &Byte, 1);
        ReadErrno = errno;
    });
    // Bounds only against a hang: both conditions come within milliseconds.
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((ReaderId == 0 || BlockedSystemCall(ReaderId) != SYS_read) && std::chrono::steady_clock::now() < Deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const bool bBlocked = BlockedSystemCall(ReaderId) == SYS_read;
    EXPECT_TRUE(bBlocked) << "the reader never blocked in read()";
    if (bBlocked)
    {
        EXPECT_EQ(pthread_kill(Reader.native_handle(), SIGTERM), 0);
        while (FStopRequest::GetSignal() == 0 && std::chrono::steady_clock::now() < Deadline)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(FStopRequest::GetSignal(), SIGTERM);
    }
    EXPECT_EQ(write(Pipe[1], "x", 1), 1);
    Reader.join();
    EXPECT_EQ(ReadResult, 1) << "read failed: " << std::strerror(ReadErrno);
    close(Pipe[0]);
    close(Pipe[1]);
}
} // namespace
