/*
 * Turns screen sizes and boat readings into rectangles and bar fractions, without drawing anything
 * or keeping state. Readings are made finite and clamped first, then widened into spans, and
 * GaugeFillRect turns a span into pixels. Fill and marker share the same fraction function, so the
 * fill's free end and the marker agree.
 */
#include "SailGauges.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double MinRudderBarWidth = 200.0;
// The rudder block's bottom stands this far above the screen's bottom, whatever the margin.
constexpr double RudderBlockLift = 48.0;
// Degrees of rudder over the whole bar (35 either way).
constexpr double RudderSpanDeg = 70.0;
// Places the two stall marks only; the stalled colour follows the telemetry's own flag.
constexpr double StallDeg = 20.0;

double ClampUnit(double Value)
{
    return Value < 0.0 ? 0.0 : (Value > 1.0 ? 1.0 : Value);
}
} // namespace

FSailGaugeLayout ComputeGaugeLayout(double ScreenWidth, double ScreenHeight, double InstrumentsBottom, double Margin,
                                    double LabelHeight, FVector2D RudderBarSize, FVector2D SheetBarSize)
{
    FSailGaugeLayout Layout;
    // The minimum is applied last and wins over the margins: a 240 px screen with margins of 24
    // leaves 192, so the bar becomes 200 wide and starts at 20.
    const double BarWidth = std::max(std::min(ScreenWidth - 2.0 * Margin, RudderBarSize.X), MinRudderBarWidth);
    const double X = std::floor((ScreenWidth - BarWidth) * 0.5 + 0.5);
    // Worked upwards from the bottom: height 1080, label 30 and bar 22 give 1080 - 48 - 30 - 22 =
    // 980.
    const double Y = ScreenHeight - RudderBlockLift - LabelHeight - RudderBarSize.Y;
    Layout.RudderLabel = {X, Y, BarWidth, LabelHeight};
    Layout.RudderBar = {X, Y + LabelHeight, BarWidth, RudderBarSize.Y};
    Layout.RudderBlock = {X, Y, BarWidth, LabelHeight + RudderBarSize.Y};

    const double SheetY = InstrumentsBottom + Margin;
    Layout.SheetLabel = {Margin, SheetY, SheetBarSize.X, LabelHeight};
    Layout.SheetBar = {Margin, SheetY + LabelHeight, SheetBarSize.X, SheetBarSize.Y};
    Layout.SheetBlock = {Margin, SheetY, SheetBarSize.X, LabelHeight + SheetBarSize.Y};
    return Layout;
}

double RudderMarkerFraction(double RudderDeg)
{
    // Needed because ClampUnit's comparisons are both false for NaN and would let it through.
    if (std::isnan(RudderDeg))
    {
        return 0.5;
    }
    return ClampUnit(0.5 - RudderDeg / RudderSpanDeg);
}

FSailGaugeSpan RudderFillSpan(double RudderDeg)
{
    const double Marker = RudderMarkerFraction(RudderDeg);
    // Ordered so that From never exceeds To: 14 degrees gives 0.3 to 0.5, -14 gives 0.5 to 0.7.
    return {std::min(Marker, 0.5), std::max(Marker, 0.5)};
}

FSailGaugeSpan RudderStallMarks()
{
    return {RudderMarkerFraction(StallDeg), RudderMarkerFraction(-StallDeg)};
}

double SheetFillFraction(double Sheet)
{
    if (std::isnan(Sheet))
    {
        return 0.0;
    }
    return ClampUnit(Sheet);
}

FSailGaugeSpan SheetFillSpan(double Sheet)
{
    return {0.0, SheetFillFraction(Sheet)};
}

FSailRect GaugeFillRect(const FSailRect& Bar, const FSailGaugeSpan& Span)
{
    // For a bar at 100, 300 wide, the span 0 to 0.5 runs from 102 to 250. An empty span at 0 gives
    // 102 to 100, which becomes width 0.
    const double Left = std::max(Bar.X + Span.From * Bar.Width, Bar.X + GaugeOutlineWidth);
    const double Right = std::min(Bar.X + Span.To * Bar.Width, Bar.X + Bar.Width - GaugeOutlineWidth);
    const double Top = Bar.Y + GaugeOutlineWidth;
    const double Bottom = Bar.Y + Bar.Height - GaugeOutlineWidth;
    return {Left, Top, std::max(Right - Left, 0.0), std::max(Bottom - Top, 0.0)};
}

const TCHAR* RudderLabelText()
{
    return TEXT("Rudder");
}

const TCHAR* StalledLabelText()
{
    return TEXT("STALLED");
}

FVector2D RudderLabelPlacement(const FSailRect& Label, double TextWidth, double Gap)
{
    const double X = std::floor((Label.Width - TextWidth) * 0.5 + Label.X + 0.5);
    // Starts from the rounded X, so the gap is kept to within half a pixel.
    const double X2 = std::floor(X + TextWidth + Gap + 0.5);
    return FVector2D(X, X2);
}
