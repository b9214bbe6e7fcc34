// The drawn sea is the physics sea, measured where the renderer draws it: the world positions that the
// sea material's vertex function wrote in the renderer's vertex pre-pass, read back from the GPU for the
// surface of a real world whose game state's sea, clock and upload fed the material.
//
// What the material fades: a wave of wavelength L at the offset (X, Y) m from the surface's origin is
// weighted by clamp(L / max(D / 24, 1) - 1, 0, 1) with D = max(|X|, |Y|) (WaveFade): within 24 m only
// waves shorter than 2 m fade (gone at 1 m), within 40 m those shorter than 3.33 m. Of the default sea
// that touches only the detail row, whose ripples are 0.3 to 3.8 m long; the primary waves, 4.2 m and
// longer, are whole out to 50 m. So the drawn heights are compared with both rows summed with that
// weight, and the primary row with the physics after the faded detail row is taken off.

#include "SailGameState.h"
#include "SailSeaSurface.h"
#include "SailTestWorld.h"
#include "SailWavePacking.h"

#include "Camera/PlayerCameraManager.h"
#include "Components/ProceduralMeshComponent.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "GameWindow.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "WorldRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
constexpr double MaxOffsetCm = 4000.0;
constexpr double PointSpacingCm = 350.0; // 23 x 23 vertices of the finest ring

struct FSeaCase
{
    const char* Name;
    double CameraX; // cm; the surface follows the camera to this point of the 16 m grid
    int64 ClockSteps;
};

class SeaOnTheGpu : public ::testing::TestWithParam<FSeaCase>
{
protected:
    void SetUp() override
    {
        FGameWindowSettings Settings;
        Settings.Width = Settings.Height = 64;
        Settings.bOffscreen = Settings.bHidden = true;
        FString Error;
        ASSERT_TRUE(Window.Create(Settings, Error)) << *Error;
        ASSERT_TRUE(Renderer.Initialize(64, 64, Error)) << *Error;
    }
    void TearDown() override { DiscardPendingTextureUploads(); }

    FGameWindow Window;
    FWorldRenderer Renderer;
};

// Both rows of the texels as the material sums them, each wave weighted by its fade, m.
double MaterialHeight(const TArray<FSailWaveTexel>& Texels, int32 FirstRow, int32 EndRow, double X, double Y)
{
    double Height = 0.0;
    for (int32 I = FirstRow * 32; I < EndRow * 32; ++I)
    {
        const FSailWaveTexel& T = Texels[I];
        const double K = std::hypot(T.WavenumberX, T.WavenumberY);
        if (K > 0.0)
        {
            Height += WaveFade(6.283185307179586 / K, X, Y) * T.Amplitude *
                      std::cos(T.WavenumberX * X + T.WavenumberY * Y + T.Phase);
        }
    }
    return Height;
}

TEST_P(SeaOnTheGpu, DrawnHeightsAreTheTextureSumAndThePhysics)
{
    const FSeaCase& Case = GetParam();
    FSailTestWorld Test({FString::Printf(TEXT("Actor PlayerStart %f 0 5000 -90 0 0"), Case.CameraX),
                         TEXT("Actor SailSeaSurface 0 0 0"), TEXT("Property SeaMaterial /Game/Materials/M_Sea.M_Sea")});
    ASailGameState* GameState = Test.GetGameState();
    ASailSeaSurface* Sea = Test.Find<ASailSeaSurface>();
    ASSERT_NE(GameState, nullptr);
    ASSERT_NE(Sea, nullptr);
    GameState->GetClock().Steps = Case.ClockSteps;
    // The first frame puts the camera in place, the second the surface under it; each frame's upload
    // and scene follow its tick, as in the game loop.
    for (int32 Frame = 0; Frame < 2; ++Frame)
    {
        Test.RunFrame(1.0 / 60.0);
        ProcessPendingTextureUploads(&Renderer);
        Renderer.DrawScene(*Test.World,
                           Test.World->GetFirstPlayerController()->PlayerCameraManager->GetCameraCacheView());
    }
    const FVector Origin = Sea->GetActorLocation();
    ASSERT_EQ(Origin, FVector(std::floor(Case.CameraX / 1600.0 + 0.5) * 1600.0, 0, 0));
    const double Time = GameState->GetClock().DisplayTime();

    // The texels the material sampled: the wave texture as uploaded this frame.
    UTexture* Texture = nullptr;
    ASSERT_TRUE(Cast<UMaterialInstanceDynamic>(Sea->GetSurface()->GetMaterial(0))
                    ->GetTextureParameterValue(TEXT("Waves"), Texture));
    const TArray<uint8>& Pixels = Cast<UTexture2D>(Texture)->GetPixels();
    ASSERT_EQ(Pixels.Num(), 1024);
    TArray<FSailWaveTexel> Texels;
    Texels.SetNum(64);
    std::memcpy(Texels.GetData(), Pixels.GetData(), 1024);
    for (int32 I = 0; I < 32; ++I)
    {
        const double K = std::hypot(Texels[I].WavenumberX, Texels[I].WavenumberY);
        ASSERT_EQ(WaveFade(6.283185307179586 / K, MaxOffsetCm * 0.01, 0.0), 1.0)
            << "primary wave " << I << " fades within 40 m";
    }

    TArray<FVector> Drawn;
    ASSERT_TRUE(Renderer.ReadDrawnVertexPositions(*Sea->GetSurface(), 0, Drawn));
    const FProcMeshSection* Section = Sea->GetSurface()->GetProcMeshSection(0);
    ASSERT_EQ(Drawn.Num(), Section->ProcVertexBuffer.Num());
    int32 Points = 0;
    double WorstTexture = 0.0, WorstPhysics = 0.0, Largest = 0.0;
    for (int32 V = 0; V < Drawn.Num(); ++V)
    {
        const FVector Local = Section->ProcVertexBuffer[V].Position;
        if (Local.Z != 0.0 || FMath::Abs(Local.X) > MaxOffsetCm || FMath::Abs(Local.Y) > MaxOffsetCm ||
            std::fmod(Local.X, PointSpacingCm) != 0.0 || std::fmod(Local.Y, PointSpacingCm) != 0.0)
        {
            continue;
        }
        ++Points;
        const double X = Local.X * 0.01, Y = Local.Y * 0.01;
        EXPECT_NEAR(Drawn[V].X, Origin.X + Local.X, 0.5) << "drawn where the vertex lies";
        EXPECT_NEAR(Drawn[V].Y, Origin.Y + Local.Y, 0.5);
        const double Height = Drawn[V].Z * 0.01;
        const double Textured = MaterialHeight(Texels, 0, 2, X, Y);
        const double Physics =
            SampleSeaElevation(GameState->GetSea(), (Origin.X + Local.X) * 0.01, (Origin.Y + Local.Y) * -0.01, Time);
        const double DrawnPrimary = Height - MaterialHeight(Texels, 1, 2, X, Y);
        EXPECT_NEAR(Height, Textured, 0.005) << "at (" << X << ", " << Y << ") m";
        EXPECT_NEAR(DrawnPrimary, Physics, 0.002) << "at (" << X << ", " << Y << ") m";
        WorstTexture = FMath::Max(WorstTexture, FMath::Abs(Height - Textured));
        WorstPhysics = FMath::Max(WorstPhysics, FMath::Abs(DrawnPrimary - Physics));
        Largest = FMath::Max(Largest, FMath::Abs(Physics));
    }
    EXPECT_EQ(Points, 23 * 23);
    EXPECT_GT(Largest, 0.1) << "the default sea has waves to compare";
    RecordProperty("WorstTextureMicrometres", static_cast<int>(std::lround(WorstTexture * 1e6)));
    RecordProperty("WorstPhysicsMicrometres", static_cast<int>(std::lround(WorstPhysics * 1e6)));
}

INSTANTIATE_TEST_SUITE_P(OriginsAndTimes, SeaOnTheGpu,
                         ::testing::Values(FSeaCase{"AtTheOriginAtTheStart", 0.0, 0},
                                           FSeaCase{"AtTheOriginTenHoursIn", 0.0, 36000 * 120},
                                           FSeaCase{"TwentyKilometresOutAtTheStart", 2000000.0, 0},
                                           FSeaCase{"TwentyKilometresOutTenHoursIn", 2000700.0, 36000 * 120 + 7}),
                         [](const ::testing::TestParamInfo<FSeaCase>& Info) { return std::string(Info.param.Name); });
} // namespace
