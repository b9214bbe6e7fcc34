/*
 * Draws a console onto a canvas whose drawer only records the calls, then checks that record. The
 * fixture's canvas of 800 by 600 and its font set the expected geometry. Draws come in a fixed
 * order, panel, input line, cursor, then output lines from the newest, and the tests index the
 * record by it.
 */
#include "InWindowConsoleDrawing.h"
#include "Engine/Canvas.h"
#include "Engine/Font.h"
#include "InWindowConsole.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// One recorded draw. Size is filled in for tiles only and Text for texts only, so bText tells
// which of them has meaning.
struct FDrawn
{
    bool bText = false;
    FVector2D Position;
    FVector2D Size;
    FString Text;
};

// Tiles and texts go into one list, which keeps their order relative to each other.
class FRecordingDrawer : public ICanvasDrawer
{
public:
    void DrawTile(const FCanvasTileItem& Item) override { Drawn.push_back({false, Item.Position, Item.Size, {}}); }
    void DrawText(const FCanvasTextItem& Item) override { Drawn.push_back({true, Item.Position, {}, Item.Text}); }
    std::vector<FDrawn> Drawn;
};

class InWindowConsoleDrawingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Canvas = NewObject<UCanvas>();
        Canvas->ClipX = 800.0f;
        Canvas->ClipY = 600.0f;
        Canvas->SetDrawer(&Drawer);
        Font = NewObject<UFont>();
        Font->Size = 20.0f;
    }
    // Runs before the fixture's members are destroyed, so Drawer still exists while the canvas
    // that uses it is purged.
    void TearDown() override { PurgeTransientPackage(); }

    FRecordingDrawer Drawer;
    UCanvas* Canvas = nullptr;
    UFont* Font = nullptr;
};

TEST_F(InWindowConsoleDrawingTest, ClosedDrawsNothing)
{
    FInWindowConsole Console;
    DrawInWindowConsole(*Canvas, *Font, Console);
    EXPECT_TRUE(Drawer.Drawn.empty());
}

TEST_F(InWindowConsoleDrawingTest, PanelThenInputLineAndCursorThenNewestOutputUpwards)
{
    FInWindowConsole Console;
    Console.Open();
    Console.AddOutputLine(FString("older"));
    Console.AddOutputLine(FString("newer"));
    Console.HandleEvent(FInputDeviceEvent::TypedText(FString("abc")), nullptr);
    Console.HandleEvent(FInputDeviceEvent::Pressed(EKeys::Left), nullptr);
    DrawInWindowConsole(*Canvas, *Font, Console);

    // Panel, input line, cursor and two output lines. A fatal check, as the indexing below would
    // otherwise run past the end.
    ASSERT_EQ(Drawer.Drawn.size(), 5u);
    EXPECT_FALSE(Drawer.Drawn[0].bText);
    // The full canvas width and 240 of its 600 in height, which is 40 percent.
    EXPECT_EQ(Drawer.Drawn[0].Size, FVector2D(800.0, 240.0));
    const double LineHeight = Font->GetMaxCharHeight();
    // The input line's bottom edge is 6 above the panel's.
    const double InputY = 240.0 - 6.0 - LineHeight;
    EXPECT_EQ(Drawer.Drawn[1].Text, FString("> abc"));
    EXPECT_EQ(Drawer.Drawn[1].Position, FVector2D(6.0, InputY));
    // The cursor stands after "> ab".
    EXPECT_FALSE(Drawer.Drawn[2].bText);
    EXPECT_DOUBLE_EQ(Drawer.Drawn[2].Position.X, 6.0 + Font->MeasureText(FString("> ab")).X);
    EXPECT_EQ(Drawer.Drawn[3].Text, FString("newer"));
    EXPECT_EQ(Drawer.Drawn[4].Text, FString("older"));
    EXPECT_LT(Drawer.Drawn[4].Position.Y, Drawer.Drawn[3].Position.Y);
    EXPECT_LT(Drawer.Drawn[3].Position.Y + LineHeight, InputY);
}

TEST_F(InWindowConsoleDrawingTest, OnlyLinesThatFitThePanelAreDrawn)
{
    FInWindowConsole Console;
    Console.Open();
    for (int32 Index = 0; Index < 100; ++Index)
    {
        Console.AddOutputLine(FString::Printf(TEXT("line %d"), Index));
    }
    DrawInWindowConsole(*Canvas, *Font, Console);
    int32 Texts = 0;
    for (const FDrawn& Item : Drawer.Drawn)
    {
        Texts += Item.bText ? 1 : 0;
        EXPECT_GE(Item.Position.Y, 0.0);
        // A text's recorded Size is empty, so its height comes from the font.
        EXPECT_LE(Item.Position.Y + (Item.bText ? Font->GetMaxCharHeight() : Item.Size.Y), 240.0);
    }
    // Loose bounds, since the exact number depends on the font's line height; the input line
    // counts as one text.
    EXPECT_GT(Texts, 5);
    EXPECT_LT(Texts, 100);
    EXPECT_EQ(Drawer.Drawn[3].Text, FString("line 99"));
}
} // namespace
