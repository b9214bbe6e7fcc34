/*
 * Checks the rudder and sheet gauges as plain arithmetic: marker and fill fractions along the
 * bars, label positions, and screen rectangles at several sizes. The first test runs tables of
 * inputs through function pointers. The second builds layouts through one helper that fixes every
 * size except the screen's, compares them with expected pixels, and hands the 1920 x 1080 and 1024
 * x 600 ones to a shared check that nothing overlaps or leaves the screen. That check also places
 * the key list from the layout it is given.
 */
#include "SailGauges.h"
#include "CoreMinimal.h"
#include "Misc/AutomationTest.h"
#include "SailKeyHelp.h"
#include "SailTestChecks.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Input for the broken-reading rows. NaN is unequal to every number, so those rows expect a
// definite fallback instead: the centre for the rudder, an empty bar for the sheet.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
} // namespace

IMPLEMENT_SIMPLE_AUTOMATION_TEST(FOrvaneGaugesMarkersTest, "Orvane.Gauges.Markers", OrvaneTestFlags)
bool FOrvaneGaugesMarkersTest::RunTest(const FString& /*Parameters*/)
{
    // One row holds a function, its input and the expected place along the bar, 0 at the left end
    // and 1 at the right. The function pointer lets rudder and sheet rows share one loop.
    struct FMarkerCase
    {
        const TCHAR* Label;
        double (*Fraction)(double);
        double Input;
        double Expected;
        double Tolerance;
    };
    // This engine constant is 1e-4, close enough for rows that land on an end or on the centre.
    // The 17.5 row asks for 1e-12 instead.
    const double Default = UE_KINDA_SMALL_NUMBER;
    // Port is positive and lies on the left. The scale spans 70 degrees, so 17.5 to port gives 0.5
    // - 17.5 / 70 = 0.25. An input of 50 is past the end and has to stop at 0.
    const FMarkerCase Markers[] = {
        {TEXT("centred"), &RudderMarkerFraction, 0.0, 0.5, Default},
        {TEXT("full to port: the left end"), &RudderMarkerFraction, 35.0, 0.0, Default},
        {TEXT("full to starboard: the right end"), &RudderMarkerFraction, -35.0, 1.0, Default},
        {TEXT("17.5 to port"), &RudderMarkerFraction, 17.5, 0.25, 1e-12},
        {TEXT("clamped"), &RudderMarkerFraction, 50.0, 0.0, Default},
        {TEXT("broken reading"), &RudderMarkerFraction, NaN, 0.5, Default},
        {TEXT("hauled in"), &SheetFillFraction, 0.0, 0.0, Default},
        {TEXT("eased"), &SheetFillFraction, 1.0, 1.0, Default},
    };
    for (const FMarkerCase& Case : Markers)
    {
        TestEqual(Case.Label, Case.Fraction(Case.Input), Case.Expected, Case.Tolerance);
    }

    // The words are drawn as they stand: "STALLED" in capitals is the point of the word.
    TestSameText(*this, TEXT("rudder label"), RudderLabelText(), TEXT("Rudder"));
    TestSameText(*this, TEXT("stalled word"), StalledLabelText(), TEXT("STALLED"));

    // X and Y of the result are two horizontal positions, not a point. The bar's centre is 720 +
    // 240 = 960; half of the 59 px word to its left is 930.5, expected as the whole pixel 931. The
    // second word starts 59 + 12 = 71 px further right.
    const FVector2D Placement = RudderLabelPlacement(FSailRect{720.0, 987.0, 480.0, 23.0}, 59.0);
    TestEqual(TEXT("Rudder centred on the line"), Placement.X, 931.0, 1e-12);
    TestEqual(TEXT("STALLED after it, past the gap"), Placement.Y, Placement.X + 71.0, 1e-12);
    TestEqual(TEXT("the default gap"), Placement.Y - Placement.X, 71.0, 1e-12);

    // The ticks sit at 20 degrees either side on the same 70 degree scale: 0.5 - 20 / 70 = 0.2143
    // and 0.5 + 20 / 70 = 0.7857.
    const FSailGaugeSpan Stall = RudderStallMarks();
    TestEqual(TEXT("stall tick to port"), Stall.From, 0.2142857142857143, 1e-12);
    TestEqual(TEXT("stall tick to starboard"), Stall.To, 0.7857142857142857, 1e-12);

    struct FSpanCase
    {
        const TCHAR* Text;
        FSailGaugeSpan (*Span)(double);
        double Input;
        double From;
        double To;
    };
    // From never exceeds To, whichever way the rudder points: to port the marker is From and the
    // centre is To, to starboard the centre comes first. No fill is a span of zero width, at 0.5
    // for the rudder and at 0 for the sheet.
    const FSpanCase Spans[] = {
        {TEXT("rudder centred: no fill"), &RudderFillSpan, 0.0, 0.5, 0.5},
        {TEXT("17.5 to port: from the marker to the centre"), &RudderFillSpan, 17.5, 0.25, 0.5},
        {TEXT("full to starboard: the right half"), &RudderFillSpan, -35.0, 0.5, 1.0},
        {TEXT("rudder broken reading: no fill"), &RudderFillSpan, NaN, 0.5, 0.5},
        {TEXT("sheet half out"), &SheetFillSpan, 0.5, 0.0, 0.5},
        {TEXT("sheet hauled in: no fill"), &SheetFillSpan, 0.0, 0.0, 0.0},
        {TEXT("sheet broken reading: no fill"), &SheetFillSpan, NaN, 0.0, 0.0},
    };
    for (const FSpanCase& Case : Spans)
    {
        const FSailGaugeSpan Span = Case.Span(Case.Input);
        TestEqual(FString::Printf(TEXT("%s: from"), Case.Text), Span.From, Case.From, 1e-12);
        TestEqual(FString::Printf(TEXT("%s: to"), Case.Text), Span.To, Case.To, 1e-12);
    }
    // Returning true does not hide a failure: a failed check has already recorded an error on the
    // test, and that fails it.
    return true;
}

namespace
{
// Its bottom edge is 24 + 316 = 340, the same 340 that LayoutAt passes on. Change both together,
// or the sheet gauge is laid out under a panel that the overlap checks do not see.
const FSailRect Instruments{24.0, 24.0, 270.0, 316.0};
const FVector2D KeyListSize(465.0, 285.0);

FSailGaugeLayout LayoutAt(double Width, double Height)
{
    // After the screen size come the instruments' bottom edge, the margin, the label line height,
    // and the sizes of the rudder and sheet bars. The expected rectangles below are derived from
    // these numbers.
    return ComputeGaugeLayout(Width, Height, 340.0, 24.0, 23.0, FVector2D(480.0, 22.0), FVector2D(300.0, 22.0));
}

double Right(const FSailRect& R)
{
    return R.X + R.Width;
}

double Bottom(const FSailRect& R)
{
    return R.Y + R.Height;
}

// Rectangles that only touch along an edge do not overlap.
bool Overlap(const FSailRect& A, const FSailRect& B)
{
    return !(Right(A) <= B.X || Right(B) <= A.X || Bottom(A) <= B.Y || Bottom(B) <= A.Y);
}

bool Inside(const FSailRect& Box, const FSailRect& Block)
{
    // Shared edges count as inside. This is needed because a label and its bar reach the very
    // edges of their block.
    return Box.X >= Block.X && Box.Y >= Block.Y && Right(Box) <= Right(Block) && Bottom(Box) <= Bottom(Block);
}

bool Near(double A, double B)
{
    // At coordinates near 1000 this allows only a few steps of double rounding, so the layout must
    // hit the expected pixels practically exactly.
    return std::fabs(A - B) <= 1e-12;
}

// Where the HUD puts the key list beside this layout: beside or under the left column.
FSailRect PlaceKeyList(double Width, const FSailGaugeLayout& Layout)
{
    // The column reaches as far as the wider and the lower of its two parts. With the sheet block
    // at 24, 364 and 300 x 45 that is 324 and 409, not the panel's own 294 and 340.
    const double ColumnRight = std::max(Right(Layout.SheetBlock), Right(Instruments));
    const double ColumnBottom = std::max(Bottom(Layout.SheetBlock), Bottom(Instruments));
    const FVector2D Corner = PlaceKeyHelpList(Width, ColumnRight, ColumnBottom, KeyListSize.X, 24.0);
    return FSailRect{Corner.X, Corner.Y, KeyListSize.X, KeyListSize.Y};
}

void CheckGaugeBoxes(FAutomationTestBase& Test, const TCHAR* Name, double Width, double Height,
                     const FSailGaugeLayout& Layout)
{
    const FSailRect Boxes[4] = {Layout.RudderLabel, Layout.RudderBar, Layout.SheetLabel, Layout.SheetBar};
    const FSailRect Blocks[4] = {Layout.RudderBlock, Layout.RudderBlock, Layout.SheetBlock, Layout.SheetBlock};
    for (int32 I = 0; I < 4; ++I)
    {
        Test.TestTrue(FString::Printf(TEXT("%s: box %d inside its block"), Name, I), Inside(Boxes[I], Blocks[I]));
        // Starting at I + 1 tests each pair once and never a box against itself, which would
        // always overlap.
        for (int32 J = I + 1; J < 4; ++J)
        {
            Test.TestFalse(FString::Printf(TEXT("%s: boxes %d and %d do not overlap"), Name, I, J),
                           Overlap(Boxes[I], Boxes[J]));
        }
    }
    const FSailRect KeyList = PlaceKeyList(Width, Layout);
    const FSailRect Screen{0.0, 0.0, Width, Height};
    const struct
    {
        const TCHAR* Word;
        FSailRect Block;
    } Named[] = {{TEXT("rudder block"), Layout.RudderBlock}, {TEXT("sheet block"), Layout.SheetBlock}};
    for (const auto& Block : Named)
    {
        Test.TestTrue(FString::Printf(TEXT("%s: the %s on the screen"), Name, Block.Word), Inside(Block.Block, Screen));
        Test.TestFalse(FString::Printf(TEXT("%s: the %s clear of the instruments"), Name, Block.Word),
                       Overlap(Block.Block, Instruments));
        Test.TestFalse(FString::Printf(TEXT("%s: the %s clear of the key list"), Name, Block.Word),
                       Overlap(Block.Block, KeyList));
    }
    Test.TestFalse(FString::Printf(TEXT("%s: the two blocks apart"), Name),
                   Overlap(Layout.RudderBlock, Layout.SheetBlock));
}

bool SameRect(const FSailRect& A, const FSailRect& B)
{
    return Near(A.X, B.X) && Near(A.Y, B.Y) && Near(A.Width, B.Width) && Near(A.Height, B.Height);
}
} // namespace

IMPLEMENT_SIMPLE_AUTOMATION_TEST(FOrvaneGaugesLayoutTest, "Orvane.Gauges.Layout", OrvaneTestFlags)
bool FOrvaneGaugesLayoutTest::RunTest(const FString& /*Parameters*/)
{
    // The rudder block is centred, (1920 - 480) / 2 = 720, and ends 48 px above the bottom at
    // 1032, so its top is 1032 - 45 = 987. The sheet block starts one margin under the
    // instruments, 340 + 24 = 364.
    const FSailGaugeLayout Full = LayoutAt(1920.0, 1080.0);
    TestTrue(TEXT("1920 x 1080: rudder label"), SameRect(Full.RudderLabel, {720.0, 987.0, 480.0, 23.0}));
    TestTrue(TEXT("1920 x 1080: rudder bar"), SameRect(Full.RudderBar, {720.0, 1010.0, 480.0, 22.0}));
    TestTrue(TEXT("1920 x 1080: rudder block"), SameRect(Full.RudderBlock, {720.0, 987.0, 480.0, 45.0}));
    TestTrue(TEXT("1920 x 1080: sheet label"), SameRect(Full.SheetLabel, {24.0, 364.0, 300.0, 23.0}));
    TestTrue(TEXT("1920 x 1080: sheet bar"), SameRect(Full.SheetBar, {24.0, 387.0, 300.0, 22.0}));
    TestTrue(TEXT("1920 x 1080: sheet block"), SameRect(Full.SheetBlock, {24.0, 364.0, 300.0, 45.0}));
    CheckGaugeBoxes(*this, TEXT("1920 x 1080"), 1920.0, 1080.0, Full);

    // Half a pixel is allowed here, as centring an odd width on whole pixels can miss by that
    // much.
    TestEqual(TEXT("the rudder block centred"), Full.RudderBlock.X + Full.RudderBlock.Width * 0.5, 960.0, 0.5);
    TestEqual(TEXT("the rudder block 48 px above the bottom"), Bottom(Full.RudderBlock), 1032.0, 1e-12);
    TestTrue(TEXT("the rudder bar right under its label"),
             Near(Full.RudderBar.X, Full.RudderLabel.X) && Near(Full.RudderBar.Y, Bottom(Full.RudderLabel)));
    TestTrue(TEXT("the rudder bar 480 x 22"), Near(Full.RudderBar.Width, 480.0) && Near(Full.RudderBar.Height, 22.0));
    TestEqual(TEXT("the rudder block: a label line and the bar"), Full.RudderBlock.Height, 45.0, 1e-12);
    TestTrue(TEXT("the sheet block a margin under the instruments"),
             Near(Full.SheetBlock.X, 24.0) && Near(Full.SheetBlock.Y, Bottom(Instruments) + 24.0));
    TestTrue(TEXT("the sheet bar right under its label"),
             Near(Full.SheetBar.X, Full.SheetLabel.X) && Near(Full.SheetBar.Y, Bottom(Full.SheetLabel)));
    TestTrue(TEXT("the sheet bar 300 x 22"), Near(Full.SheetBar.Width, 300.0) && Near(Full.SheetBar.Height, 22.0));
    TestEqual(TEXT("the sheet block: a label line and the bar"), Full.SheetBlock.Height, 45.0, 1e-12);

    // Only the rudder gauge follows the screen: (1024 - 480) / 2 = 272 and 600 - 48 - 45 = 507.
    // The sheet gauge hangs from the instruments and must not move.
    const FSailGaugeLayout Small = LayoutAt(1024.0, 600.0);
    TestTrue(TEXT("1024 x 600: rudder label"), SameRect(Small.RudderLabel, {272.0, 507.0, 480.0, 23.0}));
    TestTrue(TEXT("1024 x 600: rudder bar"), SameRect(Small.RudderBar, {272.0, 530.0, 480.0, 22.0}));
    TestTrue(TEXT("1024 x 600: rudder block"), SameRect(Small.RudderBlock, {272.0, 507.0, 480.0, 45.0}));
    TestTrue(TEXT("1024 x 600: the sheet gauge as at 1080p"), SameRect(Small.SheetLabel, Full.SheetLabel) &&
                                                                  SameRect(Small.SheetBar, Full.SheetBar) &&
                                                                  SameRect(Small.SheetBlock, Full.SheetBlock));
    CheckGaugeBoxes(*this, TEXT("1024 x 600"), 1024.0, 600.0, Small);

    // A margin is kept on both sides: 400 - 2 * 24 = 352. At 220 the same sum gives 172, so the
    // 200 px minimum takes over.
    TestEqual(TEXT("400 px wide: the bar narrows to fit"), LayoutAt(400.0, 600.0).RudderBar.Width, 352.0, 1e-12);
    TestEqual(TEXT("220 px wide: never below 200 px"), LayoutAt(220.0, 600.0).RudderBar.Width, 200.0, 1e-12);

    // Beside the column the list would need 324 + 465 px, far more than 400, so it has to drop
    // below the sheet block and start at the left margin.
    const FSailGaugeLayout Narrow = LayoutAt(400.0, 1080.0);
    const FSailRect KeyList = PlaceKeyList(400.0, Narrow);
    TestTrue(TEXT("the key list under the sheet gauge"),
             Near(KeyList.X, 24.0) && KeyList.Y >= Bottom(Narrow.SheetBlock) && !Overlap(KeyList, Narrow.SheetBlock));
    return true;
}
