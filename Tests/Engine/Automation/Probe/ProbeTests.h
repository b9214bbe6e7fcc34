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
} // namespace ProbeTests
