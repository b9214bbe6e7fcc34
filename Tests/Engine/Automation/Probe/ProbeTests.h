#pragma once

// The probe automation tests and the source lines of their definitions.

#include "CoreMinimal.h"

namespace ProbeTests
{
// "Probe.Pass.Checks": every assertion kind, each passing.
extern const int32 PassChecksLine;
// "Probe.Pass.Info": one information line.
extern const int32 PassInfoLine;
// "Probe.Fail.Texts": a failing truth check then a failing integer check, then an information line.
extern const int32 FailTextsLine;
// "Probe.Fail.ReturnsFalse": no failed check, but the body returns false.
extern const int32 FailReturnsFalseLine;
// The line of the failing truth check in "Probe.Fail.Texts".
extern const int32 FailTextsFirstCheckLine;

// "StopProbe.1.Before", "StopProbe.2.RaisesTheSignal" and "StopProbe.3.After" pass; the second raises
// SignalToRaise (none while it is 0) and then logs "finished after the signal". They are apart from
// "Probe." so that no other selection raises a signal.
extern int32 SignalToRaise;
} // namespace ProbeTests
