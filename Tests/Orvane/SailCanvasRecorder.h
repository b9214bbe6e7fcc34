#pragma once

// A canvas whose drawer keeps every tile and text it is given, in order, for tests of what the HUD
// draws where without a renderer. Without a renderer text is measured by the engine's estimate: each
// character half as wide as the font is high, lines one font height apart, so the font of Size 16 makes
// a character 8 px wide and a line 16 px high at scale 1.

#include "Engine/Canvas.h"
#include "Engine/Font.h"
#include "SailGauges.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

struct FRecordedItem
{
    bool bText = false;
    // A tile's rectangle, or a text's position (its size 0).
    FSailRect Rect;
    FLinearColor Color;
    // Texts only.
    std::string Text;
    double Scale = 0.0;
    FVector2D ShadowOffset;
    FLinearColor ShadowColor;
    const UFont* Font = nullptr;
    // Tiles only.
    ESimpleElementBlendMode Blend = SE_BLEND_Opaque;
};

class FCanvasRecorder : public ICanvasDrawer
{
public:
    FCanvasRecorder(float Width, float Height)
    {
        Canvas = NewObject<UCanvas>();
        Canvas->ClipX = Width;
        Canvas->ClipY = Height;
        Canvas->SetDrawer(this);
        Font = NewObject<UFont>();
        Font->Size = 16.0f;
    }
    ~FCanvasRecorder() override { Canvas->SetDrawer(nullptr); }
    FCanvasRecorder(const FCanvasRecorder&) = delete;
    FCanvasRecorder& operator=(const FCanvasRecorder&) = delete;

    void DrawTile(const FCanvasTileItem& Item) override
    {
        FRecordedItem& Recorded = Items.emplace_back();
        Recorded.Rect = {Item.Position.X, Item.Position.Y, Item.Size.X, Item.Size.Y};
        Recorded.Color = Item.Color;
        Recorded.Blend = Item.BlendMode;
    }
    void DrawText(const FCanvasTextItem& Item) override
    {
        FRecordedItem& Recorded = Items.emplace_back();
        Recorded.bText = true;
        Recorded.Rect = {Item.Position.X, Item.Position.Y, 0.0, 0.0};
        Recorded.Color = Item.Color;
        Recorded.Text = Item.Text.ToStdString();
        Recorded.Scale = Item.Scale.X;
        Recorded.ShadowOffset = Item.ShadowOffset;
        Recorded.ShadowColor = Item.ShadowColor;
        Recorded.Font = Item.Font;
    }

    std::vector<FRecordedItem> Texts() const { return Filter(true); }
    std::vector<FRecordedItem> Tiles() const { return Filter(false); }
    // The first text item with this text; null when none was drawn.
    const FRecordedItem* FindText(const std::string& Text) const
    {
        for (const FRecordedItem& Item : Items)
        {
            if (Item.bText && Item.Text == Text)
            {
                return &Item;
            }
        }
        return nullptr;
    }

    UCanvas* Canvas = nullptr;
    UFont* Font = nullptr;
    std::vector<FRecordedItem> Items;

private:
    std::vector<FRecordedItem> Filter(bool bText) const
    {
        std::vector<FRecordedItem> Found;
        for (const FRecordedItem& Item : Items)
        {
            if (Item.bText == bText)
            {
                Found.push_back(Item);
            }
        }
        return Found;
    }
};

inline bool operator==(const FSailRect& A, const FSailRect& B)
{
    return A.X == B.X && A.Y == B.Y && A.Width == B.Width && A.Height == B.Height;
}
inline void PrintTo(const FSailRect& Rect, std::ostream* Out)
{
    *Out << "(" << Rect.X << ", " << Rect.Y << ", " << Rect.Width << ", " << Rect.Height << ")";
}
inline void PrintTo(const FLinearColor& Color, std::ostream* Out)
{
    *Out << "(" << Color.R << ", " << Color.G << ", " << Color.B << ", " << Color.A << ")";
}

// One line per item, "tile (x, y, w, h) (r, g, b, a)" or "text <text> at (x, y) (r, g, b, a) x<scale>",
// so that a list of expected items reads like what was drawn.
inline std::string Describe(const FRecordedItem& Item)
{
    std::ostringstream Out;
    if (Item.bText)
    {
        Out << "text " << Item.Text << " at (" << Item.Rect.X << ", " << Item.Rect.Y << ") ";
    }
    else
    {
        Out << "tile ";
        PrintTo(Item.Rect, &Out);
        Out << " ";
    }
    PrintTo(Item.Color, &Out);
    if (Item.bText)
    {
        Out << " x" << Item.Scale;
    }
    else if (Item.Blend == SE_BLEND_Translucent)
    {
        Out << " translucent";
    }
    return Out.str();
}
inline std::vector<std::string> Describe(const std::vector<FRecordedItem>& Items)
{
    std::vector<std::string> Lines;
    for (const FRecordedItem& Item : Items)
    {
        Lines.push_back(Describe(Item));
    }
    return Lines;
}
inline std::string TileLine(double X, double Y, double W, double H, const FLinearColor& Color,
                            bool bTranslucent = false)
{
    FRecordedItem Item;
    Item.Rect = {X, Y, W, H};
    Item.Color = Color;
    Item.Blend = bTranslucent ? SE_BLEND_Translucent : SE_BLEND_Opaque;
    return Describe(Item);
}
inline std::string TextLine(const std::string& Text, double X, double Y, const FLinearColor& Color, double Scale)
{
    FRecordedItem Item;
    Item.bText = true;
    Item.Text = Text;
    Item.Rect = {X, Y, 0.0, 0.0};
    Item.Color = Color;
    Item.Scale = Scale;
    return Describe(Item);
}
