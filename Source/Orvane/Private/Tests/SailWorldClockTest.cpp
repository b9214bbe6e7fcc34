/*
 * Checks how the world clock turns uneven frame times into whole steps of 1/120 s. Advance returns
 * the steps due and keeps the unused time for the next call, so the tests feed one clock several
 * deltas and read its count, fraction and display time afterwards.
 */
#include "SailWorldClock.h"
#include "CoreMinimal.h"
#include "Misc/AutomationTest.h"
#include "SailTestChecks.h"

#include <cmath>
#include <limits>

IMPLEMENT_SIMPLE_AUTOMATION_TEST(FOrvaneClockStepsMatchRealTimeTest, "Orvane.Clock.StepsMatchRealTime", OrvaneTestFlags)
bool FOrvaneClockStepsMatchRealTimeTest::RunTest(const FString& /*Parameters*/)
{
    FSailWorldClock Clock;
    int32 Count = 0;
    for (int32 Frame = 0; Frame < 60; ++Frame)
    {
        Count += Clock.Advance(1.0 / 60.0);
    }
    // Each frame is worth two steps, but rounding in the summed remainder may push the last step
    // past the final frame.
    TestTrue(TEXT("120 steps a second"), std::abs(Count - 120) <= 1);
    TestEqual(TEXT("counted"), Clock.Steps, static_cast<int64>(Count));
    TestEqual(TEXT("now"), StepsToSeconds(Clock), Count * StepSeconds, 1e-12);
    return true;
}

IMPLEMENT_SIMPLE_AUTOMATION_TEST(FOrvaneClockLongFrameIsClampedTest, "Orvane.Clock.LongFrameIsClamped", OrvaneTestFlags)
bool FOrvaneClockLongFrameIsClampedTest::RunTest(const FString& /*Parameters*/)
{
    FSailWorldClock Clock;
    TestEqual(TEXT("a 2 s hitch takes 8 steps"), Clock.Advance(2.0), 8);
    // Two seconds are worth 240 steps. Were the 232 not taken still owed, this half-step frame
    // would return more than one.
    TestTrue(TEXT("and leaves no backlog"), Clock.Advance(1.0 / 240.0) <= 1);
    return true;
}

IMPLEMENT_SIMPLE_AUTOMATION_TEST(FOrvaneClockBrokenDeltaIsIgnoredTest, "Orvane.Clock.BrokenDeltaIsIgnored",
                                 OrvaneTestFlags)
bool FOrvaneClockBrokenDeltaIsIgnoredTest::RunTest(const FString& /*Parameters*/)
{
    // One clock through the whole table: the last row holds only if the broken deltas left the half
    // step of the first row in the remainder.
    struct FCase
    {
        double Delta;
        const TCHAR* Label;
        int32 Expected;
    };
    const FCase Cases[] = {
        {1.0 / 240.0, TEXT("half a step"), 0},
        {-1.0, TEXT("negative"), 0},
        {0.0, TEXT("zero"), 0},
        {std::numeric_limits<double>::quiet_NaN(), TEXT("NaN"), 0},
        {std::numeric_limits<double>::infinity(), TEXT("infinity"), 0},
        {1.0 / 240.0, TEXT("the half step owed is kept"), 1},
    };
    FSailWorldClock Clock;
    for (const FCase& Case : Cases)
    {
        // Infinity must give 0, not the 8 steps of a long frame, and a NaN added to the remainder
        // would spoil every later sum.
        TestEqual(Case.Label, Clock.Advance(Case.Delta), Case.Expected);
    }
    return true;
}

IMPLEMENT_SIMPLE_AUTOMATION_TEST(FOrvaneClockDisplayTimeTrailsByOneStepTest, "Orvane.Clock.DisplayTimeTrailsByOneStep",
                                 OrvaneTestFlags)
bool FOrvaneClockDisplayTimeTrailsByOneStepTest::RunTest(const FString& /*Parameters*/)
{
    FSailWorldClock Clock;
    TestEqual(TEXT("before the first step"), Clock.DisplayTime(), 0.0);
    // One and a half steps: one is taken and half stays. Display time is then (1 - 1 + 0.5) / 120
    // = 0.0041667 s.
    Clock.Advance(0.0125);
    TestEqual(TEXT("one step"), Clock.Steps, static_cast<int64>(1));
    TestEqual(TEXT("half a step waiting"), Clock.StepFraction(), 0.5, 1e-9);
    TestEqual(TEXT("drawn half a step after the previous state"), Clock.DisplayTime(), 0.004166666666666667, 1e-12);
    return true;
}
