/*
 * Draws the key list onto a recording canvas and compares the recorded items with the expected
 * layout. Each case gives a screen width and the edges of the left column, and from these follows
 * the origin of the text; the panel and all 15 lines are then checked relative to that origin.
 */
#include "SailKeyHelpDrawing.h"

#include "SailCanvasRecorder.h"

#include <gtest/gtest.h>

namespace
{
// At scale 1.25 a character is 10 px and a line 20 px (SailCanvasRecorder.h). The widest line, "W / S /
// left trigger / right trigger  haul in / ease the mainsheet", has 66 characters: the list is 660 x 300.
constexpr double ListWidth = 660.0;
constexpr double ListHeight = 300.0;

TEST(SailKeyHelpDrawing, TheListStandsBesideTheLeftColumnWhenItFitsAndUnderItWhenNot)
{
    // The right-aligned origin is the width - 24 - 660, and it must lie at least 24 px right of
    // the column. At 1056 it is 372 = 348 + 24 and just fits; at 1055 it would be 371, so the list
    // moves to y 430 + 24 = 454.
    const struct
    {
        const char* Name;
        float ScreenWidth;
        double ColumnRight;
        double ColumnBottom;
        FVector2D Origin;
    } Cases[] = {
        {"top right at 1080p", 1920, 348, 430, {1920 - 24 - ListWidth, 24}},
        {"exactly a margin clear of the column", 1056, 348, 430, {372, 24}},
        {"under the column when narrow", 1055, 348, 430, {24, 454}},
        {"no column: top right", 800, 0, 0, {800 - 24 - ListWidth, 24}},
        {"no column, too narrow: the left margin", 600, 0, 0, {24, 24}},
    };
    for (const auto& Case : Cases)
    {
        FCanvasRecorder Recorder(Case.ScreenWidth, 1080);
        DrawKeyHelpList(*Recorder.Canvas, *Recorder.Font, Case.ColumnRight, Case.ColumnBottom);
        const std::vector<FRecordedItem> Tiles = Recorder.Tiles();
        const std::vector<FRecordedItem> Texts = Recorder.Texts();
        ASSERT_EQ(Tiles.size(), 1u) << Case.Name;
        ASSERT_EQ(Texts.size(), 15u) << Case.Name;
        EXPECT_EQ(Recorder.Items.front().bText, false) << Case.Name << ": the panel goes under the text";
        // The panel starts 8 px before the text and is 18 px larger, so it reaches 10 px past the
        // right and bottom edges.
        EXPECT_EQ(Describe(Tiles[0]), TileLine(Case.Origin.X - 8, Case.Origin.Y - 8, ListWidth + 18, ListHeight + 18,
                                               FLinearColor(0.0f, 0.0f, 0.0f, 0.4f), true))
            << Case.Name;
        for (size_t Line = 0; Line < Texts.size(); ++Line)
        {
            EXPECT_EQ(Texts[Line].Rect.X, Case.Origin.X) << Case.Name << " line " << Line;
            EXPECT_EQ(Texts[Line].Rect.Y, Case.Origin.Y + 20.0 * Line) << Case.Name << " line " << Line;
            EXPECT_EQ(Texts[Line].Scale, 1.25) << Case.Name << " line " << Line;
        }
        EXPECT_EQ(Texts.front().Text, "Keys (H hides this list)");
        EXPECT_EQ(Texts.back().Text, "wheel  zoom the camera in / out");
    }
}
} // namespace
