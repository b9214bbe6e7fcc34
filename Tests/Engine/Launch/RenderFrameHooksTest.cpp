#include "RenderFrameHooks.h"

#include "LaunchTestClasses.h"
#include "PngWriter.h"

#include "Misc/ConfigFile.h"
#include "TestScratchDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace
{
constexpr int32 Width = 160;
constexpr int32 Height = 120;

// Where the scene's objects appear in a 160 x 120 view: the cylinder left of the middle, the square
// right of it; the top-right corner shows only the sky; the HUD's tile covers (146..155, 106..115).
constexpr int32 CylinderX = 61, SquareX = 99, MiddleY = 60;
constexpr int32 SkyX = 150, SkyY = 4;
constexpr int32 TileX = 150, TileY = 110;

FString LevelPath()
{
    return FString(LAUNCH_TEST_DATA_DIR "/LaunchScene.level");
}

// A scratch directory per test: CTest runs the tests of this binary in parallel processes.
std::filesystem::path ScratchDir()
{
    const ::testing::TestInfo* Info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string Name = std::string("OrvaneLaunchTest-") + Info->test_suite_name() + "-" + Info->name();
    std::replace(Name.begin(), Name.end(), '/', '-');
    const std::filesystem::path Dir = ProgramScratchDirectory() / Name;
    std::filesystem::remove_all(Dir);
    std::filesystem::create_directories(Dir);
    return Dir;
}

TArray<FString> RunArguments(const char* Mode)
{
    return {LevelPath(),
            FString(Mode),
            TEXT("-benchmark"),
            TEXT("-fps=30"),
            TEXT("-QuitAfter=0.5"),
            FString::Printf(TEXT("-ResX=%d"), Width),
            FString::Printf(TEXT("-ResY=%d"), Height)};
}

FColor At(const TArray<FColor>& Pixels, int32 X, int32 Y)
{
    return Pixels[Y * Width + X];
}

// Pixels of the HUD's text box brighter than 200 in every channel (the sky and the scene are darker).
int32 WhitePixelsInTextBox(const TArray<FColor>& Pixels)
{
    const FLaunchTestShot& Shot = LaunchTestShot();
    int32 Count = 0;
    for (int32 Y = static_cast<int32>(Shot.TextPosition.Y); Y < Shot.TextPosition.Y + Shot.TextSize.Y && Y < Height;
         ++Y)
    {
        for (int32 X = static_cast<int32>(Shot.TextPosition.X); X < Shot.TextPosition.X + Shot.TextSize.X && X < Width;
             ++X)
        {
            const FColor C = At(Pixels, X, Y);
            Count += C.R > 200 && C.G > 200 && C.B > 200;
        }
    }
    return Count;
}

class RenderFrameHooksTest : public ::testing::Test
{
protected:
    void SetUp() override { LaunchTestShot() = FLaunchTestShot(); }
    void TearDown() override { LaunchTestShot() = FLaunchTestShot(); }
};

TEST_F(RenderFrameHooksTest, OffscreenRunWritesTheScheduledSceneShotAndNotifiesOnce)
{
    const std::filesystem::path Dir = ScratchDir();
    FLaunchTestShot& Shot = LaunchTestShot();
    // A directory with a space and a letter beyond ASCII: the path is used exactly as given.
    const std::filesystem::path ShotDir = Dir / std::filesystem::path(u8"Shots \u00e9");
    Shot.Path = FString(reinterpret_cast<const char*>((ShotDir / "Scene.png").u8string().c_str()));
    Shot.Seconds = 0.2;
    ASSERT_EQ(RunGameWithRenderer(RunArguments("-Offscreen"), nullptr), 0);

    EXPECT_EQ(Shot.Notifications, 1);
    EXPECT_TRUE(Shot.bFileAtNotification) << "the file is in place when the notification arrives";
    EXPECT_EQ(Shot.WidthAtNotification, Width) << "the whole PNG is written and closed before the notification";
    EXPECT_EQ(Shot.HeightAtNotification, Height);
    EXPECT_FALSE(std::filesystem::exists(ShotDir / "Scene.png.tmp"));
    int32 W = 0, H = 0;
    TArray<FColor> Pixels;
    ASSERT_TRUE(ReadPngFile(Shot.Path, W, H, Pixels)) << *Shot.Path;
    ASSERT_EQ(W, Width);
    ASSERT_EQ(H, Height);

    // The cylinder in the buoy material's orange (its side toward the camera is away from the sun, so
    // darker), not the default material's grey.
    const FColor Cylinder = At(Pixels, CylinderX, MiddleY);
    EXPECT_GT(Cylinder.R, 90);
    EXPECT_GT(Cylinder.R, Cylinder.G + 20);
    EXPECT_GT(Cylinder.G, Cylinder.B);
    // The procedural square in its green vertex colours through the island material.
    const FColor Square = At(Pixels, SquareX, MiddleY);
    EXPECT_GT(Square.G, 60);
    EXPECT_GT(Square.G, Square.R + 40);
    EXPECT_GT(Square.G, Square.B + 40);
    // The sky, and no HUD in the picture: neither the tile nor the text.
    const FColor Sky = At(Pixels, SkyX, SkyY);
    EXPECT_GT(Sky.B, Sky.R);
    EXPECT_EQ(At(Pixels, TileX, TileY), Sky);
    EXPECT_GT(Shot.TextSize.X, 0.0) << "the HUD measured its text with the renderer's font";
    EXPECT_EQ(WhitePixelsInTextBox(Pixels), 0);
    std::filesystem::remove_all(Dir);
}

TEST_F(RenderFrameHooksTest, PresentedFrameHoldsTheHudOverTheScene)
{
    const std::filesystem::path Dir = ScratchDir();
    FConfigFile NoConfig;
    const FGameLoopOptions Options = FGameLoopOptions::FromCommandLine(RunArguments("-Offscreen"), NoConfig);
    FRenderFrameHooks Hooks(nullptr);
    FString Error;
    ASSERT_TRUE(Hooks.Initialize(ERenderMode::Offscreen, Width, Height, Error)) << *Error;
    FGameLoop Loop;
    ASSERT_TRUE(Loop.Start(Options, Error)) << *Error;
    EXPECT_TRUE(Loop.RunFrame(Hooks, 1.0 / 30.0));
    EXPECT_EQ(Hooks.GetPresentedFrameCount(), 1);

    // The frame as presented: the renderer's frame buffer after the canvas pass.
    const FString Path = FString((Dir / "Presented.png").string().c_str());
    ASSERT_TRUE(Hooks.CaptureScreenshot(Path));
    Loop.Shutdown();
    int32 W = 0, H = 0;
    TArray<FColor> Pixels;
    ASSERT_TRUE(ReadPngFile(Path, W, H, Pixels));
    ASSERT_EQ(W, Width);
    EXPECT_EQ(At(Pixels, TileX, TileY), FColor(255, 0, 0, 255));
    EXPECT_GT(WhitePixelsInTextBox(Pixels), 10);
    EXPECT_GT(At(Pixels, CylinderX, MiddleY).R, 90) << "the scene is still under the HUD";
    std::filesystem::remove_all(Dir);
}

// A request is answered exactly once whether or not a picture could be written.
enum class EShotBlocker : uint8
{
    None,
    FileForDirectory,     // a file stands where the shot's directory should be: it cannot be made
    DirectoryForTemporary // a directory stands where the writer's temporary goes: it cannot be written
};

struct FUnwrittenShotCase
{
    const char* Name;
    const char* Mode;
    EShotBlocker Blocker;
};

class RenderFrameHooksUnwrittenShotTest : public RenderFrameHooksTest,
                                          public ::testing::WithParamInterface<FUnwrittenShotCase>
{
};

TEST_P(RenderFrameHooksUnwrittenShotTest, IsNotifiedOnceWithNoFile)
{
    const std::filesystem::path Dir = ScratchDir();
    switch (GetParam().Blocker)
    {
    case EShotBlocker::None:
        break;
    case EShotBlocker::FileForDirectory:
        std::ofstream(Dir / "Shots") << "not a directory";
        break;
    case EShotBlocker::DirectoryForTemporary:
        std::filesystem::create_directories(Dir / "Shots" / "Scene.png.tmp" / "inside");
        break;
    }
    FLaunchTestShot& Shot = LaunchTestShot();
    Shot.Path = FString((Dir / "Shots" / "Scene.png").string().c_str());
    Shot.Seconds = 0.1;
    EXPECT_EQ(RunGameWithRenderer(RunArguments(GetParam().Mode), nullptr), 0);
    EXPECT_EQ(Shot.Notifications, 1);
    EXPECT_FALSE(Shot.bFileAtNotification);
    EXPECT_FALSE(std::filesystem::exists(Dir / "Shots" / "Scene.png"));
    EXPECT_FALSE(std::filesystem::is_regular_file(Dir / "Shots" / "Scene.png.tmp"));
    std::filesystem::remove_all(Dir);
}

INSTANTIATE_TEST_SUITE_P(
    Shots, RenderFrameHooksUnwrittenShotTest,
    ::testing::Values(FUnwrittenShotCase{"NullRHI", "-NullRHI", EShotBlocker::None},
                      FUnwrittenShotCase{"UnwritableDirectory", "-Offscreen", EShotBlocker::FileForDirectory},
                      FUnwrittenShotCase{"UnwritableFile", "-Offscreen", EShotBlocker::DirectoryForTemporary}),
    [](const ::testing::TestParamInfo<FUnwrittenShotCase>& Info) { return std::string(Info.param.Name); });

// Hooks whose window and renderer were never opened still answer a request, with no file.
TEST_F(RenderFrameHooksTest, WithoutARendererARequestIsAnsweredOnceWithNoFile)
{
    const std::filesystem::path Dir = ScratchDir();
    FLaunchTestShot& Shot = LaunchTestShot();
    Shot.Path = FString((Dir / "Scene.png").string().c_str());
    FConfigFile NoConfig;
    FRenderFrameHooks Hooks(nullptr);
    FGameLoop Loop;
    FString Error;
    ASSERT_TRUE(Loop.Start(FGameLoopOptions::FromCommandLine(RunArguments("-Offscreen"), NoConfig), Error)) << *Error;
    EXPECT_TRUE(Loop.RunFrame(Hooks, 1.0 / 30.0));
    EXPECT_TRUE(Loop.RunFrame(Hooks, 1.0 / 30.0));
    Loop.Shutdown();
    EXPECT_EQ(Shot.Notifications, 1);
    EXPECT_FALSE(Shot.bFileAtNotification);
    EXPECT_FALSE(std::filesystem::exists(Dir / "Scene.png"));
    std::filesystem::remove_all(Dir);
}

TEST(RenderModeTest, SwitchesChooseTheMode)
{
    struct FCase
    {
        TArray<FString> Arguments;
        ERenderMode Mode;
    };
    const FCase Cases[] = {
        {{}, ERenderMode::Window},
        {{TEXT("/Game/Maps/Orvane"), TEXT("-windowed"), TEXT("-ResX=800"), TEXT("-ResY=600")}, ERenderMode::Window},
        {{TEXT("-Offscreen"), TEXT("-ResX=64")}, ERenderMode::Offscreen},
        {{TEXT("-offscreen")}, ERenderMode::Offscreen},
        {{TEXT("-NullRHI")}, ERenderMode::Null},
        {{TEXT("-Offscreen"), TEXT("-NullRHI")}, ERenderMode::Null},
        // A switch is a whole argument: one found inside another's text, or given a value, is none.
        {{TEXT("-Offscreen -NullRHI")}, ERenderMode::Window},
        {{TEXT("-ExecCmds=quit -NullRHI")}, ERenderMode::Window},
        {{TEXT("-NullRHI=1"), TEXT("-Offscreen")}, ERenderMode::Offscreen},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(RenderModeFromCommandLine(Case.Arguments), Case.Mode) << *FString::Join(Case.Arguments, TEXT(" | "));
    }
}

TEST(RenderFrameHooksSetUpTest, ABadSizeFailsWithTheReasonAndLeavesNothingOpen)
{
    FRenderFrameHooks Hooks(nullptr);
    FString Error;
    EXPECT_FALSE(Hooks.Initialize(ERenderMode::Offscreen, 0, 120, Error));
    EXPECT_TRUE(Error.Contains(TEXT("0x120"))) << *Error;
    EXPECT_FALSE(Hooks.GetWindow().IsOpen());
}
} // namespace
