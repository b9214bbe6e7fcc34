/*
 * Provides a small game for launch tests: a camera pawn, two actors with known shapes, a HUD that
 * draws known marks, and a subsystem that takes one screenshot. The game mode selects the pawn and
 * the HUD. A test sets the path and time in the shared shot record; the subsystem's Tick then
 * requests the image, and its notification handler stores what was on disk at that moment. The HUD
 * writes its text position and size to the same record, so a test can look for them in the
 * picture.
 */
#include "LaunchTestClasses.h"

#include "Camera/CameraComponent.h"
#include "Components/ProceduralMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/Canvas.h"
#include "Engine/Engine.h"
#include "Engine/Screenshot.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "HAL/FileManager.h"
#include "Materials/MaterialInterface.h"
#include "PngWriter.h"
#include "UObject/AssetLoading.h"

IMPLEMENT_OBJECT_CLASS(ALaunchTestGameMode, TEXT("Game"), CLASS_None, EClassPlaceable::Inherit)
IMPLEMENT_OBJECT_CLASS(ALaunchTestPawn, TEXT("Game"), CLASS_None, EClassPlaceable::Placeable)
IMPLEMENT_OBJECT_CLASS(ALaunchTestShapeActor, TEXT("Game"), CLASS_None, EClassPlaceable::Placeable,
                       OBJECT_PROPERTY(ShapeMaterial, Editable))
IMPLEMENT_OBJECT_CLASS(ALaunchTestSectionActor, TEXT("Game"), CLASS_None, EClassPlaceable::Placeable,
                       OBJECT_PROPERTY(SectionMaterial, Editable))
IMPLEMENT_OBJECT_CLASS(ALaunchTestHUD, TEXT("Game"), CLASS_None, EClassPlaceable::NotPlaceable)
IMPLEMENT_OBJECT_CLASS(ULaunchTestShotSubsystem, TEXT("Engine"), CLASS_None, EClassPlaceable::NotPlaceable)

FLaunchTestShot& LaunchTestShot()
{
    // One record for the whole process, so it outlives a world and can be read after the game has
    // ended. Nothing here resets it between runs.
    static FLaunchTestShot Shot;
    return Shot;
}

ALaunchTestGameMode::ALaunchTestGameMode()
{
    DefaultPawnClass = ALaunchTestPawn::StaticClass();
    HUDClass = ALaunchTestHUD::StaticClass();
}

ALaunchTestPawn::ALaunchTestPawn()
{
    RootComponent = CreateDefaultSubobject<UCameraComponent>(TEXT("Camera"));
}

ALaunchTestShapeActor::ALaunchTestShapeActor()
{
    RootComponent = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("Shape"));
}

void ALaunchTestShapeActor::BeginPlay()
{
    Super::BeginPlay();
    UStaticMeshComponent* Shape = Cast<UStaticMeshComponent>(RootComponent);
    Shape->SetStaticMesh(LoadObject<UStaticMesh>(nullptr, TEXT("/Engine/BasicShapes/Cylinder.Cylinder")));
    // Without a material set on the actor, the mesh keeps its own.
    if (ShapeMaterial)
    {
        Shape->SetMaterial(0, ShapeMaterial);
    }
}

ALaunchTestSectionActor::ALaunchTestSectionActor()
{
    RootComponent = CreateDefaultSubobject<UProceduralMeshComponent>(TEXT("Section"));
}

void ALaunchTestSectionActor::BeginPlay()
{
    Super::BeginPlay();
    UProceduralMeshComponent* Section = Cast<UProceduralMeshComponent>(RootComponent);
    const FLinearColor Green(0.0f, 0.8f, 0.0f);
    // An upright square, 100 units on a side and centred on the actor, with normals along -X. Its
    // two triangles share the edge between vertices 1 and 2 and turn the same way, so they face
    // the same side. The empty lists leave out texture coordinates and tangents, and the last
    // argument turns collision off.
    Section->CreateMeshSection_LinearColor(
        0, {FVector(0, -50, -50), FVector(0, 50, -50), FVector(0, -50, 50), FVector(0, 50, 50)}, {0, 1, 2, 1, 3, 2},
        {FVector(-1, 0, 0), FVector(-1, 0, 0), FVector(-1, 0, 0), FVector(-1, 0, 0)}, {}, {Green, Green, Green, Green},
        {}, false);
    if (SectionMaterial)
    {
        Section->SetMaterial(0, SectionMaterial);
    }
}

void ALaunchTestHUD::DrawHUD()
{
    // The degree sign is written as an escape, so the text does not depend on the encoding of the
    // source file, and it makes the font draw a character beyond ASCII.
    const FString Text = TEXT("Orvane 45\u00B0");
    FCanvasTextItem Item(FVector2D(8, 8), Text, GEngine->GetMediumFont(), FLinearColor::White);
    Item.EnableShadow(FLinearColor(0, 0, 0, 0.8f), FVector2D(2, 2));
    Canvas->DrawItem(Item);
    float Width = 0, Height = 0;
    // Measured with the same font and text as the item drawn above; a change to one has to be made
    // to the other.
    Canvas->TextSize(GEngine->GetMediumFont(), Text, Width, Height);
    LaunchTestShot().TextPosition = Item.Position;
    LaunchTestShot().TextSize = FVector2D(Width, Height);
    // A red square of 10 pixels that starts 14 pixels from the right and bottom edges, leaving a
    // gap of 4. It shows whether the picture reaches its far corner.
    Canvas->DrawItem(
        FCanvasTileItem(FVector2D(Canvas->ClipX - 14, Canvas->ClipY - 14), FVector2D(10, 10), FLinearColor(1, 0, 0)));
}

bool ULaunchTestShotSubsystem::ShouldRunInWorld(EWorldType::Type WorldType) const
{
    // Keeps the subsystem out of editor and other worlds, where it would request screenshots too.
    return WorldType == EWorldType::Game;
}

void ULaunchTestShotSubsystem::Initialize()
{
    Super::Initialize();
    ProcessedHandle =
        FScreenshotRequest::OnScreenshotRequestProcessed().AddUObject(this, &ULaunchTestShotSubsystem::OnProcessed);
}

void ULaunchTestShotSubsystem::Deinitialize()
{
    // The delegate is static and lives longer than this subsystem, so the binding has to go before
    // the object does.
    FScreenshotRequest::OnScreenshotRequestProcessed().Remove(ProcessedHandle);
    Super::Deinitialize();
}

void ULaunchTestShotSubsystem::Tick(float DeltaTime)
{
    Super::Tick(DeltaTime);
    FLaunchTestShot& Shot = LaunchTestShot();
    // An empty path means that no shot is wanted. The flag makes this a single request, since the
    // time condition stays true in later ticks.
    if (!bRequested && !Shot.Path.IsEmpty() && GetWorld()->GetRealTimeSeconds() >= Shot.Seconds)
    {
        FScreenshotRequest::RequestScreenshot(Shot.Path, false, false);
        bRequested = true;
    }
}

void ULaunchTestShotSubsystem::OnProcessed()
{
    FLaunchTestShot& Shot = LaunchTestShot();
    // Counted instead of flagged, so a test can tell one notification from several.
    ++Shot.Notifications;
    // Checked inside the notification, because a look at the file after the run could not tell
    // whether it was already written by now.
    Shot.bFileAtNotification = IFileManager::Get().FileSize(*Shot.Path) > 0;
    TArray<FColor> Pixels;
    if (!ReadPngFile(Shot.Path, Shot.WidthAtNotification, Shot.HeightAtNotification, Pixels))
    {
        // A file that cannot be decoded reports a size of 0 by 0, whatever the reader may have
        // stored before it failed.
        Shot.WidthAtNotification = Shot.HeightAtNotification = 0;
    }
}
