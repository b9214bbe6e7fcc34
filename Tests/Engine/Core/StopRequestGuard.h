#pragma once

// For a test that raises SIGINT, SIGTERM or SIGHUP in its own process: installs the program's stop
// handlers while it lives, then forgets the request and gives the three signals back the actions they
// had, so the tests after it run as before.

#include "HAL/StopRequest.h"

#include <csignal>

class FStopRequestGuard
{
public:
    static constexpr int Signals[] = {SIGINT, SIGTERM, SIGHUP};

    FStopRequestGuard()
    {
        for (int Index = 0; Index < 3; ++Index)
        {
            sigaction(Signals[Index], nullptr, &Saved[Index]);
        }
        FStopRequest::InstallSignalHandlers();
    }
    ~FStopRequestGuard()
    {
        FStopRequest::InstallSignalHandlers();
        for (int Index = 0; Index < 3; ++Index)
        {
            sigaction(Signals[Index], &Saved[Index], nullptr);
        }
    }
    FStopRequestGuard(const FStopRequestGuard&) = delete;
    FStopRequestGuard& operator=(const FStopRequestGuard&) = delete;

private:
    struct sigaction Saved[3] = {};
};
