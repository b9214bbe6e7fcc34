#include "HAL/StopRequest.h"

#include <atomic>
#include <cerrno>
#include <csignal>

namespace
{
// Written by the handler, which may run on any thread: a lock-free atomic is safe to use there.
std::atomic<int> GStopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

#if defined(_WIN32)
constexpr int StopSignals[] = {SIGINT, SIGTERM};

// The C runtime has already set the signal back to its default before calling this.
void RecordStop(int Signal)
{
    int Expected = 0;
    GStopSignal.compare_exchange_strong(Expected, Signal);
}
#else
constexpr int StopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Only what is safe in a signal handler: the atomic, sigaction, and errno kept for the code it
// interrupted.
void RecordStop(int Signal)
{
    const int SavedErrno = errno;
    int Expected = 0;
    GStopSignal.compare_exchange_strong(Expected, Signal);
    struct sigaction Default = {};
    Default.sa_handler = SIG_DFL;
    sigemptyset(&Default.sa_mask);
    for (const int Stop : StopSignals)
    {
        sigaction(Stop, &Default, nullptr);
    }
    errno = SavedErrno;
}
#endif
} // namespace

void FStopRequest::InstallSignalHandlers()
{
    GStopSignal.store(0);
#if defined(_WIN32)
    for (const int Stop : StopSignals)
    {
        std::signal(Stop, RecordStop);
    }
#else
    struct sigaction Action = {};
    Action.sa_handler = RecordStop;
    // A write or read that the signal interrupts goes on: the run ends where it chooses, not inside a
    // system call. The three are held off while the handler runs, so a second one that comes meanwhile
    // takes the default action once the handler has restored it.
    Action.sa_flags = SA_RESTART;
    sigemptyset(&Action.sa_mask);
    for (const int Stop : StopSignals)
    {
        sigaddset(&Action.sa_mask, Stop);
    }
    for (const int Stop : StopSignals)
    {
        sigaction(Stop, &Action, nullptr);
    }
#endif
}

int32 FStopRequest::GetSignal()
{
    return GStopSignal.load();
}

FString FStopRequest::SignalName(int32 Signal)
{
    switch (Signal)
    {
    case SIGINT:
        return TEXT("SIGINT");
    case SIGTERM:
        return TEXT("SIGTERM");
#if !defined(_WIN32)
    case SIGHUP:
        return TEXT("SIGHUP");
#endif
    default:
        return FString::Printf(TEXT("signal %d"), Signal);
    }
}
