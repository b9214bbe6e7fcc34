/*
 * Draws the boat's instruments, gauges and key help on the canvas each time the engine calls
 * DrawHUD. The frame time is smoothed first, then the instrument block is measured and drawn, the
 * gauges are laid out under it, and the extent of that left column is handed to the help list. The
 * two toggles only flip flags, which the next DrawHUD reads.
 */
#include "SailHUD.h"

#include "Engine/Canvas.h"
#include "Engine/Engine.h"
#include "Engine/Font.h"
#include "Misc/App.h"
#include "SailBoatPawn.h"
#include "SailGaugeDrawing.h"
#include "SailHudDrawing.h"
#include "SailInstruments.h"
#include "SailKeyHelpDrawing.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double InstrumentScale = 1.5;
constexpr double Margin = 24.0;
constexpr FVector2D RudderBarSize(480.0, 22.0);
constexpr FVector2D SheetBarSize(300.0, 22.0);

// The instrument block and both gauges; returns the right edge and the bottom of the left column (the
// block and the sheet gauge under it), px.
FVector2D DrawInstruments(UCanvas& Canvas, const UFont& Font, ASailBoatPawn& Pawn, double FramesPerSecond)
{
    // Read once, so the text lines and both gauges show the same state within a frame.
    const FBoatTelemetry Telemetry = Pawn.ReadTelemetry();
    const TArray<FString> Lines = FormatInstrumentLines(Telemetry, Pawn.ReadSeaStats(), FramesPerSecond);
    const FVector2D Block = MeasureTextBlock(Canvas, Font, Lines, InstrumentScale);
    DrawHudTextBlock(Canvas, Font, Lines, FVector2D(Margin, Margin), Block, InstrumentScale);

    // Rounded up to whole pixels, so the label line is never shorter than the font's tallest
    // character at this scale.
    const double LabelHeight = std::ceil(InstrumentScale * Font.GetMaxCharHeight());
    const FSailGaugeLayout Layout = ComputeGaugeLayout(Canvas.ClipX, Canvas.ClipY, std::ceil(Margin + Block.Y), Margin,
                                                       LabelHeight, RudderBarSize, SheetBarSize);
    DrawRudderGauge(Canvas, Font, Layout, Telemetry);
    DrawSheetGauge(Canvas, Font, Layout, Telemetry);

    const FSailRect& Sheet = Layout.SheetBlock;
    // Either the text block or the sheet gauge may be the wider, so the larger edge counts. The
    // rudder gauge is not part of this column.
    return FVector2D(std::max(Sheet.X + Sheet.Width, Margin + Block.X),
                     std::max(Sheet.Y + Sheet.Height, Margin + Block.Y));
}
} // namespace

ASailHUD::ASailHUD(const FObjectInitializer& ObjectInitializer) : AHUD(ObjectInitializer) {}

void ASailHUD::DrawHUD()
{
    Super::DrawHUD();
    // Every frame, drawn or not, so the frame rate is current when the instruments come back.
    SmoothedFrameTime = SmoothFrameTime(SmoothedFrameTime, FApp::GetDeltaTime());

    ASailBoatPawn* Pawn = Cast<ASailBoatPawn>(GetOwningPawn());
    const UFont* Font = GEngine ? GEngine->GetMediumFont() : nullptr;
    // Another pawn class, or no pawn, makes the cast null; the frame then ends without drawing,
    // with the frame time already updated.
    if (!Pawn || !Canvas || !Font)
    {
        return;
    }
    // Stays at zero while the instruments are hidden, so the help list is told of an empty column.
    FVector2D LeftColumn(0.0, 0.0);
    if (bShowInstruments)
    {
        // The test avoids dividing by zero; a smoothed time of 0.02 s shows as 50 frames a second.
        const double FramesPerSecond = SmoothedFrameTime > 0.0 ? 1.0 / SmoothedFrameTime : 0.0;
        LeftColumn = DrawInstruments(*Canvas, *Font, *Pawn, FramesPerSecond);
    }
    if (bShowHelp)
    {
        DrawKeyHelpList(*Canvas, *Font, LeftColumn.X, LeftColumn.Y);
    }
}

bool ASailHUD::ToggleInstruments()
{
    bShowInstruments = !bShowInstruments;
    return bShowInstruments;
}

bool ASailHUD::ToggleHelp()
{
    bShowHelp = !bShowHelp;
    return bShowHelp;
}
