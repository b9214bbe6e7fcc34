/*
 * Defines small automation tests with known outcomes: some pass, two fail on purpose, and one can
 * raise a signal partway through its body. The line constants are taken with __LINE__ plus a fixed
 * offset, so the lines between a constant and what it points to must not grow or shrink. The
 * StopProbe tests depend on SignalToRaise, which has to be set before the second one runs to have
 * an effect.
 */
#include "ProbeTests.h"

#include "Misc/AutomationTest.h"

#include <csignal>
#include <limits>

namespace ProbeTests
{
constexpr EAutomationTestFlags ProbeFlags = EAutomationTestFlags::EditorContext | EAutomationTestFlags::ProductFilter;

// The extern declaration in the header gives this const external linkage; on its own, a const at
// namespace scope is private to its source file.
const int32 PassChecksLine = __LINE__ + 1;
IMPLEMENT_SIMPLE_AUTOMATION_TEST(FProbePassChecksTest, "Probe.Pass.Checks", ProbeFlags)
bool FProbePassChecksTest::RunTest(const FString& /*Parameters*/)
{
    TestEqual(TEXT("case of ASCII letters"), TEXT("Saved/Shots/ABC.png"), TEXT("saved/shots/abc.PNG"));
    TestEqual(TEXT("both absent"), static_cast<const TCHAR*>(nullptr), static_cast<const TCHAR*>(nullptr));
    TestEqual(TEXT("int32"), int32(-7), int32(-7));
    TestEqual(TEXT("int64"), int64(1) << 40, int64(1) << 40);
    TestEqual(TEXT("uint64"), std::numeric_limits<uint64>::max(), std::numeric_limits<uint64>::max());
    // The difference is exactly 0.5, which binary floating point holds without rounding, so this
    // shows that the tolerance itself still passes.
    TestEqual(TEXT("tolerance reached exactly"), 1.5, 1.0, 0.5);
    TestEqual(TEXT("vector"), FVector(1.0, 2.0, 3.0), FVector(1.0, 2.0, 3.00001));
    TestTrue(TEXT("true"), true);
    TestFalse(TEXT("false"), false);
    return true;
}

const int32 PassInfoLine = __LINE__ + 1;
IMPLEMENT_SIMPLE_AUTOMATION_TEST(FProbePassInfoTest, "Probe.Pass.Info", ProbeFlags)
bool FProbePassInfoTest::RunTest(const FString& /*Parameters*/)
{
    AddInfo(TEXT("an information line"));
    return true;
}

// Two constants depend on the layout here: this one needs the macro on the very next line, and
// FailTextsFirstCheckLine needs the first check three lines below itself.
const int32 FailTextsLine = __LINE__ + 1;
IMPLEMENT_SIMPLE_AUTOMATION_TEST(FProbeFailTextsTest, "Probe.Fail.Texts", ProbeFlags)
const int32 FailTextsFirstCheckLine = __LINE__ + 3;
bool FProbeFailTextsTest::RunTest(const FString& /*Parameters*/)
{
    TestTrue(TEXT("first"), false);
    TestEqual(TEXT("second"), 1, 2);
    AddInfo(TEXT("still running"));
    // The body reports success, so the failure comes only from the checks recorded above.
    return true;
}

const int32 FailReturnsFalseLine = __LINE__ + 1;
IMPLEMENT_SIMPLE_AUTOMATION_TEST(FProbeFailReturnsFalseTest, "Probe.Fail.ReturnsFalse", ProbeFlags)
bool FProbeFailReturnsFalseTest::RunTest(const FString& /*Parameters*/)
{
    return false;
}
int32 SignalToRaise = 0;

IMPLEMENT_SIMPLE_AUTOMATION_TEST(FStopProbeBeforeTest, "StopProbe.1.Before", ProbeFlags)
bool FStopProbeBeforeTest::RunTest(const FString& /*Parameters*/)
{
    return true;
}

IMPLEMENT_SIMPLE_AUTOMATION_TEST(FStopProbeRaisesTest, "StopProbe.2.RaisesTheSignal", ProbeFlags)
bool FStopProbeRaisesTest::RunTest(const FString& /*Parameters*/)
{
    if (SignalToRaise != 0)
    {
        // The signal is delivered to this thread before raise returns, so the line below is logged
        // only if the signal does not end the process.
        raise(SignalToRaise);
    }
    AddInfo(TEXT("finished after the signal"));
    return true;
}

IMPLEMENT_SIMPLE_AUTOMATION_TEST(FStopProbeAfterTest, "StopProbe.3.After", ProbeFlags)
bool FStopProbeAfterTest::RunTest(const FString& /*Parameters*/)
{
    return true;
}
} // namespace ProbeTests
