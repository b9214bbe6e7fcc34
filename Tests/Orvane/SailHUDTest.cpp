// The HUD's frame in a headless world of the game's start-up, drawn on a recording canvas: what it
// draws for its boat, where, and what it leaves out; and the frame rate it shows as the engine's frame
// loop runs the default level with frames of differing length.

#include "SailHUD.h"

#include "Engine/Engine.h"
#include "Engine/GameLoop.h"
#include "GameFramework/PlayerController.h"
#include "Misc/App.h"
#include "SailCanvasRecorder.h"
#include "SailPawnTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// With the estimated metrics of a 16 px font (SailCanvasRecorder.h): instrument lines at scale 1.5 are
// 24 px apart and 12 px a character, key list lines 20 px apart and 10 px a character; the key list is
// 660 x 300 and the instrument block 14 x 24 = 336 high.
constexpr double KeyListWidth = 660.0;

// UTF-8 characters (the degree sign is two bytes), as the estimate counts them.
size_t CharacterCount(const std::string& Text)
{
    return static_cast<size_t>(
        std::count_if(Text.begin(), Text.end(), [](char Byte) { return (Byte & 0xC0) != 0x80; }));
}

class SailHud : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GEngine = NewObject<UEngine>(GetTransientPackage(), TEXT("Engine"));
        ASSERT_NE(Game.Controller, nullptr);
        Hud = Cast<ASailHUD>(Game.Controller->MyHUD);
        ASSERT_NE(Hud, nullptr);
        FApp::SetDeltaTime(1.0 / 60.0);
    }
    void TearDown() override
    {
        delete GEngine;
        GEngine = nullptr;
        FApp::SetDeltaTime(0.0);
    }

    std::vector<FRecordedItem> Draw(float Width, float Height)
    {
        FCanvasRecorder Recorder(Width, Height);
        Hud->PostRender(Recorder.Canvas);
        return Recorder.Items;
    }

    static std::vector<std::string> TextsOf(const std::vector<FRecordedItem>& Items)
    {
        std::vector<std::string> Texts;
        for (const FRecordedItem& Item : Items)
        {
            if (Item.bText)
            {
                Texts.push_back(Item.Text);
            }
        }
        return Texts;
    }
    static const FRecordedItem* Find(const std::vector<FRecordedItem>& Items, const std::string& Text)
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

    FSailGameTestWorld Game;
    ASailHUD* Hud = nullptr;
};

TEST_F(SailHud, DrawsItsBoatsInstrumentsThenTheGaugesThenTheKeyList)
{
    const std::vector<FRecordedItem> Items = Draw(1920, 1080);
    const std::vector<FRecordedItem> Texts = [&] {
        std::vector<FRecordedItem> Found;
        for (const FRecordedItem& Item : Items)
        {
            if (Item.bText)
            {
                Found.push_back(Item);
            }
        }
        return Found;
    }();
    // 14 instrument lines, the six words of the two gauges, 15 key list lines.
    ASSERT_EQ(Texts.size(), 14u + 6u + 15u);
    size_t Widest = 0;
    for (size_t Line = 0; Line < 14; ++Line)
    {
        EXPECT_EQ(Texts[Line].Rect.X, 24.0) << Line;
        EXPECT_EQ(Texts[Line].Rect.Y, 24.0 + 24.0 * Line) << Line;
        EXPECT_EQ(Texts[Line].Scale, 1.5) << Line;
        Widest = std::max(Widest, CharacterCount(Texts[Line].Text));
    }
    // The boat's own readings: its sheet, its sea, and the frame rate of the frame just drawn.
    EXPECT_EQ(Texts[7].Text, "Mainsheet  50 %");
    EXPECT_EQ(Texts[9].Text, "Sea factor  0.70");
    EXPECT_EQ(Texts[13].Text, "FPS  60");
    EXPECT_EQ(Describe(Items.front()),
              TileLine(16, 16, 12.0 * Widest + 18, 336 + 18, FLinearColor(0, 0, 0, 0.4f), true));

    // The gauges under a block whose bottom is at 24 + 336, with label lines ceil(1.5 x 16) = 24 high.
    ASSERT_NE(Find(Items, "port"), nullptr);
    EXPECT_EQ(Find(Items, "port")->Rect, (FSailRect{720, 1080 - 48 - 24 - 22, 0, 0}));
    ASSERT_NE(Find(Items, "in"), nullptr);
    EXPECT_EQ(Find(Items, "in")->Rect, (FSailRect{24, 360 + 24, 0, 0}));

    EXPECT_EQ(Texts[20].Text, "Keys (H hides this list)");
    EXPECT_EQ(Texts[20].Rect, (FSailRect{1920 - 24 - KeyListWidth, 24, 0, 0}));
}

TEST_F(SailHud, EachPartCanBeHiddenAndTheListTakesTheFreedPlace)
{
    const struct
    {
        bool bInstruments;
        bool bHelp;
        float Width;
        size_t Texts;
        size_t Tiles;
        FVector2D ListOrigin; // (0, 0): no list
    } Cases[] = {
        // Tiles: the instruments' panel; the centred rudder's panel, outline, centre tick, two stall
        // marks and marker (9); the half-eased sheet's panel, fill, outline and marker (7); the list's panel.
        {true, true, 1920, 35, 1 + 9 + 7 + 1, {1920 - 24 - KeyListWidth, 24}},
        // Too narrow to stand beside the left column: under the sheet gauge, whose block ends at 384 + 46.
        {true, true, 1000, 35, 1 + 9 + 7 + 1, {24, 430 + 24}},
        {false, true, 1000, 15, 1, {1000 - 24 - KeyListWidth, 24}},
        {true, false, 1920, 20, 1 + 9 + 7, {0, 0}},
        {false, false, 1920, 0, 0, {0, 0}},
    };
    for (const auto& Case : Cases)
    {
        Hud->bShowInstruments = Case.bInstruments;
        Hud->bShowHelp = Case.bHelp;
        const std::vector<FRecordedItem> Items = Draw(Case.Width, 1080);
        const std::vector<std::string> Texts = TextsOf(Items);
        const std::string Name = std::string("instruments ") + (Case.bInstruments ? "on" : "off") + ", help " +
                                 (Case.bHelp ? "on" : "off") + ", width " + std::to_string(int(Case.Width));
        EXPECT_EQ(Texts.size(), Case.Texts) << Name;
        EXPECT_EQ(Items.size() - Texts.size(), Case.Tiles) << Name;
        const FRecordedItem* Header = Find(Items, "Keys (H hides this list)");
        ASSERT_EQ(Header != nullptr, Case.bHelp) << Name;
        if (Header)
        {
            EXPECT_EQ(Header->Rect, (FSailRect{Case.ListOrigin.X, Case.ListOrigin.Y, 0, 0})) << Name;
        }
        EXPECT_EQ(Find(Items, "Rudder") != nullptr, Case.bInstruments) << Name;
    }
}

TEST_F(SailHud, DrawsNothingWithoutABoatPawnYetFollowsTheFrameRate)
{
    // A pawn of another class, then none at all.
    APawn* Other = Game.World->SpawnActor<APawn>();
    Game.Controller->Possess(Other);
    FApp::SetDeltaTime(0.05);
    EXPECT_TRUE(Draw(1920, 1080).empty());
    EXPECT_DOUBLE_EQ(Hud->SmoothedFrameTime, 0.05);

    Game.Controller->UnPossess();
    FApp::SetDeltaTime(0.05);
    EXPECT_TRUE(Draw(1920, 1080).empty());
    EXPECT_DOUBLE_EQ(Hud->SmoothedFrameTime, 0.05);

    // Back on the boat, the frame rate reads the smoothed time: 20 frames a second.
    Game.Controller->Possess(Game.Pawn);
    const std::vector<std::string> Texts = TextsOf(Draw(1920, 1080));
    ASSERT_GE(Texts.size(), 14u);
    EXPECT_EQ(Texts[13], "FPS  20");
}

TEST_F(SailHud, BeforeAFrameWithTimeTheFrameRateReadsZero)
{
    FApp::SetDeltaTime(0.0);
    const std::vector<std::string> Texts = TextsOf(Draw(1920, 1080));
    ASSERT_GE(Texts.size(), 14u);
    EXPECT_EQ(Texts[13], "FPS  0");
    EXPECT_EQ(Hud->SmoothedFrameTime, 0.0);
}
// Frame hooks that stand for a renderer with no picture: the HUD gets a canvas each frame, and the
// frame rate line it draws is kept.
class FFrameRateHooks : public IFrameHooks, public ICanvasDrawer
{
public:
    ICanvasDrawer* GetCanvasDrawer() override { return this; }
    void DrawTile(const FCanvasTileItem& /*Item*/) override {}
    void DrawText(const FCanvasTextItem& Item) override
    {
        const std::string Text = Item.Text.ToStdString();
        if (Text.rfind("FPS  ", 0) == 0)
        {
            FrameRateLines.push_back(Text);
        }
    }

    std::vector<std::string> FrameRateLines;
};

class SailHudInTheFrameLoop : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FString Error;
        ASSERT_TRUE(Loop.Start(ReadGameLoopOptions({TEXT("-NullRHI")}), Error)) << *Error;
        Hud = Cast<ASailHUD>(Loop.GetWorld()->GetFirstPlayerController()->MyHUD);
        ASSERT_NE(Hud, nullptr);
    }
    void TearDown() override
    {
        Loop.Shutdown();
        FApp::SetDeltaTime(0.0);
    }

    FGameLoop Loop;
    ASailHUD* Hud = nullptr;
};

// The frame rate follows F <- F + (dt - F)(1 - e^(-2 dt)) from the first frame's time, taken
// unchanged, and a frame of no time or of negative time leaves it. The values come from that rule
// worked separately; what a HUD showing the raw frame time would read is noted beside each frame.
TEST_F(SailHudInTheFrameLoop, ShowsTheSmoothedFrameRateOfFramesOfDifferingLength)
{
    const struct
    {
        double Delta;
        double Smoothed;
        const char* Shown;
    } Frames[] = {
        {0.05, 0.05, "FPS  20"},                     // taken as it is (smoothed from 0: 210)
        {0.02, 0.0488236831745697, "FPS  20"},       // raw: 50
        {0.0, 0.0488236831745697, "FPS  20"},        // raw: 0
        {0.5, 0.33402150869647107, "FPS  3"},        // raw: 2
        {-0.2, 0.33402150869647107, "FPS  3"},       // smoothed all the same: 2
        {0.1, 0.2916006060515072, "FPS  3"},         // raw: 10
        {0.1, 0.25686930848274825, "FPS  4"},        // raw: 10
        {1.0 / 30.0, 0.24245279949146512, "FPS  4"}, // raw: 30
    };
    FFrameRateHooks Hooks;
    for (size_t Frame = 0; Frame < std::size(Frames); ++Frame)
    {
        ASSERT_TRUE(Loop.RunFrame(Hooks, Frames[Frame].Delta)) << Frame;
        EXPECT_NEAR(Hud->SmoothedFrameTime, Frames[Frame].Smoothed, 1e-12) << "frame " << Frame;
        ASSERT_EQ(Hooks.FrameRateLines.size(), Frame + 1);
        EXPECT_EQ(Hooks.FrameRateLines.back(), Frames[Frame].Shown) << "frame " << Frame;
    }
}
} // namespace
