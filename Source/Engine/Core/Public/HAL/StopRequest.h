#pragma once

// A request from outside to stop the run: SIGINT (Ctrl-C at a terminal), SIGTERM (kill, a service
// manager) or SIGHUP (the terminal closed). The handler only records the first of them; the run asks for
// the request where it can end cleanly (the frame loop after the frame in hand, the automation runner
// after the test in hand), says so, and exits with ExitStatusFor the signal.
//
// After the first of them the three signals take their default action again, so a second one ends at
// once a run that no longer gets to ask (a frame that hangs). On Windows the C runtime gives SIGINT
// (Ctrl-C) and SIGTERM and resets the signal it delivers itself; there is no SIGHUP.

#include "Containers/String.h"
#include "CoreTypes.h"

struct FStopRequest
{
    // Installs the handlers and forgets any earlier request: once, at the start of the program, before
    // any library installs handlers of its own (and again by a test that raises a signal once more).
    static void InstallSignalHandlers();
    // The number of the signal that asked the run to stop; 0 while none has.
    static int32 GetSignal();
    // "SIGINT", "SIGTERM", "SIGHUP"; "signal N" for any other.
    static FString SignalName(int32 Signal);
    // 128 + the signal's number: the status by which a shell tells a run that a signal ended.
    static int32 ExitStatusFor(int32 Signal) { return 128 + Signal; }
};
