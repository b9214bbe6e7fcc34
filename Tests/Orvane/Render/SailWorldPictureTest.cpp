// A picture of the world as a person sees it: the game loop draws a test level of the sea surface, the
// island and the buoys offscreen from a fixed camera, and the picture is checked by the colour
// statistics of its regions: sky above the horizon, sea below it, the island where it stands.

#include "SailTestWorld.h"

#include "Engine/GameLoop.h"
#include "Misc/ConfigFile.h"
#include "PngWriter.h"
#include "RenderFrameHooks.h"
#include "TestScratchDirectory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace
{
constexpr int32 Width = 640;
constexpr int32 Height = 360;

// The level's camera (engine cm, degrees) and the view's horizontal field.
const FVector CameraLocation(22000, 16000, 900);
const FRotator CameraRotation(-2, 18, 0);
constexpr double FieldOfViewDeg = 90.0;

// Where a world point (cm) appears in the picture, pixels from the top left.
FVector2D Project(const FVector& Point)
{
    const FVector Forward = CameraRotation.Vector();
    const FVector Right = (FVector(0, 0, 1) ^ Forward).GetSafeNormal();
    const FVector Up = Forward ^ Right;
    const FVector D = Point - CameraLocation;
    const double Focal = Width * 0.5 / std::tan(FMath::DegreesToRadians(FieldOfViewDeg * 0.5));
    return FVector2D(Width * 0.5 + Focal * (D | Right) / (D | Forward),
                     Height * 0.5 - Focal * (D | Up) / (D | Forward));
}

struct FRegionStats
{
    double R = 0, G = 0, B = 0; // mean sRGB bytes
    double BlueDominant = 0;    // share of pixels whose blue is above both red and green
};

FRegionStats Stats(const TArray<FColor>& Pixels, int32 X0, int32 Y0, int32 X1, int32 Y1)
{
    FRegionStats S;
    int32 Count = 0;
    for (int32 Y = FMath::Max(Y0, 0); Y < FMath::Min(Y1, Height); ++Y)
    {
        for (int32 X = FMath::Max(X0, 0); X < FMath::Min(X1, Width); ++X)
        {
            const FColor C = Pixels[Y * Width + X];
            S.R += C.R;
            S.G += C.G;
            S.B += C.B;
            S.BlueDominant += C.B > C.R && C.B > C.G;
            ++Count;
        }
    }
    if (Count > 0)
    {
        S.R /= Count;
        S.G /= Count;
        S.B /= Count;
        S.BlueDominant /= Count;
    }
    return S;
}

::testing::AssertionResult Described(const char* What, const FRegionStats& S, bool bHolds)
{
    return (bHolds ? ::testing::AssertionSuccess() : ::testing::AssertionFailure())
           << What << ": mean (" << S.R << ", " << S.G << ", " << S.B << "), blue-dominant share " << S.BlueDominant;
}

TEST(WorldPicture, ShowsSkyAboveTheHorizonSeaBelowAndTheIslandWhereItStands)
{
    const std::filesystem::path Dir = ProgramScratchDirectory() / "OrvaneWorldPicture";
    std::filesystem::remove_all(Dir);
    std::filesystem::create_directories(Dir);
    const FString Path = FString((Dir / "World.png").string().c_str());

    const FGameLoopOptions Options = FGameLoopOptions::FromCommandLine(
        {TEXT(ORVANE_RENDER_TEST_DATA_DIR "/WorldScene.level"), TEXT("-Offscreen"), TEXT("-benchmark"), TEXT("-fps=30"),
         FString::Printf(TEXT("-ResX=%d"), Width), FString::Printf(TEXT("-ResY=%d"), Height)},
        FConfigFile());
    FRenderFrameHooks Hooks(nullptr);
    FString Error;
    ASSERT_TRUE(Hooks.Initialize(ERenderMode::Offscreen, Width, Height, Error)) << *Error;
    FGameLoop Loop;
    ASSERT_TRUE(Loop.Start(Options, Error)) << *Error;
    for (int32 Frame = 0; Frame < 3; ++Frame)
    {
        ASSERT_TRUE(Loop.RunFrame(Hooks, 1.0 / 30.0));
    }
    ASSERT_TRUE(Hooks.CaptureScreenshot(Path));
    Loop.Shutdown();
    int32 W = 0, H = 0;
    TArray<FColor> Pixels;
    ASSERT_TRUE(ReadPngFile(Path, W, H, Pixels));
    ASSERT_EQ(W, Width);
    ASSERT_EQ(H, Height);

    // The horizon of the still sea, far out (the camera looks 2 degrees down), and the island: its
    // summit and the two ends of its shoreline along x, 35 m above and at the water.
    const int32 Horizon =
        static_cast<int32>(Project(CameraLocation + CameraRotation.Vector() * 1e9 * FVector(1, 1, 0)).Y);
    const FVector2D Summit = Project(FVector(50000, 25000, 3500));
    const FVector2D ShoreA = Project(FVector(37000, 25000, 0));
    const FVector2D ShoreB = Project(FVector(63000, 25000, 0));
    const int32 IslandLeft = static_cast<int32>(FMath::Min(ShoreA.X, ShoreB.X));
    ASSERT_GT(Horizon, 20);
    ASSERT_LT(Horizon, Height - 60);
    ASSERT_LT(Summit.Y, Horizon - 10);

    // Sky: the top rows; sea: a band below the horizon and the bottom rows, both clear of the island.
    const FRegionStats Sky = Stats(Pixels, 0, 0, Width, Horizon - 40);
    const FRegionStats NearSea = Stats(Pixels, 0, Height - 40, Width, Height);
    const FRegionStats FarSea = Stats(Pixels, 0, Horizon + 20, IslandLeft - 40, Horizon + 60);
    // The island: the middle of its slope, between the shoreline and the summit.
    const int32 SlopeY = static_cast<int32>((Summit.Y + Horizon) * 0.5);
    const FRegionStats Island =
        Stats(Pixels, static_cast<int32>(Summit.X) - 20, SlopeY - 4, static_cast<int32>(Summit.X) + 20, SlopeY + 4);
    // The sky beside the island at the island's height.
    const FRegionStats BesideIsland = Stats(Pixels, 0, SlopeY - 4, IslandLeft - 40, SlopeY + 4);

    EXPECT_TRUE(Described("the sky is blue", Sky, Sky.BlueDominant > 0.95 && Sky.B > 150));
    EXPECT_TRUE(Described("the sky beside the island is sky", BesideIsland, BesideIsland.BlueDominant > 0.95));
    EXPECT_TRUE(Described("the sea is dark blue water", NearSea, NearSea.BlueDominant > 0.8 && NearSea.B < Sky.B - 30));
    EXPECT_TRUE(Described("the far sea is water too", FarSea, FarSea.BlueDominant > 0.8 && FarSea.B < Sky.B - 20));
    EXPECT_TRUE(
        Described("the island is land, not sky or sea", Island, Island.BlueDominant < 0.1 && Island.G > Island.B + 10));
    std::filesystem::remove_all(Dir);
}
} // namespace
