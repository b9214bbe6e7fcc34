/*
 * Draws the sea as one static mesh whose shape comes from a small wave texture refilled every
 * tick. BeginPlay builds the mesh, material instance and texture; Tick then moves the actor with
 * the camera, packs the game state's waves for the new origin into Texels, and queues their
 * upload. The order matters, because the packed phases belong to the actor's position. The probe
 * bars sample the simulation's sea directly, so they show how well the drawn surface agrees with
 * it.
 */
#include "SailSeaSurface.h"

#include "Camera/PlayerCameraManager.h"
#include "Components/ProceduralMeshComponent.h"
#include "DrawDebugHelpers.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "SailConsoleValues.h"
#include "SailGameState.h"
#include "SailMaterialParameters.h"
#include "SailSeaMesh.h"

using SailWaveTexture::TextureHeight;
using SailWaveTexture::TextureWidth;

namespace
{
constexpr int32 TexelBytes = sizeof(FSailWaveTexel);
// Texels is a plain array without row padding, so the pitch of the upload is exactly one row of
// texels.
constexpr int32 RowPitchBytes = TextureWidth * TexelBytes;
constexpr int32 TextureBytes = RowPitchBytes * TextureHeight;
static_assert(TexelBytes == 16 && TextureBytes == 1024, "a texel is four floats, the texture 1 KB");

// Two vertices no triangle uses, 60 m above and below the still water: the section's bounds then hold
// every height the material can displace the surface to.
constexpr double BoundHalfHeight = 6000.0;
} // namespace

ASailSeaSurface::ASailSeaSurface(const FObjectInitializer& ObjectInitializer) : AActor(ObjectInitializer)
{
    PrimaryActorTick.bCanEverTick = true;
    // Surface is also the root, so moving the actor moves the mesh, and the root's location is the
    // origin the waves are packed for.
    Surface = CreateDefaultSubobject<UProceduralMeshComponent>(TEXT("Surface"));
    SetRootComponent(Surface);
    Surface->SetMobility(EComponentMobility::Movable);
    Surface->SetCollisionProfileName(TEXT("NoCollision"), true);
}

void ASailSeaSurface::BeginPlay()
{
    FSailSeaMesh Mesh = BuildSeaMesh();
    // Added before Normals is sized, so that the normals match the vertex count. The triangles
    // index only the earlier vertices and are unaffected.
    Mesh.Vertices.Add(FVector(0.0, 0.0, BoundHalfHeight));
    Mesh.Vertices.Add(FVector(0.0, 0.0, -BoundHalfHeight));
    TArray<FVector> Normals;
    Normals.Init(FVector(0.0, 0.0, 1.0), Mesh.Vertices.Num());
    Surface->CreateMeshSection(0, Mesh.Vertices, Mesh.Triangles, Normals, TArray<FVector2D>(), TArray<FColor>(),
                               TArray<FProcMeshTangent>(), false);
    Surface->SetCastShadow(false);

    if (SeaMaterial)
    {
        SeaMaterialInstance = UMaterialInstanceDynamic::Create(SeaMaterial, this);
        TArray<uint8> Zeros;
        Zeros.Init(0, TextureBytes);
        WaveTexture = UTexture2D::CreateTransient(TextureWidth, TextureHeight, PF_A32B32G32R32F, NAME_None, Zeros);
        if (WaveTexture)
        {
            // The texels are numbers, not colours: sRGB decoding would change them and filtering
            // would blend neighbouring components. Streaming stays off because the uploads write
            // to mip 0. UpdateResource comes last so that the render resource is created with
            // these settings.
            WaveTexture->SRGB = false;
            WaveTexture->Filter = TF_Nearest;
            WaveTexture->NeverStream = true;
            WaveTexture->UpdateResource();
            SeaMaterialInstance->SetTextureParameterValue(SailMaterialParameters::Waves, WaveTexture);
        }
        // Both values, in metres, must match the innermost ring of BuildSeaMesh: cells of 50 cm,
        // and 96 of them from the centre to the edge, which is 48 m.
        SeaMaterialInstance->SetScalarParameterValue(SailMaterialParameters::InnerSpacing, 0.5f);
        SeaMaterialInstance->SetScalarParameterValue(SailMaterialParameters::InnerHalfSize, 48.0f);
        Surface->SetMaterial(0, SeaMaterialInstance);
    }

    if (ASailGameState* GameState = GetSailGameState(this))
    {
        // Makes the game state tick first, so that Tick reads its sea and clock after they are up
        // to date for the frame. If there is no game state yet, Tick adds the prerequisite once
        // one appears.
        AddTickPrerequisiteActor(GameState);
        bTickPrerequisiteSet = true;
    }
    Super::BeginPlay();
}

void ASailSeaSurface::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    ASailGameState* GameState = GetSailGameState(this);
    if (!GameState)
    {
        return;
    }
    if (!bTickPrerequisiteSet)
    {
        AddTickPrerequisiteActor(GameState);
        bTickPrerequisiteSet = true;
    }

    // Must run before the waves are packed: phases for the old origin would shift the drawn waves
    // by a whole grid step for a frame.
    FollowCamera();

    if (SeaMaterialInstance && WaveTexture)
    {
        const FVector Origin = RootComponent ? RootComponent->GetComponentLocation() : FVector::ZeroVector;
        PackSeaWaves(GameState->GetSea(), GameState->GetClock().DisplayTime(), Origin, Texels);
        UploadWaveTexture();
        SeaMaterialInstance->SetScalarParameterValue(
            SailMaterialParameters::SignificantHeight,
            static_cast<float>(GetSeaStats(GameState->GetSea()).SignificantWaveHeight));
    }

    if (CVarSailShowWaveProbes.GetValueOnGameThread() != 0)
    {
        DrawWaveProbes(*this, *GameState);
    }
}

void ASailSeaSurface::FollowCamera()
{
    const UWorld* World = GetWorld();
    const APlayerController* Controller = World ? World->GetFirstPlayerController() : nullptr;
    if (!Controller || !Controller->PlayerCameraManager || !RootComponent)
    {
        return;
    }
    // A 16 m step is 32 of the innermost cells and a whole number of cells in every ring up to the
    // 16 m one, so the vertices of those rings land on the same world lattice after a move.
    const FVector Snapped = SnapToSeaGrid(Controller->PlayerCameraManager->GetCameraLocation());
    const FVector Current = RootComponent->GetComponentLocation();
    // Exact comparison works because the location was itself set from a snapped value, so the
    // actor stays put until the camera nears another grid point.
    if (Snapped.X == Current.X && Snapped.Y == Current.Y && Current.Z == 0.0)
    {
        return;
    }
    // The surface looks the same one grid step on, so the renderer must not see it as moving.
    FTransform Previous = Surface->GetComponentTransform();
    // The previous transform keeps the current rotation and scale but takes the new location, so
    // the renderer finds no movement between the two frames.
    Previous.SetTranslation(Snapped);
    FMotionVectorSimulation::Get().SetPreviousTransform(Surface, Previous);
    SetActorLocation(Snapped, false, nullptr, ETeleportType::None);
}

void ASailSeaSurface::UploadWaveTexture()
{
    FTextureResource* Resource = WaveTexture ? WaveTexture->GetResource() : nullptr;
    // The size test keeps the copy below within Texels, which is empty until the first packing.
    // Returning here, before the allocations, leaves nothing to free.
    if (!Resource || !Resource->GetTexture2DRHI() || Texels.Num() != TextureWidth * TextureHeight)
    {
        return;
    }
    // The engine owns both copies until the update has been used; ReleaseWaveUpload frees them.
    uint8* Data = new uint8[TextureBytes];
    // The render thread may read the data after the next tick has overwritten Texels, so the
    // upload needs its own copy.
    FMemory::Memcpy(Data, Texels.GetData(), TextureBytes);
    FUpdateTextureRegion2D* Region = new FUpdateTextureRegion2D(0, 0, 0, 0, TextureWidth, TextureHeight);
    WaveTexture->UpdateTextureRegions(0, 1, Region, RowPitchBytes, TexelBytes, Data, ReleaseWaveUpload);
}

void DrawWaveProbes(const AActor& Actor, const ASailGameState& GameState)
{
    const UWorld* World = Actor.GetWorld();
    const APlayerController* Controller = World ? World->GetFirstPlayerController() : nullptr;
    const APawn* Pawn = Controller ? Controller->GetPawn() : nullptr;
    if (!Pawn)
    {
        return;
    }
    const USceneComponent* Root = Pawn->GetRootComponent();
    const FVector Centre = Root ? Root->GetComponentLocation() : FVector::ZeroVector;
    const double Time = GameState.GetClock().DisplayTime();
    const FColor Red(255, 32, 32, 255);
    for (int32 I = -5; I <= 5; ++I)
    {
        for (int32 J = -5; J <= 5; ++J)
        {
            const double X = J * 300.0 + Centre.X;
            const double Y = I * 300.0 + Centre.Y;
            // Engine centimetres become core metres with y negated: a pawn at (1000, 2000) with I
            // = 5 and J = -5 samples engine (-500, 3500), which is (-5, -35) m.
            const double Height = SampleSeaElevation(GameState.GetSea(), X * 0.01, Y * -0.01, Time);
            // The negative lifetime keeps a bar for a single frame, so the bars have to be drawn
            // again each tick. A height of 0.5 m gives a bar from 25 to 75 cm.
            DrawDebugLine(World, FVector(X, Y, 100.0 * Height - 25.0), FVector(X, Y, 100.0 * Height + 25.0), Red, false,
                          -1.0f, 0, 4.0f);
        }
    }
}
