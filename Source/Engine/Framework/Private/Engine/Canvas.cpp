/*
 * Forwards tiles and text to the drawer that is currently set, and measures text without needing
 * one. The overloads with loose arguments build an item and pass it to DrawItem, where the checks
 * sit. Drawing without a drawer is silently dropped.
 */
#include "Engine/Canvas.h"

#include "Engine/Font.h"

IMPLEMENT_OBJECT_CLASS(UCanvas, TEXT("Engine"), CLASS_Transient, EClassPlaceable::NotPlaceable)

void UCanvas::DrawItem(const FCanvasTileItem& Item)
{
    if (Drawer)
    {
        Drawer->DrawTile(Item);
    }
}

void UCanvas::DrawItem(const FCanvasTextItem& Item)
{
    // A text item without a font is dropped here, so DrawText can take a null Font.
    if (Drawer && Item.Font)
    {
        Drawer->DrawText(Item);
    }
}

void UCanvas::DrawTile(const FVector2D& Position, const FVector2D& Size, const FLinearColor& Color,
                       ESimpleElementBlendMode BlendMode)
{
    FCanvasTileItem Item(Position, Size, Color);
    Item.BlendMode = BlendMode;
    DrawItem(Item);
}

void UCanvas::DrawText(const UFont* Font, const FString& Text, float X, float Y, float ScaleX, float ScaleY)
{
    FCanvasTextItem Item(FVector2D(X, Y), Text, Font, FLinearColor::White);
    Item.Scale = FVector2D(ScaleX, ScaleY);
    DrawItem(Item);
}

void UCanvas::TextSize(const UFont* Font, const FString& Text, float& OutWidth, float& OutHeight, float ScaleX,
                       float ScaleY) const
{
    if (!Font)
    {
        OutWidth = 0.0f;
        OutHeight = 0.0f;
        return;
    }
    // The font measures unscaled text; scaling follows, so a width of 40 at ScaleX 2 comes out as
    // 80.
    const FVector2D Size = Font->MeasureText(Text);
    OutWidth = static_cast<float>(Size.X * ScaleX);
    OutHeight = static_cast<float>(Size.Y * ScaleY);
}
