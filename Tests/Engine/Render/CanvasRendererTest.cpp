/*
 * Checks 2D canvas drawing by reading back finished frames, and checks the font atlas that
 * supplies glyphs and text measurements. Most tests pass a drawing function to the fixture, which
 * clears the frame, runs the function between the canvas's begin and end, and returns the pixels.
 * Expectations are exact colours where coverage is whole, and bounds or ink boxes where glyph
 * edges are soft. The atlas outlives single frames, so the refill tests first crowd it with many
 * sizes and then look at text that depends on it.
 */
#include "CanvasRenderer.h"
#include "FontAtlas.h"
#include "RenderTestContext.h"

namespace
{
class CanvasRendererTest : public FRenderTestBase
{
protected:
    void SetUp() override
    {
        FRenderTestBase::SetUp();
        FString Error;
        // A fatal failure here makes googletest skip the test body, so no test draws with a
        // half-prepared canvas or font.
        ASSERT_TRUE(Canvas.Initialize(Error)) << *Error;
        const FString FontFile = FFontAtlas::FindDefaultFontFile();
        ASSERT_FALSE(FontFile.IsEmpty()) << "DejaVu Sans (fonts-dejavu-core) is not installed";
        ASSERT_TRUE(Font.Open(FontFile, 13.0f, Error)) << *Error;
    }

    // Clears to Background, runs Draw on the canvas and reads the frame back.
    template <typename DrawType> TArray<FColor> DrawCanvas(const FLinearColor& Background, DrawType&& Draw)
    {
        // The order matters: the clear comes first, and End must precede the read-back because
        // text may still be waiting in a batch until then.
        FSceneLighting Lighting;
        Lighting.BackgroundColor = Background;
        Renderer.BeginFrame(Lighting);
        Canvas.Begin(FrameSize, FrameSize);
        Draw();
        Canvas.End();
        TArray<FColor> Pixels;
        Renderer.ReadPixels(Pixels);
        return Pixels;
    }

    // The bounding box of pixels that differ from Background; false when none does.
    static bool InkBox(const TArray<FColor>& Pixels, const FColor& Background, int32& X0, int32& Y0, int32& X1,
                       int32& Y1)
    {
        // Starts as an inverted box, so the first differing pixel sets all four edges. With no ink
        // X1 stays -1, which is what the return value tests. All edges are inclusive: a single
        // pixel at (5, 7) gives 5, 7, 5, 7.
        X0 = Y0 = FrameSize;
        X1 = Y1 = -1;
        for (int32 Y = 0; Y < FrameSize; ++Y)
        {
            for (int32 X = 0; X < FrameSize; ++X)
            {
                if (At(Pixels, X, Y) != Background)
                {
                    X0 = FMath::Min(X0, X);
                    Y0 = FMath::Min(Y0, Y);
                    X1 = FMath::Max(X1, X);
                    Y1 = FMath::Max(Y1, Y);
                }
            }
        }
        return X1 >= 0;
    }

    FCanvasRenderer Canvas;
    FFontAtlas Font;
};

TEST_F(CanvasRendererTest, TilesCoverExactlyTheirPixelsFromTheTopLeft)
{
    struct FCase
    {
        float X, Y, W, H;
    };
    // An ordinary tile, a single pixel in the first corner, one at (63, 63), and a band 64 wide
    // that starts at the left edge.
    const FCase Cases[] = {{10, 20, 5, 3}, {0, 0, 1, 1}, {63, 63, 1, 1}, {0, 30, 64, 2}};
    for (const FCase& Case : Cases)
    {
        const TArray<FColor> Pixels = DrawCanvas(FLinearColor(0, 0, 0), [&] {
            Canvas.DrawTile(Case.X, Case.Y, Case.W, Case.H, FLinearColor(1, 0, 0, 1), ECanvasBlend::Opaque);
        });
        int32 Red = 0;
        for (int32 Y = 0; Y < FrameSize; ++Y)
        {
            for (int32 X = 0; X < FrameSize; ++X)
            {
                // Half-open ranges: the tile at (10, 20) of 5 x 3 owns columns 10 to 14 and rows
                // 20 to 22. A half-pixel shift or a flipped y axis would fail here.
                const bool bInside = X >= Case.X && X < Case.X + Case.W && Y >= Case.Y && Y < Case.Y + Case.H;
                const FColor Expected = bInside ? FColor(255, 0, 0, 255) : FColor(0, 0, 0, 255);
                // Counts the pixels that differ from the expected colour, so zero means both full
                // coverage and no spill.
                Red += At(Pixels, X, Y) == Expected ? 0 : 1;
            }
        }
        EXPECT_EQ(Red, 0) << Case.X << "," << Case.Y << " " << Case.W << "x" << Case.H;
    }
}

TEST_F(CanvasRendererTest, TranslucentTilesBlendByAlphaAndOpaqueOnesReplace)
{
    struct FCase
    {
        FLinearColor Color;
        ECanvasBlend Blend;
        uint8 Expected;
    };
    // Over white: the HUD's panel (0, 0, 0, 0.4) keeps 60 % of what is there.
    const FCase Cases[] = {{FLinearColor(0, 0, 0, 0.4f), ECanvasBlend::Translucent, 153},
                           {FLinearColor(0, 0, 0, 0.4f), ECanvasBlend::Opaque, 0},
                           {FLinearColor(0, 0, 0, 0.0f), ECanvasBlend::Translucent, 255},
                           {FLinearColor(1, 1, 1, 1.0f), ECanvasBlend::Translucent, 255}};
    for (const FCase& Case : Cases)
    {
        const TArray<FColor> Pixels =
            DrawCanvas(FLinearColor(1, 1, 1), [&] { Canvas.DrawTile(8, 8, 16, 16, Case.Color, Case.Blend); });
        // One step of tolerance allows for rounding in the blend. The pixel at (30, 30) lies
        // outside the tile's 8 to 23 range and must keep the background exactly.
        EXPECT_NEAR(At(Pixels, 10, 10).R, Case.Expected, 1) << Case.Color.A << " " << static_cast<int>(Case.Blend);
        EXPECT_EQ(At(Pixels, 30, 30), FColor(255, 255, 255, 255));
    }
}

TEST_F(CanvasRendererTest, TilesAndTextDrawInTheOrderGiven)
{
    const TArray<FColor> Pixels = DrawCanvas(FLinearColor(0, 0, 0), [&] {
        Canvas.DrawTile(0, 0, 64, 64, FLinearColor(0, 0, 1, 1), ECanvasBlend::Opaque);
        Canvas.DrawText(Font, TEXT("MMMM"), 2, 2, 2.0f, FLinearColor(1, 1, 1, 1));
        Canvas.DrawTile(0, 0, 64, 10, FLinearColor(0, 1, 0, 1), ECanvasBlend::Opaque);
    });
    // The later green band hides the text under it; below it the text shows on the blue tile.
    for (int32 X = 0; X < FrameSize; ++X)
    {
        EXPECT_EQ(At(Pixels, X, 5), FColor(0, 255, 0, 255)) << X;
    }
    int32 White = 0;
    // Row 10 is the first one below the green band, which fills rows 0 to 9. Only pixels of pure
    // white count, so the soft edges of the letters are left out.
    for (int32 Y = 10; Y < 30; ++Y)
    {
        for (int32 X = 0; X < FrameSize; ++X)
        {
            White += At(Pixels, X, Y) == FColor(255, 255, 255, 255) ? 1 : 0;
        }
    }
    EXPECT_GT(White, 20);
}

TEST_F(CanvasRendererTest, TextInkLiesInsideItsMeasuredLineBoxFromTheGivenTopLeft)
{
    struct FCase
    {
        const TCHAR* Text;
        float Scale;
    };
    // The bytes C2 B0 are the degree sign in UTF-8, so this also covers a character of more than
    // one byte; the last case covers a line break.
    const FCase Cases[] = {{TEXT("Hg"), 1.0f}, {TEXT("Hg"), 1.5f}, {TEXT("093\xC2\xB0"), 1.25f}, {TEXT("a\nb"), 1.0f}};
    for (const FCase& Case : Cases)
    {
        const FVector2D Size = Font.MeasureText(Case.Text, Case.Scale);
        const TArray<FColor> Pixels = DrawCanvas(FLinearColor(0, 0, 0), [&] {
            Canvas.DrawText(Font, Case.Text, 10, 12, Case.Scale, FLinearColor(1, 1, 1, 1));
        });
        int32 X0, Y0, X1, Y1;
        ASSERT_TRUE(InkBox(Pixels, FColor(0, 0, 0, 255), X0, Y0, X1, Y1)) << Case.Text;
        EXPECT_GE(X0, 10) << Case.Text;
        EXPECT_GE(Y0, 12) << Case.Text;
        // The right edge has one pixel of slack, the bottom none. "Hg" at scale 1 is 15 pixels
        // high, so its last ink row may be 26 at most.
        EXPECT_LE(X1, 10 + Size.X + 1) << Case.Text;
        EXPECT_LT(Y1, 12 + Size.Y) << Case.Text;
        // Ink reaches close to the box's top (cap height) and, for "g", into the descender.
        EXPECT_LE(Y0, 12 + 0.35 * Size.Y) << Case.Text;
    }
}

TEST_F(CanvasRendererTest, DegreeSignRendersAsARaisedRing)
{
    const TArray<FColor> Pixels = DrawCanvas(FLinearColor(0, 0, 0), [&] {
        Canvas.DrawText(Font, TEXT("\xC2\xB0"), 20, 20, 2.0f, FLinearColor(1, 1, 1, 1));
    });
    int32 X0, Y0, X1, Y1;
    ASSERT_TRUE(InkBox(Pixels, FColor(0, 0, 0, 255), X0, Y0, X1, Y1));
    // 15 * 2 = 30 pixels, so the ring has to end above row 38.
    const float LineHeight = Font.GetMaxCharHeight() * 2.0f;
    EXPECT_LT(Y1, 20 + LineHeight * 0.6f); // in the upper part of the line
    EXPECT_GE(X1 - X0, 3);                 // a ring, not a dot
    // The ring's middle is empty.
    EXPECT_EQ(At(Pixels, (X0 + X1) / 2, (Y0 + Y1) / 2).R, 0);
}

// The shadow is the same letter moved by (2, 2) and drawn first, so the red letter covers it
// except along its right and lower edges.
TEST_F(CanvasRendererTest, DropShadowDrawnFirstShowsBelowRightOfTheText)
{
    const TArray<FColor> Pixels = DrawCanvas(FLinearColor(1, 1, 1), [&] {
        Canvas.DrawText(Font, TEXT("I"), 22, 12, 2.0f, FLinearColor(0, 0, 0, 0.8f));
        Canvas.DrawText(Font, TEXT("I"), 20, 10, 2.0f, FLinearColor(1, 0, 0, 1));
    });
    int32 RedRow = -1, RedRight = -1;
    for (int32 Y = 0; Y < FrameSize && RedRow < 0; ++Y)
    {
        for (int32 X = 0; X < FrameSize; ++X)
        {
            if (At(Pixels, X, Y) == FColor(255, 0, 0, 255))
            {
                // Four rows below the first fully red row: the shadow starts two rows lower than
                // the letter, so the top row itself has none beside it. The outer loop ends once
                // this row has been scanned.
                RedRow = Y + 4;
                RedRight = FMath::Max(RedRight, X);
            }
        }
    }
    ASSERT_GE(RedRow, 0);
    for (int32 X = 0; X < FrameSize; ++X)
    {
        if (At(Pixels, X, RedRow) == FColor(255, 0, 0, 255))
        {
            RedRight = FMath::Max(RedRight, X);
        }
    }
    // Just right of the red stem the shadow darkens the white background.
    const FColor Shadow = At(Pixels, RedRight + 2, RedRow);
    EXPECT_LT(Shadow.R, 128);
    EXPECT_EQ(Shadow.R, Shadow.G);
}

TEST_F(CanvasRendererTest, MeasuresSeveralLinesByTheWidestAndTheLineCount)
{
    const int32 H = Font.GetMaxCharHeight();
    EXPECT_EQ(H, 15); // DejaVu Sans at 13 pixels: ascender 0.928 + descender 0.236 em
    struct FCase
    {
        const TCHAR* Text;
        float Scale;
        const TCHAR* WidestLine;
        int32 Lines;
    };
    // A trailing line break opens an empty last line that still counts: the second case has 3
    // lines, 3 * 15 * 1.5 = 67.5 high, and the height is not rounded.
    const FCase Cases[] = {{TEXT("ab\ncde"), 1.0f, TEXT("cde"), 2},
                           {TEXT("wide line\nx\n"), 1.5f, TEXT("wide line"), 3},
                           {TEXT("Heading  093\xC2\xB0"), 1.5f, TEXT("Heading  093\xC2\xB0"), 1}};
    for (const FCase& Case : Cases)
    {
        const FVector2D Size = Font.MeasureText(Case.Text, Case.Scale);
        EXPECT_DOUBLE_EQ(Size.X, Font.MeasureText(Case.WidestLine, Case.Scale).X) << Case.Text;
        EXPECT_DOUBLE_EQ(Size.Y, Case.Lines * H * Case.Scale) << Case.Text;
    }
    // Empty text measures zero in height too, unlike the empty line after a trailing break.
    EXPECT_EQ(Font.MeasureText(TEXT(""), 1.0f), FVector2D(0, 0));
    EXPECT_GT(Font.MeasureText(TEXT("Speed"), 1.5f).X, Font.MeasureText(TEXT("Speed"), 1.0f).X * 1.3);
}

TEST_F(CanvasRendererTest, ManySizesRefillTheAtlasWithoutLosingText)
{
    // Enough distinct sizes to fill the atlas more than once; the last text must still be whole.
    FString Alphabet = TEXT("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    // Scales run from 1 to 15.75 in steps of 0.25, each with 62 characters. Laying a line out is
    // enough to fill the atlas; nothing is drawn here.
    for (int32 Step = 0; Step < 60; ++Step)
    {
        TArray<FGlyphQuad> Quads;
        Font.LayoutLine(*Alphabet, *Alphabet + Alphabet.Len(), 1.0f + Step * 0.25f, Quads);
    }
    // Proves that the atlas was really emptied, without which the check below would show nothing.
    // Scale 1 was laid out first, so its glyphs have to survive or be made again.
    EXPECT_GT(Font.GetGeneration(), 0u);
    const TArray<FColor> Reference = DrawCanvas(
        FLinearColor(0, 0, 0), [&] { Canvas.DrawText(Font, TEXT("Ok"), 4, 4, 1.0f, FLinearColor(1, 1, 1, 1)); });
    int32 X0, Y0, X1, Y1;
    EXPECT_TRUE(InkBox(Reference, FColor(0, 0, 0, 255), X0, Y0, X1, Y1));
}

TEST_F(CanvasRendererTest, TextBatchedBeforeTheAtlasRefillsStillDrawsWhole)
{
    // The reference picture, drawn before the crowding; it also puts the two glyphs into the atlas
    // at scale 1.
    const TArray<FColor> Alone = DrawCanvas(
        FLinearColor(0, 0, 0), [&] { Canvas.DrawText(Font, TEXT("Ok"), 4, 4, 1.0f, FLinearColor(1, 1, 1, 1)); });
    // "Ok" waits in the batch while texts of new sizes, drawn outside the frame, fill the atlas until it
    // is emptied and refilled.
    const uint32 Generation = Font.GetGeneration();
    const FString Alphabet = TEXT("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    const TArray<FColor> Batched = DrawCanvas(FLinearColor(0, 0, 0), [&] {
        Canvas.DrawText(Font, TEXT("Ok"), 4, 4, 1.0f, FLinearColor(1, 1, 1, 1));
        // Starts at 1 so that no step repeats the scale of the waiting text. Had the batch kept
        // stale glyph positions, it would show pieces of other letters once the atlas is refilled.
        for (int32 Step = 1; Step <= 60; ++Step)
        {
            Canvas.DrawText(Font, Alphabet, 200, 200, 1.0f + Step * 0.25f, FLinearColor(1, 1, 1, 1));
        }
    });
    EXPECT_GT(Font.GetGeneration(), Generation);
    // Whole frames are compared, so this also proves that the texts placed at (200, 200) left no
    // pixel behind.
    EXPECT_EQ(Batched, Alone);
}

TEST(FontAtlasTest, AMissingFontFileIsReported)
{
    // A plain TEST without the fixture: a failed open needs no renderer. The font must stay usable
    // afterwards, measuring zero instead of failing.
    FFontAtlas Font;
    FString Error;
    EXPECT_FALSE(Font.Open(TEXT("/nonexistent/NoFont.ttf"), 13.0f, Error));
    EXPECT_TRUE(Error.Contains(TEXT("NoFont.ttf"))) << *Error;
    EXPECT_FALSE(Font.IsOpen());
    EXPECT_EQ(Font.MeasureText(TEXT("x"), 1.0f), FVector2D(0, 0));
}
} // namespace
