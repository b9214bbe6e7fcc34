#pragma once

// A font face rasterised by FreeType into a glyph atlas (one 8-bit coverage texture). Glyphs are
// rasterised at the size they are drawn (base pixel size times the text scale), so scaled text stays
// sharp. Text is UTF-8; a code point the face lacks draws as the face's missing glyph.

#include "CoreMinimal.h"

#include <memory>

struct FGlyphQuad
{
    // Pixel rectangle on screen, relative to the pen's line box top-left.
    float X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
    // Atlas texture coordinates.
    float U0 = 0, V0 = 0, U1 = 0, V1 = 0;
};

class FFontAtlas
{
public:
    FFontAtlas();
    ~FFontAtlas();
    FFontAtlas(const FFontAtlas&) = delete;
    FFontAtlas& operator=(const FFontAtlas&) = delete;

    // Opens the font file at PixelSize (the em size in pixels at scale 1). False with the reason.
    bool Open(const FString& FontPath, float PixelSize, FString& OutError);
    bool IsOpen() const;

    // The line height (ascender plus descender) per pixel of em size: a font that must have lines L
    // pixels high opens at L / this.
    float GetLineHeightPerPixel() const;
    // The height of a line box at scale 1 in whole pixels: ascender plus descender, rounded.
    int32 GetMaxCharHeight() const;
    // Width and height of Text at Scale: lines split at "\n"; width of the widest line (sum of the
    // glyph advances), height the number of lines times the line height at that scale.
    FVector2D MeasureText(const FString& Text, float Scale) const;

    // Lays one line (no "\n" handling) out from a pen at the line box's top-left (0, 0): appends one quad
    // per visible glyph, snapped to whole pixels. Needs a current GL context (glyphs are uploaded on
    // first use). Returns the advance width.
    float LayoutLine(const char* Begin, const char* End, float Scale, TArray<FGlyphQuad>& OutQuads);

    // Whether every glyph of Text (lines split at "\n") at Scale is in the atlas already: laying it out
    // then adds nothing to the atlas and cannot empty it.
    bool HoldsGlyphs(const FString& Text, float Scale) const;

    // The atlas texture (GL name) after LayoutLine; layouts since the last BeginBatch stay valid until
    // the atlas fills up: then LayoutLine returns quads of a fresh atlas and bumps GetGeneration.
    uint32 GetTexture() const;
    uint32 GetGeneration() const;

    // The DejaVu Sans file of the system's fonts, searched in the usual places; empty when absent.
    static FString FindDefaultFontFile();

private:
    struct FImpl;
    std::unique_ptr<FImpl> Impl;
};
