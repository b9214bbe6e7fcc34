/*
 * Supplies the text, panel and tile primitives that the rest of the HUD draws with. A block of
 * lines is measured first, and that size is passed back in to draw its panel and then its text.
 * Only tiles are snapped here; text and panels are drawn at the position given.
 */
#include "SailHudDrawing.h"

#include "Engine/Canvas.h"
#include "Engine/Font.h"

#include <cmath>

namespace
{
constexpr double PanelBorder = 8.0;
} // namespace

double SnapToPixel(double Value)
{
    // Halves go up for negative values too: -2.5 becomes -2, where std::round would give -3.
    return std::floor(Value + 0.5);
}

void DrawHudText(UCanvas& Canvas, const UFont& Font, const FString& Text, FVector2D Position, double Scale,
                 const FLinearColor& Color)
{
    FCanvasTextItem Item(Position, Text, &Font, Color);
    Item.Scale = FVector2D(Scale, Scale);
    Item.EnableShadow(HudShadowColor, FVector2D(HudShadowOffset, HudShadowOffset));
    Canvas.DrawItem(Item);
}

FVector2D MeasureTextBlock(const UCanvas& Canvas, const UFont& Font, const TArray<FString>& Lines, double Scale)
{
    float Width = 0.0f;
    float Height = 0.0f;
    Canvas.TextSize(&Font, FString::Join(Lines, TEXT("\n")), Width, Height, static_cast<float>(Scale),
                    static_cast<float>(Scale));
    return FVector2D(Width, Height);
}

void DrawHudPanel(UCanvas& Canvas, const FSailRect& Block)
{
    // 8 px on both sides plus 2 for the shadow: a block 100 wide gets a panel 118 wide, starting 8
    // px to its left.
    const double Grow = 2.0 * PanelBorder + HudShadowOffset;
    Canvas.DrawTile(FVector2D(Block.X - PanelBorder, Block.Y - PanelBorder),
                    FVector2D(Block.Width + Grow, Block.Height + Grow), HudPanelColor, SE_BLEND_Translucent);
}

void DrawHudTextBlock(UCanvas& Canvas, const UFont& Font, const TArray<FString>& Lines, FVector2D Origin,
                      FVector2D BlockSize, double Scale)
{
    // The panel must come before the text, or its translucent black would darken the words.
    DrawHudPanel(Canvas, {Origin.X, Origin.Y, BlockSize.X, BlockSize.Y});
    const double LineStep = Scale * Font.GetMaxCharHeight();
    double Y = Origin.Y;
    for (const FString& Line : Lines)
    {
        DrawHudText(Canvas, Font, Line, FVector2D(Origin.X, Y), Scale);
        Y += LineStep;
    }
}

void DrawSnappedTile(UCanvas& Canvas, const FSailRect& Rect, const FLinearColor& Color)
{
    const double Left = SnapToPixel(Rect.X);
    const double Top = SnapToPixel(Rect.Y);
    // The size is the difference of snapped edges, so tiles that share an edge meet without a gap.
    // From 10.3 with width 5.3 the edges are 10 and 16, so 6 px are drawn.
    const double Width = SnapToPixel(Rect.X + Rect.Width) - Left;
    const double Height = SnapToPixel(Rect.Y + Rect.Height) - Top;
    if (Width > 0.0 && Height > 0.0)
    {
        Canvas.DrawTile(FVector2D(Left, Top), FVector2D(Width, Height), Color);
    }
}
