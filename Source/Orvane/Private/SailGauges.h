#pragma once

// The arithmetic of the HUD's rudder and mainsheet gauges: where markers and fills sit along a bar,
// where the words go, and the layout of both gauges at any screen size. Pixels, doubles; rectangles
// are snapped to whole pixels only when drawn. Positions along a bar are fractions, 0 at its left end.

#include "CoreMinimal.h"

// A screen rectangle; (X, Y) is the top left corner.
struct FSailRect
{
    double X = 0.0;
    double Y = 0.0;
    double Width = 0.0;
    double Height = 0.0;
};

struct FSailGaugeLayout
{
    FSailRect RudderLabel; // the line of the rudder gauge's words
    FSailRect RudderBar;
    FSailRect RudderBlock; // label line and bar together; the panel is drawn around it
    FSailRect SheetLabel;
    FSailRect SheetBar;
    FSailRect SheetBlock;
};

// A span along a bar, as fractions.
struct FSailGaugeSpan
{
    double From = 0.0;
    double To = 0.0;
};

// The rudder bar is centred, at most RudderBarSize.X wide (less two margins on a narrow screen, never
// under 200), with its block's bottom 48 px above the screen's bottom. The sheet gauge lies a margin
// under the instruments (whose bottom is InstrumentsBottom), at the left margin. Each label line is
// LabelHeight tall with its bar right under it.
FSailGaugeLayout ComputeGaugeLayout(double ScreenWidth, double ScreenHeight, double InstrumentsBottom, double Margin,
                                    double LabelHeight, FVector2D RudderBarSize, FVector2D SheetBarSize);

// The rudder marker: 0.5 at the centre, 35 degrees to port (positive) at the left end, to starboard at
// the right end; clamped to the bar; 0.5 for a reading that is not a number.
double RudderMarkerFraction(double RudderDeg);
// The fill between the centre and the marker.
FSailGaugeSpan RudderFillSpan(double RudderDeg);
// The marker fractions of the stall angles: +20 degrees (From) and -20 degrees (To).
FSailGaugeSpan RudderStallMarks();
// The sheet clamped to [0, 1]; 0 for a reading that is not a number.
double SheetFillFraction(double Sheet);
// From the left end (hauled in) to SheetFillFraction.
FSailGaugeSpan SheetFillSpan(double Sheet);

// The width of a bar's outline, px.
inline constexpr double GaugeOutlineWidth = 2.0;
// The fill of Bar over Span, kept inside the bar's outline; sizes never negative.
FSailRect GaugeFillRect(const FSailRect& Bar, const FSailGaugeSpan& Span);

const TCHAR* RudderLabelText();
const TCHAR* StalledLabelText();
// The gap between "Rudder" and "STALLED", px.
inline constexpr double StalledLabelGap = 12.0;
// The x of "Rudder" (centred on the label line, TextWidth wide) and of "STALLED" (Gap after it), each
// rounded to the nearest pixel with halves up.
FVector2D RudderLabelPlacement(const FSailRect& Label, double TextWidth, double Gap = StalledLabelGap);
