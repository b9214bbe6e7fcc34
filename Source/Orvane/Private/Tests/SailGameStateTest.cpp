/*
 * Checks how wind and sea values typed at the console or stepped by keys are brought into range
 * before the sea uses them. The step functions take the console's value, the value now applied and
 * the change; the applied value stands in when the console's is NaN. SanitiseSeaSettings follows
 * the same rule for a whole set of settings. Speed and sea factor are clamped, while the direction
 * wraps around the compass.
 */
#include "CoreMinimal.h"
#include "Misc/AutomationTest.h"
#include "SailConsoleValues.h"
#include "SailTestChecks.h"

#include <limits>

namespace
{
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// A single-precision 0.7 as a console variable holds it, widened to double.
const double FloatPointSeven = static_cast<double>(0.7f);
} // namespace

IMPLEMENT_SIMPLE_AUTOMATION_TEST(FOrvaneGameStateWindKeysTest, "Orvane.GameState.WindKeys", OrvaneTestFlags)
bool FOrvaneGameStateWindKeysTest::RunTest(const FString& /*Parameters*/)
{
    // The step starts from the applied 6, giving 6 + 1 = 7.
    TestEqual(TEXT("a typed nan is ignored, not read as 40 m/s"), StepWindSpeed(NaN, 6.0, 1.0), 7.0, 1e-12);
    TestEqual(TEXT("top"), StepWindSpeed(39.5, 6.0, 1.0), 40.0, 1e-12);
    TestEqual(TEXT("bottom"), StepWindSpeed(0.5, 6.0, -1.0), 0.0, 1e-12);
    // 355 + 10 = 365, which wraps to 5.
    TestEqual(TEXT("veers past north"), StepWindFrom(355.0, 0.0, 10.0), 5.0, 1e-9);
    // 350 + 10 reaches exactly 360, which must read as 0.
    TestEqual(TEXT("nan direction"), StepWindFrom(NaN, 350.0, 10.0), 0.0, 1e-9);
    return true;
}

IMPLEMENT_SIMPLE_AUTOMATION_TEST(FOrvaneGameStateConsoleValuesTest, "Orvane.GameState.ConsoleValues", OrvaneTestFlags)
bool FOrvaneGameStateConsoleValuesTest::RunTest(const FString& /*Parameters*/)
{
    // Wind speed, wind direction, seed and sea factor, each different from the values passed in
    // below where a fallback is checked.
    const FSeaSettings Current{8.0, 20.0, 3, 0.7};

    const FSeaSettings AllNaN = SanitiseSeaSettings(Current, NaN, NaN, NaN);
    TestEqual(TEXT("nan keeps speed"), AllNaN.WindSpeed, 8.0);
    TestEqual(TEXT("nan keeps direction"), AllNaN.WindFromDeg, 20.0);

    const FSeaSettings High = SanitiseSeaSettings(Current, 50.0, 370.0, 0.7);
    TestEqual(TEXT("clamped"), High.WindSpeed, 40.0);
    TestEqual(TEXT("wrapped"), High.WindFromDeg, 10.0, 1e-9);

    const FSeaSettings Low = SanitiseSeaSettings(Current, -3.0, -10.0, 0.7);
    TestEqual(TEXT("not below calm"), Low.WindSpeed, 0.0);
    TestEqual(TEXT("wrapped below"), Low.WindFromDeg, 350.0, 1e-9);
    // The seed is not among the arguments, so it can only come from Current.
    TestEqual(TEXT("seed kept"), Low.Seed, static_cast<uint64>(3));
    return true;
}

IMPLEMENT_SIMPLE_AUTOMATION_TEST(FOrvaneGameStateSeaFactorKeysTest, "Orvane.GameState.SeaFactorKeys", OrvaneTestFlags)
bool FOrvaneGameStateSeaFactorKeysTest::RunTest(const FString& /*Parameters*/)
{
    TestEqual(TEXT("a typed nan is ignored"), StepSeaFactor(NaN, 0.7, 0.1), 0.8, 1e-12);
    TestEqual(TEXT("top"), StepSeaFactor(1.45, 0.7, 0.1), 1.5, 1e-12);
    TestEqual(TEXT("bottom"), StepSeaFactor(0.05, 0.7, -0.1), 0.0, 1e-12);
    // The float 0.7 widens to about 0.699999988, so a bare sum would miss 0.8 by about 1.2e-8, far
    // outside the tolerance; rounding to hundredths removes that.
    TestEqual(TEXT("float steps land on hundredths"), StepSeaFactor(FloatPointSeven, 0.7, 0.1), 0.8, 1e-12);

    const FSeaSettings Current{8.0, 20.0, 1, 0.7};
    TestEqual(TEXT("clamped"), SanitiseSeaSettings(Current, 8.0, 20.0, 2.0).SeaFactor, 1.5);
    // Falls back to the factor in Current, not to a limit of the range.
    TestEqual(TEXT("nan keeps the applied factor"), SanitiseSeaSettings(Current, 8.0, 20.0, NaN).SeaFactor, 0.7);
    // Tolerance 0: the very double of the default settings, so the first application rebuilds nothing.
    TestEqual(TEXT("a float 0.7 is exactly 0.7"),
              SanitiseSeaSettings(FSeaSettings{6.0, 0.0, 1, 0.7}, 6.0, 0.0, FloatPointSeven).SeaFactor, 0.7, 0.0);

    // A key writes its result as the console would read it back: single precision, six significant digits.
    TestSameText(*this, TEXT("a stepped factor is written as 0.8"), FormatConsoleFloat(0.8), TEXT("0.8"));
    // The limit counts all digits, not decimals: three before the point leave three after it, and
    // the last is rounded up.
    TestSameText(*this, TEXT("six significant digits"), FormatConsoleFloat(123.456789), TEXT("123.457"));
    return true;
}
