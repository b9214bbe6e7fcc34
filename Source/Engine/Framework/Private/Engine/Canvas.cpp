#include "Engine/Canvas.h"

#include "Engine/Engine.h"
#include "Engine/Font.h"

IMPLEMENT_OBJECT_CLASS(UCanvas, TEXT("Engine"), CLASS_Transient, EClassPlaceable::NotPlaceable)
IMPLEMENT_OBJECT_CLASS(UFont, TEXT("Engine"), CLASS_None, EClassPlaceable::NotPlaceable)
IMPLEMENT_OBJECT_CLASS(UEngine, TEXT("Engine"), CLASS_Config | CLASS_Transient, EClassPlaceable::NotPlaceable)

UEngine* GEngine = nullptr;

namespace
{
// Without a renderer: every character half as wide as the font is high, lines one font height apart.
class FEstimatedFontMetrics : public IFontMetrics
{
public:
    float GetMaxCharHeight(const UFont& Font) const override { return Font.Size; }
    FVector2D MeasureText(const UFont& Font, const FString& Text) const override
    {
        int32 Lines = Text.IsEmpty() ? 0 : 1;
        int32 Longest = 0;
        int32 Current = 0;
        for (const TCHAR Char : Text)
        {
            if (Char == '\n')
            {
                ++Lines;
                Current = 0;
                continue;
            }
            // UTF-8 continuation bytes do not start a character.
            if ((static_cast<uint8>(Char) & 0xC0) != 0x80)
            {
                Longest = FMath::Max(Longest, ++Current);
            }
        }
        return FVector2D(Longest * Font.Size * 0.5, Lines * Font.Size);
    }
};

const IFontMetrics*& InstalledMetrics()
{
    static const IFontMetrics* Metrics = nullptr;
    return Metrics;
}

const IFontMetrics& Metrics()
{
    static const FEstimatedFontMetrics Estimate;
    const IFontMetrics* Installed = InstalledMetrics();
    return Installed ? *Installed : Estimate;
}
} // namespace

float UFont::GetMaxCharHeight() const
{
    return Metrics().GetMaxCharHeight(*this);
}

FVector2D UFont::MeasureText(const FString& Text) const
{
    return Metrics().MeasureText(*this, Text);
}

void UFont::SetFontMetrics(const IFontMetrics* InMetrics)
{
    InstalledMetrics() = InMetrics;
}

void UCanvas::DrawItem(const FCanvasTileItem& Item)
{
    if (Drawer)
    {
        Drawer->DrawTile(Item);
    }
}

void UCanvas::DrawItem(const FCanvasTextItem& Item)
{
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
    const FVector2D Size = Font->MeasureText(Text);
    OutWidth = static_cast<float>(Size.X * ScaleX);
    OutHeight = static_cast<float>(Size.Y * ScaleY);
}

UEngine::UEngine()
{
    auto MakeFont = [this](const TCHAR* Name, float Size) {
        UFont* Font = CreateDefaultSubobject<UFont>(FName(Name));
        Font->Size = Size;
        return Font;
    };
    TinyFont = MakeFont(TEXT("TinyFont"), 10.0f);
    SmallFont = MakeFont(TEXT("SmallFont"), 13.0f);
    MediumFont = MakeFont(TEXT("MediumFont"), 16.0f);
    LargeFont = MakeFont(TEXT("LargeFont"), 24.0f);
}
