#pragma once

// Drawing the rudder and mainsheet gauges on the HUD's canvas, where SailGauges puts them. Pixels;
// every bar element is a snapped tile, words are in the HUD text style at scale 1.5.

#include "CoreMinimal.h"
#include "SailCore.h"
#include "SailGauges.h"

class UCanvas;
class UFont;

// The bar's 2 px white outline.
void DrawGaugeOutline(UCanvas& Canvas, const FSailRect& Bar);
// A 2 px tick centred on Fraction of the bar, rising HeightFraction of the bar's height from its
// bottom; the part of it over Fill is drawn again in black, so it stays visible on a white or red fill.
void DrawGaugeTick(UCanvas& Canvas, const FSailRect& Bar, double Fraction, double HeightFraction,
                   const FLinearColor& Color, const FSailRect& Fill);
// The 10 px marker centred on Fraction of the bar, reaching 2 px beyond it above and below.
void DrawGaugeMarker(UCanvas& Canvas, const FSailRect& Bar, double Fraction, const FLinearColor& Color);

// "port", "Rudder" (and "STALLED" in red while the rudder is stalled), "starboard", then the fill from
// the centre to the rudder's marker, the outline, the centre tick, the stall marks and the marker;
// fill and marker turn red while stalled.
void DrawRudderGauge(UCanvas& Canvas, const UFont& Font, const FSailGaugeLayout& Layout,
                     const FBoatTelemetry& Telemetry);
// "in", "Mainsheet", "eased", then the fill from the left end to the sheet, the outline and the marker.
void DrawSheetGauge(UCanvas& Canvas, const UFont& Font, const FSailGaugeLayout& Layout,
                    const FBoatTelemetry& Telemetry);
