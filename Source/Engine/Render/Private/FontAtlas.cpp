/*
 * Turns text into textured quads by rasterising glyphs with FreeType into one single-channel
 * OpenGL texture. Open reads a font and resets everything; MeasureText then needs only cached
 * advances, while LayoutLine also places missing glyphs in the texture and emits a quad for each
 * visible one. Glyphs are cached by code point and size and packed in rows. When the texture fills
 * up it is emptied and the generation number rises, so quads made under an earlier generation must
 * no longer be drawn. The calls that create, fill or delete the texture need a current GL context.
 */
#include "FontAtlas.h"

#include "HAL/FileManager.h"
#include "Misc/MessageText.h"
#include "Misc/Paths.h"

#include <epoxy/gl.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <unordered_map>

namespace
{
constexpr int32 AtlasSize = 1024;
constexpr int32 Padding = 1;

// Left and Top are offsets in pixels from the pen position on the baseline to the bitmap's
// top-left corner, with Top counted upwards. Advance is kept as a fraction.
struct FGlyph
{
    // True once Place has dealt with the glyph, even if it has no bitmap. Until then only Advance
    // is meaningful.
    bool bPlaced = false;
    int32 AtlasX = 0, AtlasY = 0, Width = 0, Height = 0;
    int32 Left = 0, Top = 0;
    float Advance = 0.0f;
};

// The size fills the upper 32 bits and the code point the lower, so the same character at two
// sizes gets two entries.
uint64 GlyphKey(uint32 CodePoint, int32 Size64)
{
    return (static_cast<uint64>(Size64) << 32) | CodePoint;
}

// One code point from UTF-8 at P (advancing P); a malformed sequence gives U+FFFD and skips one byte.
uint32 NextCodePoint(const char*& P, const char* End)
{
    const uint8 Lead = static_cast<uint8>(*P);
    // The lead byte's high bits give the number of continuation bytes, or -1 for a byte that
    // cannot start a sequence.
    int32 Extra = Lead < 0x80 ? 0 : (Lead >> 5) == 0x6 ? 1 : (Lead >> 4) == 0xE ? 2 : (Lead >> 3) == 0x1E ? 3 : -1;
    if (Extra < 0 || End - P <= Extra)
    {
        ++P;
        return Extra == 0 ? Lead : 0xFFFD;
    }
    // Keeps the lead byte's payload bits. For C3 A9, Extra is 1 and the mask 0x1F, leaving 3; the
    // loop then gives (3 << 6) | 0x29 = 0xE9.
    uint32 CodePoint = Extra == 0 ? Lead : Lead & (0x3F >> Extra);
    for (int32 K = 1; K <= Extra; ++K)
    {
        const uint8 Next = static_cast<uint8>(P[K]);
        if ((Next & 0xC0) != 0x80)
        {
            ++P;
            return 0xFFFD;
        }
        CodePoint = (CodePoint << 6) | (Next & 0x3F);
    }
    P += Extra + 1;
    return CodePoint;
}
} // namespace

struct FFontAtlas::FImpl
{
    FT_Library Library = nullptr;
    // The font file's bytes, which FreeType reads from for as long as the face is open.
    TArray<uint8> FontBytes;
    FT_Face Face = nullptr;
    float PixelSize = 0.0f;
    // The size last set on Face. It starts at 0, which Size64For never returns, so the first
    // SetSize always reaches FreeType.
    int32 CurrentSize64 = 0;
    std::unordered_map<uint64, FGlyph> Glyphs;
    GLuint Texture = 0;
    uint32 Generation = 0;
    int32 PenX = Padding, PenY = Padding, RowHeight = 0;

    ~FImpl()
    {
        if (Texture)
        {
            glDeleteTextures(1, &Texture);
        }
        // The face goes before its library, because FT_Done_FreeType would also close it.
        // FontBytes outlives both, since members are destroyed after this body.
        if (Face)
        {
            FT_Done_Face(Face);
        }
        if (Library)
        {
            FT_Done_FreeType(Library);
        }
    }

    // Size in 1/64 pixel, FreeType's 26.6 format: 12 pixels at scale 1.5 give 1152. The floor of
    // 64 keeps the size at one pixel or more.
    static int32 Size64For(float PixelSize, float Scale)
    {
        return FMath::Max(static_cast<int32>(std::lround(PixelSize * Scale * 64.0f)), 64);
    }

    bool SetSize(int32 Size64)
    {
        if (Size64 == CurrentSize64)
        {
            return true;
        }
        // At 72 dpi a point equals a pixel, so Size64 is a pixel size.
        if (FT_Set_Char_Size(Face, 0, Size64, 72, 72) != 0)
        {
            return false;
        }
        CurrentSize64 = Size64;
        return true;
    }

    // Distance from the line's top to the baseline, rounded to keep glyph rows on whole pixels:
    // 1900 of 2048 units at 16 pixels is 14.84, so 15.
    float Ascender(int32 Size64) const
    {
        return std::round(static_cast<float>(Face->ascender) * (Size64 / 64.0f) / Face->units_per_EM);
    }

    // The glyph's metrics, loaded (not yet rasterised) on first use.
    FGlyph& Find(uint32 CodePoint, int32 Size64)
    {
        auto Found = Glyphs.find(GlyphKey(CodePoint, Size64));
        if (Found != Glyphs.end())
        {
            return Found->second;
        }
        // The entry is created before loading, so a failed load is remembered with advance 0 and
        // not tried again. References into an unordered_map stay valid when later glyphs are
        // added.
        FGlyph& Glyph = Glyphs[GlyphKey(CodePoint, Size64)];
        // The unhinted advance scales exactly with the size, so a text measured at scale 1 and scaled
        // is as wide as the same text laid out at the scaled size.
        if (SetSize(Size64) && FT_Load_Char(Face, CodePoint, FT_LOAD_DEFAULT) == 0)
        {
            Glyph.Advance = static_cast<float>(Face->glyph->linearHoriAdvance) / 65536.0f;
        }
        return Glyph;
    }

    // Forgets the positions but keeps the entries and their advances, so measuring needs no
    // reload. The texture itself is not touched here.
    void ResetAtlas()
    {
        for (auto& Entry : Glyphs)
        {
            Entry.second.bPlaced = false;
        }
        PenX = PenY = Padding;
        RowHeight = 0;
        ++Generation;
    }

    // Rasterises the glyph into the atlas; false when the atlas is full (or the glyph cannot be drawn).
    bool Place(uint32 CodePoint, int32 Size64, FGlyph& Glyph)
    {
        if (!SetSize(Size64) || FT_Load_Char(Face, CodePoint, FT_LOAD_RENDER) != 0)
        {
            Glyph.bPlaced = true; // nothing to draw; keep the advance
            // The zero size makes LayoutLine skip the quad, and returning true keeps it from
            // emptying the atlas over a glyph that has no picture.
            Glyph.Width = Glyph.Height = 0;
            return true;
        }
        const FT_Bitmap& Bitmap = Face->glyph->bitmap;
        const int32 W = static_cast<int32>(Bitmap.width), H = static_cast<int32>(Bitmap.rows);
        // Starts a new row below the tallest glyph of this one. With PenX at 1000, a glyph 30 wide
        // would need 1031 of 1024 texels, so it moves down.
        if (PenX + W + Padding > AtlasSize)
        {
            PenX = Padding;
            PenY += RowHeight + Padding;
            RowHeight = 0;
        }
        if (PenY + H + Padding > AtlasSize)
        {
            return false;
        }
        Glyph.AtlasX = PenX;
        Glyph.AtlasY = PenY;
        Glyph.Width = W;
        Glyph.Height = H;
        Glyph.Left = Face->glyph->bitmap_left;
        Glyph.Top = Face->glyph->bitmap_top;
        if (W > 0 && H > 0)
        {
            glBindTexture(GL_TEXTURE_2D, Texture);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glPixelStorei(GL_UNPACK_ROW_LENGTH, Bitmap.pitch);
            glTexSubImage2D(GL_TEXTURE_2D, 0, PenX, PenY, W, H, GL_RED, GL_UNSIGNED_BYTE, Bitmap.buffer);
            // Unpack row length is context-wide state; left set, it would skew later texture
            // uploads.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            glBindTexture(GL_TEXTURE_2D, 0);
        }
        PenX += W + Padding;
        RowHeight = FMath::Max(RowHeight, H);
        Glyph.bPlaced = true;
        return true;
    }

    void MakeTexture()
    {
        if (Texture)
        {
            return;
        }
        glGenTextures(1, &Texture);
        glBindTexture(GL_TEXTURE_2D, Texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        // There is only one mip level; without this limit GL could treat the texture as
        // incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        std::vector<uint8> Zeros(static_cast<size_t>(AtlasSize) * AtlasSize, 0);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, AtlasSize, AtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, Zeros.data());
        glBindTexture(GL_TEXTURE_2D, 0);
    }
};

FFontAtlas::FFontAtlas() : Impl(std::make_unique<FImpl>()) {}

FFontAtlas::~FFontAtlas() = default;

bool FFontAtlas::Open(const FString& FontPath, float PixelSize, FString& OutError)
{
    // Starting afresh drops the previous font, its glyphs and its texture, even if this call then
    // fails.
    Impl = std::make_unique<FImpl>();
    // Written as a negated range so that NaN is refused too.
    if (!(PixelSize > 0.0f && PixelSize < 1000.0f))
    {
        OutError = FString::Printf(TEXT("font size %g is out of range"), PixelSize);
        return false;
    }
    if (FT_Init_FreeType(&Impl->Library) != 0)
    {
        OutError = TEXT("FreeType could not start");
        return false;
    }
    // Read here rather than by FreeType, whose errors do not say why a file cannot be opened.
    FString Reason;
    if (!FFileHelper::LoadFileToArray(Impl->FontBytes, *FontPath, Reason))
    {
        OutError =
            FString::Printf(TEXT("cannot open the scalable font %s: %s"), *ShowPathForMessage(FontPath), *Reason);
        return false;
    }
    if (FT_New_Memory_Face(Impl->Library, Impl->FontBytes.GetData(), static_cast<FT_Long>(Impl->FontBytes.Num()), 0,
                           &Impl->Face) != 0 ||
        !FT_IS_SCALABLE(Impl->Face))
    {
        OutError = FString::Printf(TEXT("cannot open the scalable font %s: not a scalable font FreeType reads"),
                                   *ShowPathForMessage(FontPath));
        // A bitmap-only font opens successfully but is not scalable. Its face is closed so that
        // IsOpen reports false.
        if (Impl->Face)
        {
            FT_Done_Face(Impl->Face);
            Impl->Face = nullptr;
        }
        return false;
    }
    Impl->PixelSize = PixelSize;
    return true;
}

bool FFontAtlas::IsOpen() const
{
    return Impl->Face != nullptr;
}

int32 FFontAtlas::GetMaxCharHeight() const
{
    if (!Impl->Face)
    {
        return 0;
    }
    // The descender is negative below the baseline, so subtracting it adds its depth: (1900 + 480)
    // * 16 / 2048 = 18.59, giving 19.
    const FT_Face Face = Impl->Face;
    return static_cast<int32>(
        std::lround(static_cast<double>(Face->ascender - Face->descender) * Impl->PixelSize / Face->units_per_EM));
}

// Width is that of the widest line, unrounded. Height counts lines, including an empty one after a
// final newline: two lines of 19 at scale 1.5 give 57.
FVector2D FFontAtlas::MeasureText(const FString& Text, float Scale) const
{
    if (!Impl->Face || Text.IsEmpty())
    {
        return FVector2D(0, 0);
    }
    const int32 Size64 = FImpl::Size64For(Impl->PixelSize, Scale);
    double Widest = 0.0, Line = 0.0;
    int32 Lines = 1;
    const char* P = *Text;
    const char* End = P + Text.Len();
    while (P < End)
    {
        const uint32 CodePoint = NextCodePoint(P, End);
        if (CodePoint == '\n')
        {
            Widest = FMath::Max(Widest, Line);
            Line = 0.0;
            ++Lines;
            continue;
        }
        Line += Impl->Find(CodePoint, Size64).Advance;
    }
    Widest = FMath::Max(Widest, Line);
    return FVector2D(Widest, static_cast<double>(Lines) * GetMaxCharHeight() * Scale);
}

// Appends quads relative to the line's top-left corner and returns the pen's final position.
// Newlines get no special treatment, so the range should be a single line.
float FFontAtlas::LayoutLine(const char* Begin, const char* End, float Scale, TArray<FGlyphQuad>& OutQuads)
{
    if (!Impl->Face)
    {
        return 0.0f;
    }
    Impl->MakeTexture();
    const int32 Size64 = FImpl::Size64For(Impl->PixelSize, Scale);
    const float Ascender = Impl->Ascender(Size64);
    // Quads the caller already had stay in the array; a retry removes only those added here.
    const int32 FirstQuad = OutQuads.Num();
    // A full atlas is emptied and the line laid out again, so every quad refers to the same atlas.
    for (int32 Attempt = 0; Attempt < 2; ++Attempt)
    {
        const uint32 Generation = Impl->Generation;
        float Pen = 0.0f;
        const char* P = Begin;
        bool bRestart = false;
        while (P < End)
        {
            const uint32 CodePoint = NextCodePoint(P, End);
            FGlyph& Glyph = Impl->Find(CodePoint, Size64);
            if (!Glyph.bPlaced && !Impl->Place(CodePoint, Size64, Glyph))
            {
                Impl->ResetAtlas();
                // Only the first attempt restarts. If the line overflows an emptied atlas as well,
                // the changed generation still discards its quads and the result is 0.
                bRestart = Attempt == 0;
                break;
            }
            if (Glyph.Width > 0 && Glyph.Height > 0)
            {
                FGlyphQuad Quad;
                // Only the drawn position is rounded, not Pen, so errors do not build up: advances
                // of 7.4 put glyphs at 0, 7 and 15.
                Quad.X0 = std::round(Pen) + static_cast<float>(Glyph.Left);
                Quad.Y0 = Ascender - static_cast<float>(Glyph.Top);
                Quad.X1 = Quad.X0 + static_cast<float>(Glyph.Width);
                Quad.Y1 = Quad.Y0 + static_cast<float>(Glyph.Height);
                Quad.U0 = static_cast<float>(Glyph.AtlasX) / AtlasSize;
                Quad.V0 = static_cast<float>(Glyph.AtlasY) / AtlasSize;
                Quad.U1 = static_cast<float>(Glyph.AtlasX + Glyph.Width) / AtlasSize;
                Quad.V1 = static_cast<float>(Glyph.AtlasY + Glyph.Height) / AtlasSize;
                OutQuads.Add(Quad);
            }
            Pen += Glyph.Advance;
        }
        if (!bRestart && Generation == Impl->Generation)
        {
            return Pen;
        }
        OutQuads.SetNum(FirstQuad);
    }
    return 0.0f;
}

// When this is true, laying out the same lines at this scale adds no glyph and cannot empty the
// atlas. It changes nothing itself.
bool FFontAtlas::HoldsGlyphs(const FString& Text, float Scale) const
{
    const int32 Size64 = FImpl::Size64For(Impl->PixelSize, Scale);
    const char* P = *Text;
    const char* End = P + Text.Len();
    while (P < End)
    {
        if (*P == '\n')
        {
            ++P;
            continue;
        }
        const auto Found = Impl->Glyphs.find(GlyphKey(NextCodePoint(P, End), Size64));
        if (Found == Impl->Glyphs.end() || !Found->second.bPlaced)
        {
            return false;
        }
    }
    return true;
}

// Unrounded line height for each pixel of font size, unlike GetMaxCharHeight.
float FFontAtlas::GetLineHeightPerPixel() const
{
    if (!Impl->Face)
    {
        return 0.0f;
    }
    return static_cast<float>(Impl->Face->ascender - Impl->Face->descender) / Impl->Face->units_per_EM;
}

uint32 FFontAtlas::GetTexture() const
{
    Impl->MakeTexture();
    return Impl->Texture;
}

uint32 FFontAtlas::GetGeneration() const
{
    return Impl->Generation;
}

FString FFontAtlas::FindDefaultFontFile()
{
    static const TCHAR* const Candidates[] = {
        TEXT("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
        TEXT("/usr/share/fonts/TTF/DejaVuSans.ttf"),
        TEXT("/usr/share/fonts/dejavu/DejaVuSans.ttf"),
        TEXT("/usr/local/share/fonts/DejaVuSans.ttf"),
        TEXT("C:/Windows/Fonts/DejaVuSans.ttf"),
    };
    // A font in the project's content takes precedence over the system's; an empty string means
    // none was found.
    const FString Bundled = FPaths::ProjectContentDir() + TEXT("Fonts/DejaVuSans.ttf");
    if (FPaths::FileExists(Bundled))
    {
        return Bundled;
    }
    for (const TCHAR* Candidate : Candidates)
    {
        if (FPaths::FileExists(Candidate))
        {
            return Candidate;
        }
    }
    return FString();
}
