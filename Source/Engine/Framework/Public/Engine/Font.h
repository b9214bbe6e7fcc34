#pragma once

// UFont: a typeface at a pixel size. The renderer rasterises it; text is measured through the font
// metrics the renderer installs (SetFontMetrics), or, without a renderer, by a fixed estimate (each
// character half as wide as the font is high), so that layout code runs the same headless.

#include "CoreMinimal.h"
#include "UObject/Object.h"

class UFont;

class IFontMetrics
{
public:
    virtual ~IFontMetrics() = default;
    // The height of the tallest character, pixels at scale 1.
    virtual float GetMaxCharHeight(const UFont& Font) const = 0;
    // Width and height of the text, pixels at scale 1; lines are separated by "\n".
    virtual FVector2D MeasureText(const UFont& Font, const FString& Text) const = 0;
};

class UFont : public UObject
{
    DECLARE_OBJECT_CLASS(UFont, UObject)
public:
    UFont() = default;

    // The font file under Content/ ("Fonts/….ttf"); empty for the renderer's default face.
    FString FontFile;
    // Pixel height of a line at scale 1.
    float Size = 16.0f;

    float GetMaxCharHeight() const;
    FVector2D MeasureText(const FString& Text) const;

    // The metrics used for every font (not owned; null restores the estimate).
    static void SetFontMetrics(const IFontMetrics* Metrics);
};
