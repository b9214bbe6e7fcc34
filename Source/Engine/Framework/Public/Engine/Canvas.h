#pragma once

// UCanvas: what the HUD draws on, in pixels from the top left of the view (ClipX by ClipY). Every draw
// is forwarded to the canvas drawer the renderer installs; a canvas without one (headless runs) draws
// nothing but measures text the same way.

#include "CoreMinimal.h"
#include "UObject/Object.h"

class UFont;

enum ESimpleElementBlendMode : uint8
{
    SE_BLEND_Opaque,
    SE_BLEND_Translucent
};

// A filled rectangle.
struct FCanvasTileItem
{
    FVector2D Position;
    FVector2D Size;
    FLinearColor Color = FLinearColor::White;
    ESimpleElementBlendMode BlendMode = SE_BLEND_Opaque;

    FCanvasTileItem(const FVector2D& InPosition, const FVector2D& InSize, const FLinearColor& InColor)
        : Position(InPosition), Size(InSize), Color(InColor)
    {
    }
};

// A string at a position (its top left), in a font, colour and scale, with an optional drop shadow.
struct FCanvasTextItem
{
    FVector2D Position;
    FString Text;
    const UFont* Font = nullptr;
    FLinearColor Color = FLinearColor::White;
    FVector2D Scale = FVector2D(1.0, 1.0);
    FVector2D ShadowOffset = FVector2D(0.0, 0.0);
    FLinearColor ShadowColor = FLinearColor::Transparent;
    ESimpleElementBlendMode BlendMode = SE_BLEND_Translucent;

    FCanvasTextItem(const FVector2D& InPosition, const FString& InText, const UFont* InFont,
                    const FLinearColor& InColor)
        : Position(InPosition), Text(InText), Font(InFont), Color(InColor)
    {
    }
    void EnableShadow(const FLinearColor& InColor, const FVector2D& InOffset = FVector2D(1.0, 1.0))
    {
        ShadowColor = InColor;
        ShadowOffset = InOffset;
    }
    bool HasShadow() const { return ShadowColor.A > 0.0f; }
};

// Implemented by the renderer: draws canvas items over the frame, in call order.
class ICanvasDrawer
{
public:
    virtual ~ICanvasDrawer() = default;
    virtual void DrawTile(const FCanvasTileItem& Item) = 0;
    virtual void DrawText(const FCanvasTextItem& Item) = 0;
};

class UCanvas : public UObject
{
    DECLARE_OBJECT_CLASS(UCanvas, UObject)
public:
    UCanvas() = default;

    // The view's size, pixels.
    float ClipX = 0.0f;
    float ClipY = 0.0f;

    void DrawItem(const FCanvasTileItem& Item);
    void DrawItem(const FCanvasTextItem& Item);
    // Convenience forms.
    void DrawTile(const FVector2D& Position, const FVector2D& Size, const FLinearColor& Color,
                  ESimpleElementBlendMode BlendMode = SE_BLEND_Opaque);
    void DrawText(const UFont* Font, const FString& Text, float X, float Y, float ScaleX = 1.0f, float ScaleY = 1.0f);

    // Size of the text in pixels at the scale (lines separated by "\n"); 0 without a font.
    void TextSize(const UFont* Font, const FString& Text, float& OutWidth, float& OutHeight, float ScaleX = 1.0f,
                  float ScaleY = 1.0f) const;

    // Engine use: the frame loop sets the size and the drawer (null headless) before the HUD draws.
    void SetDrawer(ICanvasDrawer* InDrawer) { Drawer = InDrawer; }
    ICanvasDrawer* GetDrawer() const { return Drawer; }

private:
    ICanvasDrawer* Drawer = nullptr;
};
