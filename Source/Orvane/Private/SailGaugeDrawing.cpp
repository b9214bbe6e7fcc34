/*
 * Draws the rudder and mainsheet gauges from a finished layout and one telemetry reading. Both
 * gauges are painted from back to front, panel, words, fill, outline and marker, because a later
 * tile covers what lies under it. Positions arrive as fractions of a bar from SailGauges and
 * become pixels here, and the snapping to whole pixels comes last. No state is kept between calls.
 */
#include "SailGaugeDrawing.h"

#include "Engine/Canvas.h"
#include "SailHudDrawing.h"

#include <algorithm>

namespace
{
constexpr double LabelScale = 1.5;
constexpr double TickWidth = 2.0;
constexpr double MarkerWidth = 10.0;
constexpr double MarkerOverhang = 2.0;

// Measured at LabelScale, so the width holds only for words drawn at that same scale.
double TextWidth(const UCanvas& Canvas, const UFont& Font, const FString& Text)
{
    return MeasureTextBlock(Canvas, Font, {Text}, LabelScale).X;
}

// Words at the left end, centred and at the right end of a label line.
void DrawLabelAtLeft(UCanvas& Canvas, const UFont& Font, const FSailRect& Label, const FString& Text)
{
    DrawHudText(Canvas, Font, Text, FVector2D(SnapToPixel(Label.X), Label.Y), LabelScale);
}

void DrawLabelAtRight(UCanvas& Canvas, const UFont& Font, const FSailRect& Label, const FString& Text)
{
    // The measured width is taken off the right edge before snapping: a label from 100, 480 wide,
    // with 70.4 px of text starts at 509.6, drawn at 510.
    const double X = SnapToPixel(Label.X + Label.Width - TextWidth(Canvas, Font, Text));
    DrawHudText(Canvas, Font, Text, FVector2D(X, Label.Y), LabelScale);
}
} // namespace

void DrawGaugeOutline(UCanvas& Canvas, const FSailRect& Bar)
{
    // The four strips lie inside the bar's rectangle and overlap at its corners, which leaves no
    // mark because the tiles are opaque.
    DrawSnappedTile(Canvas, {Bar.X, Bar.Y, Bar.Width, GaugeOutlineWidth}, HudWhite);
    DrawSnappedTile(Canvas, {Bar.X, Bar.Y + Bar.Height - GaugeOutlineWidth, Bar.Width, GaugeOutlineWidth}, HudWhite);
    DrawSnappedTile(Canvas, {Bar.X, Bar.Y, GaugeOutlineWidth, Bar.Height}, HudWhite);
    DrawSnappedTile(Canvas, {Bar.X + Bar.Width - GaugeOutlineWidth, Bar.Y, GaugeOutlineWidth, Bar.Height}, HudWhite);
}

void DrawGaugeTick(UCanvas& Canvas, const FSailRect& Bar, double Fraction, double HeightFraction,
                   const FLinearColor& Color, const FSailRect& Fill)
{
    const double CentreX = Bar.X + Fraction * Bar.Width;
    const double Left = CentreX - 0.5 * TickWidth;
    const double Right = CentreX + 0.5 * TickWidth;
    const double Bottom = Bar.Y + Bar.Height;
    const double Top = Bottom - Bar.Height * HeightFraction;
    DrawSnappedTile(Canvas, {Left, Top, TickWidth, Bar.Height * HeightFraction}, Color);

    // The overlap of tick and fill. Where they do not meet, a difference turns negative, is raised
    // to 0, and DrawSnappedTile then draws nothing.
    const double OverLeft = std::max(Fill.X, Left);
    const double OverTop = std::max(Fill.Y, Top);
    const double OverRight = std::min(Fill.X + Fill.Width, Right);
    const double OverBottom = std::min(Fill.Y + Fill.Height, Bottom);
    DrawSnappedTile(Canvas,
                    {OverLeft, OverTop, std::max(OverRight - OverLeft, 0.0), std::max(OverBottom - OverTop, 0.0)},
                    HudBlack);
}

void DrawGaugeMarker(UCanvas& Canvas, const FSailRect& Bar, double Fraction, const FLinearColor& Color)
{
    // Not held inside the bar: at fraction 0 half the marker, 5 px, stands left of it. A 22 px bar
    // gets a 26 px marker.
    DrawSnappedTile(Canvas,
                    {Bar.X + Fraction * Bar.Width - 0.5 * MarkerWidth, Bar.Y - MarkerOverhang, MarkerWidth,
                     Bar.Height + 2.0 * MarkerOverhang},
                    Color);
}

void DrawRudderGauge(UCanvas& Canvas, const UFont& Font, const FSailGaugeLayout& Layout,
                     const FBoatTelemetry& Telemetry)
{
    const FSailRect& Label = Layout.RudderLabel;
    const FSailRect& Bar = Layout.RudderBar;
    const bool bStalled = Telemetry.bRudderStalled;
    DrawHudPanel(Canvas, Layout.RudderBlock);

    DrawLabelAtLeft(Canvas, Font, Label, TEXT("port"));
    const FString Rudder = RudderLabelText();
    // Both components are horizontal: X is where "Rudder" starts and Y is where "STALLED" starts.
    // The vertical position comes from the label.
    const FVector2D Words = RudderLabelPlacement(Label, TextWidth(Canvas, Font, Rudder));
    DrawHudText(Canvas, Font, Rudder, FVector2D(Words.X, Label.Y), LabelScale);
    if (bStalled)
    {
        DrawHudText(Canvas, Font, StalledLabelText(), FVector2D(Words.Y, Label.Y), LabelScale, HudRed);
    }
    DrawLabelAtRight(Canvas, Font, Label, TEXT("starboard"));

    const FLinearColor& BarColor = bStalled ? HudRed : HudWhite;
    // Kept in a variable because the three ticks need the same rectangle to find which part of
    // them to blacken.
    const FSailRect Fill = GaugeFillRect(Bar, RudderFillSpan(Telemetry.RudderDeg));
    DrawSnappedTile(Canvas, Fill, BarColor);
    DrawGaugeOutline(Canvas, Bar);
    DrawGaugeTick(Canvas, Bar, 0.5, 1.0, HudWhite, Fill);
    const FSailGaugeSpan Stall = RudderStallMarks();
    // At 20 degrees either way the marks sit at fractions 0.214 and 0.786, half as tall as the
    // centre tick.
    DrawGaugeTick(Canvas, Bar, Stall.From, 0.5, HudRed, Fill);
    DrawGaugeTick(Canvas, Bar, Stall.To, 0.5, HudRed, Fill);
    // Drawn last, so the marker covers a tick it stands on, as at exactly 20 degrees.
    DrawGaugeMarker(Canvas, Bar, RudderMarkerFraction(Telemetry.RudderDeg), BarColor);
}

void DrawSheetGauge(UCanvas& Canvas, const UFont& Font, const FSailGaugeLayout& Layout, const FBoatTelemetry& Telemetry)
{
    const FSailRect& Label = Layout.SheetLabel;
    const FSailRect& Bar = Layout.SheetBar;
    DrawHudPanel(Canvas, Layout.SheetBlock);

    DrawLabelAtLeft(Canvas, Font, Label, TEXT("in"));
    const FString Mainsheet = TEXT("Mainsheet");
    const double CentreX = SnapToPixel((Label.Width - TextWidth(Canvas, Font, Mainsheet)) * 0.5 + Label.X);
    DrawHudText(Canvas, Font, Mainsheet, FVector2D(CentreX, Label.Y), LabelScale);
    DrawLabelAtRight(Canvas, Font, Label, TEXT("eased"));

    // With the sheet at 0 the fill has no width and is skipped; the marker at the left end still
    // shows the reading.
    DrawSnappedTile(Canvas, GaugeFillRect(Bar, SheetFillSpan(Telemetry.Sheet)), HudWhite);
    DrawGaugeOutline(Canvas, Bar);
    DrawGaugeMarker(Canvas, Bar, SheetFillFraction(Telemetry.Sheet), HudWhite);
}
