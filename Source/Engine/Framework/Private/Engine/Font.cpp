/*
 * Answers size questions about fonts through replaceable metrics. UFont asks Metrics(), which
 * picks the installed implementation or else a built-in estimate, so text can be measured without
 * a renderer.
 */
#include "Engine/Font.h"

IMPLEMENT_OBJECT_CLASS(UFont, TEXT("Engine"), CLASS_None, EClassPlaceable::NotPlaceable)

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
                // At size 16, \"ab\\ncde\" has a longest line of 3 characters and 2 lines, which
                // gives 24 by 32.
                Longest = FMath::Max(Longest, ++Current);
            }
        }
        return FVector2D(Longest * Font.Size * 0.5, Lines * Font.Size);
    }
};

// Returns the pointer by reference so that SetFontMetrics writes the same one that Metrics()
// reads.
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

// The object is not copied or owned here: it must live as long as it is installed. Null brings
// back the estimate.
void UFont::SetFontMetrics(const IFontMetrics* InMetrics)
{
    InstalledMetrics() = InMetrics;
}
