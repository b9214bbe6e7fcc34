/*
 * Draws the key list in three dependent steps: measure the lines, place the block by its width,
 * then draw it.
 */
#include "SailKeyHelpDrawing.h"

#include "Engine/Canvas.h"
#include "SailHudDrawing.h"
#include "SailKeyHelp.h"

namespace
{
constexpr double ListScale = 1.25;
constexpr double ListMargin = 24.0;
} // namespace

void DrawKeyHelpList(UCanvas& Canvas, const UFont& Font, double LeftColumnRight, double LeftColumnBottom)
{
    const TArray<FString> Lines = BuildKeyHelpLines();
    // Measuring and drawing must share one scale, or the panel would not fit the text.
    const FVector2D Size = MeasureTextBlock(Canvas, Font, Lines, ListScale);
    const FVector2D Origin = PlaceKeyHelpList(Canvas.ClipX, LeftColumnRight, LeftColumnBottom, Size.X, ListMargin);
    DrawHudTextBlock(Canvas, Font, Lines, Origin, Size, ListScale);
}
