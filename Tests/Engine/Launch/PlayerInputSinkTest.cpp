/*
 * Runs a real game loop with an offscreen renderer and checks that events from SDL's queue reach
 * the player input sink. The fixture opens the hooks, starts the loop on the test level, and each
 * test then pushes SDL events and runs one more frame to have them handled. Results are read from
 * the console's state, the loop's exit request and a screenshot of the presented frame.
 */
#include "PlayerInputSink.h"

#include "LaunchTestClasses.h"
#include "PngWriter.h"
#include "RenderFrameHooks.h"

#include "Misc/ConfigFile.h"
#include "SdlTestEvents.h"
#include "TestScratchDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace
{
constexpr int32 Width = 160;
constexpr int32 Height = 120;

// The window's events through the frame hooks into the player input sink, and its console drawn over
// the presented frame.
class PlayerInputSinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FString Error;
        ASSERT_TRUE(Hooks.Initialize(ERenderMode::Offscreen, Width, Height, Error)) << *Error;
        FConfigFile NoConfig;
        const FGameLoopOptions Options = FGameLoopOptions::FromCommandLine(
            {TEXT(LAUNCH_TEST_DATA_DIR "/LaunchScene.level"), TEXT("-Offscreen"),
             FString::Printf(TEXT("-ResX=%d"), Width), FString::Printf(TEXT("-ResY=%d"), Height)},
            NoConfig);
        ASSERT_TRUE(Loop.Start(Options, Error)) << *Error;
        // The test's name goes into the file name, so tests running in parallel processes don't
        // overwrite each other's picture.
        std::string Name =
            std::string("OrvaneInputSink-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
        std::replace(Name.begin(), Name.end(), '/', '-');
        ShotPath = FString((ProgramScratchDirectory() / Name).string().c_str());
    }

    // GoogleTest also calls this after a failed ASSERT in SetUp, so the loop may not have started.
    // A test that took no screenshot is fine too: removing a missing file is no error.
    void TearDown() override
    {
        Loop.Shutdown();
        std::filesystem::remove(ShotPath.ToStdString());
    }

    // The top-right pixel of the frame as presented (sky, or the console's panel over it).
    FColor PresentedCorner()
    {
        // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value.
        EXPECT_TRUE(Hooks.CaptureScreenshot(ShotPath));
        int32 W = 0, H = 0;
        TArray<FColor> Pixels;
        EXPECT_TRUE(ReadPngFile(ShotPath, W, H, Pixels));
        // Pixels lie row by row, so 4 * 160 + 150 = 790 is column 150 of row 4. The count is
        // checked first, so a failed read gives a default colour and no access out of range.
        return Pixels.Num() == Width * Height ? Pixels[4 * Width + 150] : FColor();
    }

    // Declared before Hooks, which takes its address; members are destroyed in reverse order, so
    // the sink outlives the hooks.
    FPlayerInputSink Input;
    FRenderFrameHooks Hooks{&Input};
    FGameLoop Loop;
    FString ShotPath;
};

TEST_F(PlayerInputSinkTest, TheConsoleKeyOpensTheConsoleDrawnOverTheFrame)
{
    ASSERT_TRUE(Loop.RunFrame(Hooks, 1.0 / 30.0));
    const FColor Sky = PresentedCorner();
    ASSERT_FALSE(Input.GetPump().GetConsole().IsOpen());

    SDL_Event Down = MakeKeyEvent(SDL_KEYDOWN, SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE);
    SDL_Event Up = MakeKeyEvent(SDL_KEYUP, SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE);
    ASSERT_EQ(SDL_PushEvent(&Down), 1) << SDL_GetError();
    ASSERT_EQ(SDL_PushEvent(&Up), 1) << SDL_GetError();
    ASSERT_TRUE(Loop.RunFrame(Hooks, 1.0 / 30.0));
    EXPECT_TRUE(Input.GetPump().GetConsole().IsOpen());
    // The blue channel must drop by more than 40: under a sky of 200, 159 passes and 160 fails.
    const FColor UnderConsole = PresentedCorner();
    // The console's translucent black panel darkens the top of the view.
    EXPECT_LT(UnderConsole.B + 40, Sky.B) << int(UnderConsole.B) << " vs " << int(Sky.B);
}

TEST_F(PlayerInputSinkTest, ClosingTheWindowEndsTheLoop)
{
    // A normal frame first, so the false below comes from the quit event and not from a loop that
    // never ran.
    ASSERT_TRUE(Loop.RunFrame(Hooks, 1.0 / 30.0));
    SDL_Event Quit{};
    Quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&Quit), 1) << SDL_GetError();
    EXPECT_FALSE(Loop.RunFrame(Hooks, 1.0 / 30.0));
    EXPECT_TRUE(Loop.IsExitRequested());
}
} // namespace
