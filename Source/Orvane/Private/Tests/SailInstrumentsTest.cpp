/*
 * Checks how key input moves the controls and how boat data becomes text, both for the instrument
 * panel and for the telemetry log line. The step functions are tried inside their range and at its
 * limits. The formatters get telemetry structs with just the fields that matter set, so the checks
 * also rely on the remaining fields starting at zero. Panel lines are picked by position, which
 * makes their order part of what is tested. The last cases put NaN and infinities into fields that
 * are normally written as whole numbers.
 */
#include "SailInstruments.h"
#include "CoreMinimal.h"
#include "Misc/AutomationTest.h"
#include "SailConsoleValues.h"
#include "SailControlSteps.h"
#include "SailTelemetryFormat.h"
#include "SailTestChecks.h"

#include <limits>

IMPLEMENT_SIMPLE_AUTOMATION_TEST(FOrvaneInstrumentsRudderTest, "Orvane.Instruments.Rudder", OrvaneTestFlags)
bool FOrvaneInstrumentsRudderTest::RunTest(const FString& /*Parameters*/)
{
    // The arguments are the current angle in radians, the key direction and the seconds passed.
    // Half a second gives 0.1745 rad or 10 degrees, a rate of 20 degrees per second.
    TestEqual(TEXT("half a second to port"), StepRudderByKeys(0.0, 1.0, 0.5), 0.17453292519943295, 1e-9);
    // 0.5 rad is 28.6 degrees; two seconds would add 40, so the result must stop at the limit,
    // 0.6109 rad or 35 degrees.
    TestEqual(TEXT("stops at 35 degrees"), StepRudderByKeys(0.5, 1.0, 2.0), 0.6108652381980153, 1e-9);
    // With no key held the rudder stays where it was left; it does not swing back to the centre.
    TestEqual(TEXT("no input, no change"), StepRudderByKeys(0.2, 0.0, 0.5), 0.2, 1e-12);
    return true;
}

IMPLEMENT_SIMPLE_AUTOMATION_TEST(FOrvaneInstrumentsSheetTest, "Orvane.Instruments.Sheet", OrvaneTestFlags)
bool FOrvaneInstrumentsSheetTest::RunTest(const FString& /*Parameters*/)
{
    // One second of easing adds 0.25, so the whole travel from 0 to 1 takes four seconds. The next
    // two rows would reach 1.15 and -0.15 and must stop at the ends.
    TestEqual(TEXT("easing"), StepSheetByKeys(0.5, 1.0, 1.0), 0.75, 1e-9);
    TestEqual(TEXT("cannot ease past 1"), StepSheetByKeys(0.9, 1.0, 1.0), 1.0, 1e-9);
    TestEqual(TEXT("cannot haul past 0"), StepSheetByKeys(0.1, -1.0, 1.0), 0.0, 1e-9);
    return true;
}

IMPLEMENT_SIMPLE_AUTOMATION_TEST(FOrvaneInstrumentsWindTest, "Orvane.Instruments.Wind", OrvaneTestFlags)
bool FOrvaneInstrumentsWindTest::RunTest(const FString& /*Parameters*/)
{
    // Each start lies closer to its limit than one step reaches: 0.4 would go below zero and 39.5
    // above 40, so both must land on the limit itself.
    TestEqual(TEXT("not below calm"), StepWindSpeed(0.4, 6.0, -1.0), 0.0, 1e-9);
    TestEqual(TEXT("not above 40"), StepWindSpeed(39.5, 6.0, 1.0), 40.0, 1e-9);
    return true;
}

IMPLEMENT_SIMPLE_AUTOMATION_TEST(FOrvaneInstrumentsFormatTest, "Orvane.Instruments.Format", OrvaneTestFlags)
bool FOrvaneInstrumentsFormatTest::RunTest(const FString& /*Parameters*/)
{
    // The instrument texts are compared with case: they are the system's own words.
    TestSameText(*this, TEXT("port"), FormatAngleWithSide(87.4), TEXT("087° P"));
    // Positive angles are port and negative ones starboard. The degrees are padded to three
    // digits.
    TestSameText(*this, TEXT("starboard"), FormatAngleWithSide(-45.0), TEXT("045° S"));
    // The side depends on the rounded number, not on the sign of the input: -0.2 is negative but
    // shows as zero, so no letter follows.
    TestSameText(*this, TEXT("no side on an angle that rounds to zero"), FormatAngleWithSide(-0.2), TEXT("000°"));

    // Speeds are given in metres per second and shown in knots: 2.52 * 1.9438 = 4.898, shown as
    // 4.9. Heel and rudder are left unset, and the upright and centred rows depend on that.
    FBoatTelemetry Sailing;
    Sailing.SpeedThroughWater = 2.572;
    Sailing.SpeedOverGround = 2.52;
    Sailing.HeadingDeg = 93.2;
    Sailing.Sheet = 0.75;
    Sailing.MainsailState = 2;
    const FSeaStats Sea{0.7, 0.565331, 3.654919};
    const TArray<FString> A = FormatInstrumentLines(Sailing, Sea, 60.0);
    // The checks below index fixed positions up to 13, so a wrong count has to stop the test
    // first.
    if (!TestEqual(TEXT("fourteen lines"), A.Num(), 14))
    {
        return false;
    }
    // Index is the line's place on the panel, so rows may stand in any order and need not cover
    // every line.
    struct FLine
    {
        int32 Index;
        const TCHAR* Label;
        const TCHAR* Expected;
    };
    // 2.572 m/s is 4.99957 kn: just under the rounding edge of "5.0".
    const FLine SailingLines[] = {
        {0, TEXT("speed in knots"), TEXT("Speed  5.0 kn")},    {1, TEXT("heading"), TEXT("Heading  093°")},
        {7, TEXT("sheet"), TEXT("Mainsheet  75 %")},           {8, TEXT("sail"), TEXT("Mainsail  drawing")},
        {4, TEXT("upright: no side"), TEXT("Heel  0°")},       {6, TEXT("rudder centred: no side"), TEXT("Rudder  0°")},
        {9, TEXT("sea factor"), TEXT("Sea factor  0.70")},     {10, TEXT("wave height"), TEXT("Wave height  0.6 m")},
        {11, TEXT("wave period"), TEXT("Wave period  3.7 s")}, {12, TEXT("over ground"), TEXT("Over ground  4.9 kn")},
    };
    for (const FLine& Line : SailingLines)
    {
        TestSameText(*this, Line.Label, A[Line.Index], Line.Expected);
    }

    // Values chosen for rounding and signs: -0.01 m/s must not show as -0.0, 359.7 rounds to 360
    // and wraps to 000, and 59.6 frames show as 60. Sheet and sail stay at their defaults, which
    // read as 0 % and lowered.
    FBoatTelemetry Still;
    Still.SpeedThroughWater = -0.01;
    Still.HeadingDeg = 359.7;
    Still.HeelDeg = -8.4;
    Still.LeewayDeg = -4.3;
    Still.TrueWindSpeed = 8.025;
    Still.TrueWindAngleDeg = 87.0;
    Still.ApparentWindSpeed = 8.797;
    Still.ApparentWindAngleDeg = -62.0;
    Still.RudderDeg = 5.2;
    const TArray<FString> B = FormatInstrumentLines(Still, FSeaStats{}, 59.6);
    if (!TestEqual(TEXT("fourteen lines again"), B.Num(), 14))
    {
        return false;
    }
    // Row number is line number here, covering the whole panel. A line added to or moved within
    // the panel shifts these rows and the fixed indices used elsewhere in the tests.
    const TCHAR* const StillLines[14][2] = {
        {TEXT("zero speed has no minus sign"), TEXT("Speed  0.0 kn")},
        {TEXT("heading 359.7 reads 000"), TEXT("Heading  000°")},
        {TEXT("true wind"), TEXT("True wind  15.6 kn  087° P")},
        {TEXT("apparent wind"), TEXT("Apparent wind  17.1 kn  062° S")},
        {TEXT("heeled to port"), TEXT("Heel  8° P")},
        {TEXT("leeway"), TEXT("Leeway  4°")},
        {TEXT("rudder to port"), TEXT("Rudder  5° P")},
        {TEXT("sheet hauled in"), TEXT("Mainsheet  0 %")},
        {TEXT("sail lowered"), TEXT("Mainsail  lowered")},
        {TEXT("flat sea"), TEXT("Sea factor  0.00")},
        {TEXT("no waves"), TEXT("Wave height  0.0 m")},
        {TEXT("no wave period"), TEXT("Wave period  0.0 s")},
        {TEXT("still over the ground"), TEXT("Over ground  0.0 kn")},
        {TEXT("frame rate"), TEXT("FPS  60")},
    };
    for (int32 Index = 0; Index < 14; ++Index)
    {
        TestSameText(*this, StillLines[Index][0], B[Index], StillLines[Index][1]);
    }

    // Heel names the side that is down: positive heel is starboard down, unlike the wind angles.
    FBoatTelemetry Capsized = Sailing;
    Capsized.HeelDeg = 135.0;
    TestSameText(*this, TEXT("capsized, starboard side down"), FormatInstrumentLines(Capsized, Sea, 60.0)[4],
                 TEXT("Heel  135° S"));
    // The size is rounded and the side kept, so -179.6 reads 180 to port and is not turned into
    // its starboard twin.
    Capsized.HeelDeg = -179.6;
    TestSameText(*this, TEXT("upside down, port side down"), FormatInstrumentLines(Capsized, Sea, 60.0)[4],
                 TEXT("Heel  180° P"));

    // The flags add a word at the end of the rudder and over-ground lines and leave the number
    // before it unchanged; no further lines appear.
    FBoatTelemetry Aground = Sailing;
    Aground.RudderDeg = 35.0;
    Aground.bGrounded = true;
    Aground.bRudderStalled = true;
    const TArray<FString> D = FormatInstrumentLines(Aground, Sea, 60.0);
    if (!TestEqual(TEXT("fourteen lines with the flags"), D.Num(), 14))
    {
        return false;
    }
    TestSameText(*this, TEXT("rudder stalled"), D[6], TEXT("Rudder  35° P  stalled"));
    TestSameText(*this, TEXT("aground"), D[12], TEXT("Over ground  4.9 kn  aground"));

    // Halves go away from zero on the rounded integer, and the sign comes from it: no "-0.0".
    const TCHAR* const FixedCases[][3] = {
        {TEXT("0.05"), TEXT("0.1"), nullptr},       {TEXT("-0.05"), TEXT("-0.1"), nullptr},
        {TEXT("0.25"), TEXT("0.3"), nullptr},       {TEXT("12.0"), TEXT("12.0"), nullptr},
        {TEXT("-123.45"), TEXT("-123.5"), nullptr}, {TEXT("1.005"), nullptr, TEXT("1.00")},
        {TEXT("0.125"), nullptr, TEXT("0.13")},     {TEXT("1.5"), nullptr, TEXT("1.50")},
        {TEXT("-0.004"), nullptr, TEXT("0.00")},
    };
    // Each row holds the number as text, then the expected text with one and with two decimals;
    // nullptr skips that formatter. Scaling shows the rule: 0.125 * 100 = 12.5 goes to 13, while
    // 1.005 is stored slightly below its written value and gives 100.
    for (const auto& Case : FixedCases)
    {
        double Value = 0.0;
        LexTryParseString(Value, Case[0]);
        if (Case[1])
        {
            TestSameText(*this, FString::Printf(TEXT("one decimal of %s"), Case[0]), FormatFixed1(Value), Case[1]);
        }
        if (Case[2])
        {
            TestSameText(*this, FString::Printf(TEXT("two decimals of %s"), Case[0]), FormatFixed2(Value), Case[2]);
        }
    }
    return true;
}

namespace
{
// The instrument and telemetry fields that carry whole numbers must never convert a non-finite value
// to an integer: they are written like the decimal fields.
struct FNonFiniteCase
{
    double Value;
    const TCHAR* Text;
};
// Negative infinity has its own row because a sign can be lost on the way, as the leeway line does
// on purpose.
constexpr FNonFiniteCase NonFiniteCases[] = {
    {std::numeric_limits<double>::quiet_NaN(), TEXT("nan")},
    {std::numeric_limits<double>::infinity(), TEXT("inf")},
    {-std::numeric_limits<double>::infinity(), TEXT("-inf")},
};
} // namespace

IMPLEMENT_SIMPLE_AUTOMATION_TEST(FOrvaneInstrumentsTelemetryLogTest, "Orvane.Instruments.TelemetryLog", OrvaneTestFlags)
bool FOrvaneInstrumentsTelemetryLogTest::RunTest(const FString& /*Parameters*/)
{
    // The log line differs from the panel: heading has no padding, rudder keeps its sign instead
    // of a side letter, the sheet is a fraction, and wind stays in metres per second. Only boat
    // speed is converted, 1.5 m/s to 2.9 knots.
    FBoatTelemetry Example;
    Example.SimTime = 12.0;
    Example.SpeedThroughWater = 1.5;
    Example.HeadingDeg = 120.4;
    Example.RudderDeg = 20.0;
    Example.Sheet = 0.5;
    Example.MainsailState = 2;
    TestSameText(*this, TEXT("the documented example"),
                 FormatTelemetryLine(Example, FSeaSettings{6.0, 0.0, 1, 0.7}, true, true, 0.0, 3500.0),
                 TEXT("Telemetry t=12.0 rudder_deg=20.0 sheet=0.50 sail=drawing speed_kn=2.9 heading=120 wind_mps=6.0 "
                      "wind_from=0 sea=0.70 instruments=1 help=1 cam_yaw_offset=0.0 cam_len=3500"));

    // A heading of 359.7 wraps to 0 here too, and -0.04 loses its minus sign once it rounds to
    // zero. The camera values show the other direction: -29.96 becomes -30.0 and 3181.8 becomes
    // 3182.
    FBoatTelemetry Signs;
    Signs.SimTime = 0.0083;
    Signs.HeadingDeg = 359.7;
    Signs.RudderDeg = -0.04;
    Signs.Sheet = 0.256;
    Signs.MainsailState = 0;
    TestSameText(*this, TEXT("rounding and signs"),
                 FormatTelemetryLine(Signs, FSeaSettings{8.0, 350.0, 1, 0.7}, false, false, -29.96, 3181.8),
                 TEXT("Telemetry t=0.0 rudder_deg=0.0 sheet=0.26 sail=lowered speed_kn=0.0 heading=0 wind_mps=8.0 "
                      "wind_from=350 sea=0.70 instruments=0 help=0 cam_yaw_offset=-30.0 cam_len=3182"));

    // The remaining sail state, 1 for luffing, is covered here, with a half that rounds up, 0.125
    // to 0.13, and a negative angle that keeps its sign.
    FBoatTelemetry Halves;
    Halves.RudderDeg = -12.34;
    Halves.Sheet = 0.125;
    Halves.MainsailState = 1;
    TestSameText(*this, TEXT("negative numbers and halves"),
                 FormatTelemetryLine(Halves, FSeaSettings{6.0, 0.0, 1, 0.7}, true, true, -0.04, 3500.0),
                 TEXT("Telemetry t=0.0 rudder_deg=-12.3 sheet=0.13 sail=luffing speed_kn=0.0 heading=0 wind_mps=6.0 "
                      "wind_from=0 sea=0.70 instruments=1 help=1 cam_yaw_offset=0.0 cam_len=3500"));

    for (const FNonFiniteCase& Case : NonFiniteCases)
    {
        FBoatTelemetry Broken;
        Broken.HeadingDeg = Case.Value;
        Broken.Sheet = Case.Value;
        const FString Line =
            FormatTelemetryLine(Broken, FSeaSettings{6.0, Case.Value, 1, 0.7}, false, false, 0.0, Case.Value);
        const FString Expected = FString::Printf(
            TEXT("Telemetry t=0.0 rudder_deg=0.0 sheet=%s sail=lowered speed_kn=0.0 heading=%s wind_mps=6.0 "
                 "wind_from=%s sea=0.70 instruments=0 help=0 cam_yaw_offset=0.0 cam_len=%s"),
            Case.Text, Case.Text, Case.Text, Case.Text);
        TestSameText(*this, FString::Printf(TEXT("%s in the whole-number fields"), Case.Text), Line, Expected);
        // The integer helper answers 0 for a broken value, yet the text must read nan or inf. The
        // formatters therefore cannot take their text from this number alone.
        TestEqual(TEXT("a broken heading rounds to no whole degree"), RoundWholeDegrees(Case.Value), 0);

        FBoatTelemetry Hud;
        Hud.HeadingDeg = Case.Value;
        Hud.Sheet = Case.Value;
        Hud.LeewayDeg = Case.Value;
        const TArray<FString> Lines = FormatInstrumentLines(Hud, FSeaStats{}, Case.Value);
        // A wrong count skips only this block, so the other non-finite values are still tried.
        if (TestEqual(TEXT("fourteen lines of a broken reading"), Lines.Num(), 14))
        {
            TestSameText(*this, TEXT("broken heading"), Lines[1], FString::Printf(TEXT("Heading  %s°"), Case.Text));
            // Leeway is shown without a sign, so negative infinity reads inf. Only NaN is unequal
            // to itself, which is how the expected text is chosen.
            TestSameText(*this, TEXT("broken leeway"), Lines[5],
                         FString::Printf(TEXT("Leeway  %s°"), Case.Value != Case.Value ? TEXT("nan") : TEXT("inf")));
            TestSameText(*this, TEXT("broken sheet"), Lines[7], FString::Printf(TEXT("Mainsheet  %s %%"), Case.Text));
            TestSameText(*this, TEXT("broken frame rate"), Lines[13], FString::Printf(TEXT("FPS  %s"), Case.Text));
        }
    }
    return true;
}
