#pragma once

// The HUD's drawing style, shared by the instruments, the gauges and the key list: text in one style
// with a drop shadow, blocks of lines on translucent panels, and tiles snapped to whole pixels.
// Canvas pixels, origin at the top left, y down.

#include "CoreMinimal.h"
#include "SailGauges.h"

class UCanvas;
class UFont;

inline const FLinearColor HudWhite(1.0f, 1.0f, 1.0f, 1.0f);
inline const FLinearColor HudRed(1.0f, 0.02f, 0.01f, 1.0f);
inline const FLinearColor HudBlack(0.0f, 0.0f, 0.0f, 1.0f);
inline const FLinearColor HudPanelColor(0.0f, 0.0f, 0.0f, 0.4f);
inline const FLinearColor HudShadowColor(0.0f, 0.0f, 0.0f, 0.8f);
// The shadow's offset right and down, px.
inline constexpr double HudShadowOffset = 2.0;

// One string in the HUD text style: at Position (its top left), Scale times the font's size, with the
// drop shadow.
void DrawHudText(UCanvas& Canvas, const UFont& Font, const FString& Text, FVector2D Position, double Scale,
                 const FLinearColor& Color = HudWhite);

// Width and height of the lines joined with newlines, as the canvas measures them at Scale.
FVector2D MeasureTextBlock(const UCanvas& Canvas, const UFont& Font, const TArray<FString>& Lines, double Scale);

// A translucent panel around a block: 8 px of border on each side, with room for the text's shadow
// on the right and at the bottom.
void DrawHudPanel(UCanvas& Canvas, const FSailRect& Block);

// Lines of text on a panel: the block's top left at Origin, BlockSize as MeasureTextBlock gave it,
// each line Scale times the font's maximum character height under the one before.
void DrawHudTextBlock(UCanvas& Canvas, const UFont& Font, const TArray<FString>& Lines, FVector2D Origin,
                      FVector2D BlockSize, double Scale);

// The nearest whole pixel, halves up.
double SnapToPixel(double Value);

// Rect drawn with its edges rounded to the nearest whole pixel (halves up), in the canvas's default
// (opaque) blending; nothing is drawn unless both snapped sizes are positive.
void DrawSnappedTile(UCanvas& Canvas, const FSailRect& Rect, const FLinearColor& Color);
