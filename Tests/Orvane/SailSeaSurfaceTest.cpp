// The sea surface actor in headless worlds: it follows the camera on the 16 m grid, packs the world
// sea's waves at its own origin and the clock's display time into its material's wave texture, one
// 1 KB region a frame, and does nothing in a world whose game state is of another class.

#include "SailSeaSurface.h"
#include "SailConsoleValues.h"
#include "SailGameState.h"
#include "SailTestWorld.h"
#include "SailWavePacking.h"

#include "Components/ProceduralMeshComponent.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "Materials/MaterialInstanceDynamic.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Records what the frame's upload step hands to the renderer.
struct FRecordingUploader : ITextureUploader
{
    void UploadTextureRegions(UTexture2D& Texture, const TArray<FUpdateTextureRegion2D>& Regions) override
    {
        Uploads.Add({&Texture, Regions});
    }
    TArray<std::pair<UTexture2D*, TArray<FUpdateTextureRegion2D>>> Uploads;
};

TArray<FString> SeaLevel(const TCHAR* CameraAt, bool bWithMaterial = true)
{
    TArray<FString> Lines = {FString::Printf(TEXT("Actor PlayerStart %s 0 -90 0"), CameraAt),
                             TEXT("Actor SailSeaSurface 800 800 75")};
    if (bWithMaterial)
    {
        Lines.Add(TEXT("Property SeaMaterial /Game/Materials/M_Sea.M_Sea"));
    }
    return Lines;
}

UMaterialInstanceDynamic* SeaMaterialOf(const ASailSeaSurface& Sea)
{
    return Cast<UMaterialInstanceDynamic>(Sea.GetSurface()->GetMaterial(0));
}

UTexture2D* WaveTextureOf(const ASailSeaSurface& Sea)
{
    UTexture* Texture = nullptr;
    UMaterialInstanceDynamic* Material = SeaMaterialOf(Sea);
    return Material && Material->GetTextureParameterValue(TEXT("Waves"), Texture) ? Cast<UTexture2D>(Texture) : nullptr;
}

class SeaSurfaceWorld : public ::testing::Test
{
protected:
    void TearDown() override
    {
        CVarSailShowWaveProbes->Set(TEXT("0"), ECVF_SetByConsole);
        DiscardPendingTextureUploads();
    }
};

TEST_F(SeaSurfaceWorld, BuildsTheRingMeshWithItsBoundVerticesAndTheMaterialParameters)
{
    FSailTestWorld Test(SeaLevel(TEXT("0 0 1000")));
    const ASailSeaSurface* Sea = Test.Find<ASailSeaSurface>();
    ASSERT_NE(Sea, nullptr);
    EXPECT_EQ(Sea->GetRootComponent(), Sea->GetSurface());
    EXPECT_EQ(Sea->GetSurface()->GetCollisionProfileName(), FName(TEXT("NoCollision")));
    EXPECT_FALSE(Sea->GetSurface()->CastShadow);
    const FProcMeshSection* Section = Sea->GetSurface()->GetProcMeshSection(0);
    ASSERT_NE(Section, nullptr);
    ASSERT_EQ(Section->ProcVertexBuffer.Num(), 232899);
    EXPECT_EQ(Section->ProcIndexBuffer.Num(), 3 * 465024);
    EXPECT_EQ(Section->ProcVertexBuffer[232897].Position, FVector(0, 0, 6000));
    EXPECT_EQ(Section->ProcVertexBuffer[232898].Position, FVector(0, 0, -6000));
    EXPECT_EQ(Section->SectionLocalBox.Min.Z, -6000.0);
    EXPECT_EQ(Section->SectionLocalBox.Max.Z, 6000.0);

    const UMaterialInstanceDynamic* Material = SeaMaterialOf(*Sea);
    ASSERT_NE(Material, nullptr);
    EXPECT_EQ(Material->GetOuter(), Sea);
    float Value = 0.0f;
    EXPECT_TRUE(Material->GetScalarParameterValue(TEXT("InnerSpacing"), Value) && Value == 0.5f);
    EXPECT_TRUE(Material->GetScalarParameterValue(TEXT("InnerHalfSize"), Value) && Value == 48.0f);
    const UTexture2D* Waves = WaveTextureOf(*Sea);
    ASSERT_NE(Waves, nullptr);
    EXPECT_EQ(Waves->GetSizeX(), 32);
    EXPECT_EQ(Waves->GetSizeY(), 2);
    EXPECT_EQ(Waves->GetPixelFormat(), PF_A32B32G32R32F);
    EXPECT_FALSE(Waves->SRGB);
    EXPECT_EQ(Waves->Filter, TF_Nearest);
    EXPECT_NE(Waves->GetResource(), nullptr);
}

// The surface goes to the grid point nearest the camera, at z = 0, telling the renderer that it did
// not move (its previous transform is the new one).
TEST_F(SeaSurfaceWorld, FollowsTheCameraOnTheSixteenMetreGrid)
{
    struct FCase
    {
        FVector Camera;
        FVector Expected;
        bool bMoves; // from the case before
    };
    const FCase Cases[] = {{FVector(800, -3000, 7500), FVector(1600, -3200, 0), true},
                           {FVector(-800, -800.1, 300), FVector(0, -1600, 0), true},
                           {FVector(2000000, 12, 500), FVector(2000000, 0, 0), true},
                           {FVector(2000790, -790, 9000), FVector(2000000, 0, 0), false}};
    FSailTestWorld Test(SeaLevel(TEXT("0 0 1000")));
    ASailSeaSurface* Sea = Test.Find<ASailSeaSurface>();
    APawn* Camera = Test.GetPlayerPawn();
    ASSERT_NE(Sea, nullptr);
    ASSERT_NE(Camera, nullptr);
    Test.RunFrame(1.0 / 60.0);
    EXPECT_EQ(Sea->GetActorLocation(), FVector(0, 0, 0)) << "off the grid and above the water at first";
    for (const FCase& Case : Cases)
    {
        Camera->SetActorLocation(Case.Camera);
        Test.RunFrame(1.0 / 60.0); // the camera takes the pawn's place after the world's tick
        Sea->GetSurface()->ClearPreviousTransformOverride();
        Test.RunFrame(1.0 / 60.0);
        EXPECT_EQ(Sea->GetActorLocation(), Case.Expected) << *Case.Camera.ToString();
        FTransform Previous;
        const bool bMoved = Sea->GetSurface()->GetPreviousTransformOverride(Previous);
        EXPECT_EQ(bMoved, Case.bMoves) << *Case.Camera.ToString();
        if (bMoved)
        {
            EXPECT_EQ(Previous.GetLocation(), Case.Expected) << "drawn as if it had been there already";
        }
    }
}

// What reaches the texture is the world sea packed at the surface's origin after it followed the
// camera, at the clock's display time (ten hours in), one 32 x 2 region a frame.
TEST_F(SeaSurfaceWorld, UploadsTheWavesAtItsOriginAndTheDisplayTimeOneRegionAFrame)
{
    FSailTestWorld Test(SeaLevel(TEXT("160500 -319700 1200")));
    ASailSeaSurface* Sea = Test.Find<ASailSeaSurface>();
    ASailGameState* GameState = Test.GetGameState();
    ASSERT_NE(Sea, nullptr);
    ASSERT_NE(GameState, nullptr);
    UTexture2D* Waves = WaveTextureOf(*Sea);
    ASSERT_NE(Waves, nullptr);
    GameState->GetClock().Steps = 36000 * 120;
    // The second frame moves it to the grid point under the camera and packs there. Each update's
    // clean-up frees the fresh texel copy and region record: in the sanitiser build a clean-up that never
    // ran shows as a leak and one that ran twice as a double free.
    FRecordingUploader Uploader;
    for (int32 Frame = 0; Frame < 4; ++Frame)
    {
        Test.RunFrame(1.0 / 50.0);
        EXPECT_EQ(GetPendingTextureUploadCount(), 1) << Frame;
        EXPECT_EQ(ProcessPendingTextureUploads(&Uploader), 1) << Frame;
        EXPECT_EQ(GetPendingTextureUploadCount(), 0) << "its clean-up has run: the update is gone";
        TArray<FSailWaveTexel> Expected;
        PackSeaWaves(GameState->GetSea(), GameState->GetClock().DisplayTime(), Sea->GetActorLocation(), Expected);
        ASSERT_EQ(Expected.Num(), 64);
        ASSERT_EQ(Waves->GetPixels().Num(), 1024);
        EXPECT_EQ(std::memcmp(Waves->GetPixels().GetData(), Expected.GetData(), 1024), 0) << Frame;
        EXPECT_NE(Expected[0].Amplitude, 0.0f) << "the default sea has waves to pack";
    }
    EXPECT_EQ(Sea->GetActorLocation(), FVector(160000, -320000, 0));
    EXPECT_GT(GameState->GetClock().DisplayTime(), 36000.0);
    ASSERT_EQ(Uploader.Uploads.Num(), 4);
    for (const auto& [Texture, Regions] : Uploader.Uploads)
    {
        EXPECT_EQ(Texture, Waves);
        ASSERT_EQ(Regions.Num(), 1);
        EXPECT_EQ(Regions[0].DestX, 0u);
        EXPECT_EQ(Regions[0].DestY, 0u);
        EXPECT_EQ(Regions[0].Width, 32u);
        EXPECT_EQ(Regions[0].Height, 2u);
    }

    float Height = 0.0f;
    ASSERT_TRUE(SeaMaterialOf(*Sea)->GetScalarParameterValue(TEXT("SignificantHeight"), Height));
    EXPECT_EQ(Height, static_cast<float>(GetSeaStats(GameState->GetSea()).SignificantWaveHeight));
}

TEST_F(SeaSurfaceWorld, TicksAfterTheGameState)
{
    FSailTestWorld Test(SeaLevel(TEXT("0 0 1000")));
    ASailSeaSurface* Sea = Test.Find<ASailSeaSurface>();
    ASSERT_NE(Sea, nullptr);
    EXPECT_TRUE(Sea->GetTickPrerequisites().Contains(Test.GetGameState()));
    Test.RunFrame(1.0 / 60.0);
    const TArray<AActor*>& Order = Test.World->GetLastTickOrder();
    EXPECT_LT(Order.IndexOfByKey(Test.GetGameState()), Order.IndexOfByKey(Sea));
}

TEST_F(SeaSurfaceWorld, WithoutAMaterialOnlyFollowsTheCamera)
{
    FSailTestWorld Test(SeaLevel(TEXT("4000 0 1000"), false));
    ASailSeaSurface* Sea = Test.Find<ASailSeaSurface>();
    ASSERT_NE(Sea, nullptr);
    EXPECT_EQ(Sea->GetSurface()->GetMaterial(0), nullptr);
    Test.RunFrame(1.0 / 60.0);
    Test.RunFrame(1.0 / 60.0);
    EXPECT_EQ(Sea->GetActorLocation(), FVector(4800, 0, 0));
    EXPECT_EQ(GetPendingTextureUploadCount(), 0);
}

// One bar a probe, 11 x 11 of them 3 m apart around the pawn, from 25 cm below to 25 cm above the
// physics sea at the display time; any value but 0 shows them.
TEST_F(SeaSurfaceWorld, DrawsTheWaveProbesAroundThePawnWhileAsked)
{
    FSailTestWorld Test(SeaLevel(TEXT("1234 -2345 500")));
    ASailGameState* GameState = Test.GetGameState();
    ASSERT_NE(GameState, nullptr);
    for (const TCHAR* Value : {TEXT("0"), TEXT("1"), TEXT("2"), TEXT("0")})
    {
        CVarSailShowWaveProbes->Set(Value, ECVF_SetByConsole);
        Test.RunFrame(1.0 / 60.0);
        const TArray<FDebugLine>& Lines = Test.World->GetDebugLines();
        if (FString(Value) == TEXT("0"))
        {
            EXPECT_EQ(Lines.Num(), 0);
            continue;
        }
        ASSERT_EQ(Lines.Num(), 121) << *FString(Value);
        const double Time = GameState->GetClock().DisplayTime();
        for (int32 K = 0; K < Lines.Num(); ++K)
        {
            const FDebugLine& Line = Lines[K];
            const double X = (K % 11 - 5) * 300.0 + 1234.0;
            const double Y = (K / 11 - 5) * 300.0 - 2345.0;
            const double Height = 100.0 * SampleSeaElevation(GameState->GetSea(), X * 0.01, Y * -0.01, Time);
            EXPECT_EQ(Line.Start, FVector(X, Y, Height - 25.0)) << K;
            EXPECT_EQ(Line.End, FVector(X, Y, Height + 25.0)) << K;
            EXPECT_EQ(Line.Color, FColor(255, 32, 32, 255));
            EXPECT_EQ(Line.Thickness, 4.0f);
            EXPECT_FALSE(Line.bPersistent);
            EXPECT_LT(Line.RemainingLifeTime, 0.0f);
        }
    }
}

TEST_F(SeaSurfaceWorld, DoesNothingWhenTheGameStateIsOfAnotherClass)
{
    TArray<FString> Level = SeaLevel(TEXT("4000 0 1000"));
    Level.Insert(TEXT("GameMode GameModeBase"), 0);
    FSailTestWorld Test(Level);
    ASailSeaSurface* Sea = Test.Find<ASailSeaSurface>();
    ASSERT_NE(Sea, nullptr);
    CVarSailShowWaveProbes->Set(TEXT("1"), ECVF_SetByConsole);
    for (int32 Frame = 0; Frame < 3; ++Frame)
    {
        Test.RunFrame(1.0 / 60.0);
    }
    EXPECT_EQ(Sea->GetActorLocation(), FVector(800, 800, 75)) << "it stays where it was placed";
    EXPECT_EQ(GetPendingTextureUploadCount(), 0);
    EXPECT_EQ(Test.World->GetDebugLines().Num(), 0);
    EXPECT_TRUE(Sea->GetTickPrerequisites().IsEmpty());
}
} // namespace
