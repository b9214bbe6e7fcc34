#include "SailHudDrawing.h"

#include "SailCanvasRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using FLines = std::vector<std::string>;

const FLinearColor Panel(0.0f, 0.0f, 0.0f, 0.4f);
const FLinearColor White(1.0f, 1.0f, 1.0f, 1.0f);

TEST(SailHudDrawing, TextHasTheHudStyle)
{
    FCanvasRecorder Recorder(640, 480);
    DrawHudText(*Recorder.Canvas, *Recorder.Font, TEXT("Heel  8° P"), FVector2D(24, 48), 1.5);
    DrawHudText(*Recorder.Canvas, *Recorder.Font, TEXT("STALLED"), FVector2D(30, 60), 1.25, HudRed);
    ASSERT_EQ(Recorder.Items.size(), 2u);
    for (const FRecordedItem& Item : Recorder.Items)
    {
        EXPECT_TRUE(Item.bText);
        EXPECT_EQ(Item.Font, Recorder.Font);
        EXPECT_EQ(Item.ShadowColor, FLinearColor(0.0f, 0.0f, 0.0f, 0.8f)) << Item.Text;
        EXPECT_EQ(Item.ShadowOffset, FVector2D(2.0, 2.0)) << Item.Text;
    }
    EXPECT_EQ(Describe(Recorder.Items),
              (FLines{TextLine("Heel  8° P", 24, 48, White, 1.5),
                      TextLine("STALLED", 30, 60, FLinearColor(1.0f, 0.02f, 0.01f, 1.0f), 1.25)}));
}

TEST(SailHudDrawing, ATextBlockIsMeasuredWholeAndDrawnLineByLineOnItsPanel)
{
    FCanvasRecorder Recorder(640, 480);
    const TArray<FString> Lines = {TEXT("Speed  5.0 kn"), TEXT("Heading  093°"), TEXT("FPS  60")};
    // The longest line is 13 characters (the degree sign is one), three lines of 16 px, at scale 1.5.
    const FVector2D Size = MeasureTextBlock(*Recorder.Canvas, *Recorder.Font, Lines, 1.5);
    EXPECT_EQ(Size, FVector2D(13 * 8 * 1.5, 3 * 16 * 1.5));
    EXPECT_EQ(MeasureTextBlock(*Recorder.Canvas, *Recorder.Font, {}, 1.5), FVector2D(0, 0));

    DrawHudTextBlock(*Recorder.Canvas, *Recorder.Font, Lines, FVector2D(24, 24), Size, 1.5);
    // The panel: 8 px of border around the block, 2 more on the right and at the bottom for the shadow;
    // each line a line height at the scale under the one before.
    EXPECT_EQ(Describe(Recorder.Items),
              (FLines{TileLine(16, 16, 156 + 18, 72 + 18, Panel, true), TextLine("Speed  5.0 kn", 24, 24, White, 1.5),
                      TextLine("Heading  093°", 24, 48, White, 1.5), TextLine("FPS  60", 24, 72, White, 1.5)}));
}

TEST(SailHudDrawing, SnappedTilesRoundTheirEdgesToWholePixels)
{
    const struct
    {
        FSailRect Rect;
        bool bDrawn;
        FSailRect Snapped;
    } Cases[] = {
        {{10.0, 20.0, 30.0, 2.0}, true, {10.0, 20.0, 30.0, 2.0}},
        // Each edge to its nearest pixel, so the size follows the edges, not the rounded size.
        {{10.5, 20.4, 3.2, 5.5}, true, {11.0, 20.0, 3.0, 6.0}},
        {{821.857, 1021.0, 2.0, 11.0}, true, {822.0, 1021.0, 2.0, 11.0}},
        {{-3.5, -0.5, 1.0, 1.0}, true, {-3.0, 0.0, 1.0, 1.0}},
        // Nothing when a snapped size is not positive.
        {{5.2, 5.0, 0.2, 4.0}, false, {}},
        {{5.0, 5.0, 3.0, 0.0}, false, {}},
        {{5.0, 5.0, -2.0, 3.0}, false, {}},
    };
    for (const auto& Case : Cases)
    {
        FCanvasRecorder Recorder(640, 480);
        DrawSnappedTile(*Recorder.Canvas, Case.Rect, White);
        ASSERT_EQ(Recorder.Items.size(), Case.bDrawn ? 1u : 0u) << ::testing::PrintToString(Case.Rect);
        if (Case.bDrawn)
        {
            EXPECT_EQ(Recorder.Items[0].Rect, Case.Snapped) << ::testing::PrintToString(Case.Rect);
            EXPECT_EQ(Recorder.Items[0].Blend, SE_BLEND_Opaque);
        }
    }
}
} // namespace
