#include "SailBoatPawn.h"

#include "Camera/CameraComponent.h"
#include "Components/ProceduralMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/SpringArmComponent.h"
#include "Materials/MaterialInterface.h"
#include "Orvane.h"
#include "SailCameraRules.h"
#include "SailConsoleValues.h"
#include "SailConversions.h"
#include "SailGameState.h"
#include "SailHUD.h"
#include "SailRigDraw.h"
#include "SailTelemetryFormat.h"
#include "UObject/ConstructorHelpers.h"

#include <cmath>

namespace
{
// Every visible part of the boat is drawn only: nothing collides.
const FName NoCollisionProfile(TEXT("NoCollision"));

// Cylinder diameters of the moving spars, cm.
constexpr double BoomDiameter = 15.0;
constexpr double TillerDiameter = 8.0;

// A static mesh part of the rig: the engine's cylinder, stretched into place by the drawing.
UStaticMeshComponent* CreateSpar(ASailBoatPawn& Pawn, const TCHAR* Name, USceneComponent* Parent, UStaticMesh* Cylinder)
{
    UStaticMeshComponent* Spar = Pawn.CreateDefaultSubobject<UStaticMeshComponent>(Name);
    Spar->SetupAttachment(Parent);
    if (Cylinder)
    {
        Spar->SetStaticMesh(Cylinder);
    }
    Spar->SetCollisionProfileName(NoCollisionProfile);
    return Spar;
}

UProceduralMeshComponent* CreateMeshPart(ASailBoatPawn& Pawn, const TCHAR* Name, USceneComponent* Parent)
{
    UProceduralMeshComponent* Part = Pawn.CreateDefaultSubobject<UProceduralMeshComponent>(Name);
    Part->SetupAttachment(Parent);
    Part->SetCollisionProfileName(NoCollisionProfile);
    return Part;
}
} // namespace

ASailBoatPawn::ASailBoatPawn(const FObjectInitializer& ObjectInitializer) : APawn(ObjectInitializer)
{
    ZeroRigGeometry(Rig);
    PrimaryActorTick.bCanEverTick = true;

    BoatRoot = CreateDefaultSubobject<USceneComponent>(TEXT("BoatRoot"));
    SetRootComponent(BoatRoot);

    static ConstructorHelpers::FObjectFinder<UMaterialInterface> BoatMaterial(TEXT("/Game/Materials/M_Boat.M_Boat"));
    HullMesh = CreateMeshPart(*this, TEXT("Hull"), BoatRoot);
    if (BoatMaterial.Succeeded())
    {
        HullMesh->SetMaterial(0, BoatMaterial.Object);
        HullMesh->SetMaterial(1, BoatMaterial.Object);
    }

    static ConstructorHelpers::FObjectFinder<UStaticMesh> Cylinder(TEXT("/Engine/BasicShapes/Cylinder.Cylinder"));
    MastMesh = CreateSpar(*this, TEXT("Mast"), BoatRoot, Cylinder.Object);
    BoomMesh = CreateSpar(*this, TEXT("Boom"), BoatRoot, Cylinder.Object);
    SailMesh = CreateMeshPart(*this, TEXT("Mainsail"), BoatRoot);
    RudderMesh = CreateMeshPart(*this, TEXT("Rudder"), BoatRoot);
    if (BoatMaterial.Succeeded())
    {
        RudderMesh->SetMaterial(0, BoatMaterial.Object);
    }
    StockMesh = CreateSpar(*this, TEXT("RudderStock"), BoatRoot, Cylinder.Object);
    TillerMesh = CreateSpar(*this, TEXT("Tiller"), BoatRoot, Cylinder.Object);

    // The arm keeps its own world rotation: UpdateCamera turns it with the boat's yaw only, so heel
    // and pitch do not rock the view.
    CameraArm = CreateDefaultSubobject<USpringArmComponent>(TEXT("CameraArm"));
    CameraArm->SetupAttachment(BoatRoot);
    CameraArm->SetUsingAbsoluteRotation(true);
    CameraArm->bDoCollisionTest = false;
    CameraArm->TargetArmLength = 3500.0f;
    CameraArm->SetRelativeRotation(FRotator(-15.0, 0.0, 0.0));
    CameraPitch = -15.0;

    Camera = CreateDefaultSubobject<UCameraComponent>(TEXT("Camera"));
    Camera->SetupAttachment(CameraArm, USpringArmComponent::SocketName);
}

// The members go in reverse order of declaration: the input actions' storage, the fallback sea (only
// if one was made), then the driver's boat; the components go with the base object after them.
ASailBoatPawn::~ASailBoatPawn() = default;

void ASailBoatPawn::FFallbackSeaDeleter::operator()(FSeaHandle* Sea) const
{
    DestroySea(*Sea);
    delete Sea;
}

void ASailBoatPawn::BeginPlay()
{
    if (ASailGameState* GameState = GetSailGameState(this))
    {
        // The world clock has then advanced for the frame before the boat follows it.
        AddTickPrerequisiteActor(GameState);
    }
    RefreshSeaSettings();

    // Position and heading from the spawn transform; the boat always starts level.
    const FPoint3 Start = ToSimPosition(GetActorLocation());
    StartPlacement = FBoatPlacement{};
    StartPlacement.X = Start.X;
    StartPlacement.Y = Start.Y;
    StartPlacement.Z = Start.Z;
    StartPlacement.HeadingDeg = EngineYawToHeading(GetActorRotation().Yaw);
    Driver.ResetAt(StartPlacement, GetWorldClock());

    BuildHullMesh();
    BuildRigMeshes();
    UpdateDisplay(0.0);
    Super::BeginPlay();
}

void ASailBoatPawn::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    RefreshSeaSettings();
    if (!GetSailGameState(this))
    {
        OwnClock.Advance(static_cast<double>(DeltaSeconds));
    }
    if (HasAuthority())
    {
        SetBoatControls(Driver.Boat, Controls);
        Driver.FollowClock(GetWorldClock(), GetSea());
    }
    FSailCameraOrbit Orbit;
    if (IsLocallyControlled() && TakeCameraOrbitRequest(Orbit))
    {
        ApplyCameraOrbit(Orbit);
    }
    UpdateDisplay(static_cast<double>(DeltaSeconds));
    LogTelemetry();
}

void ASailBoatPawn::UpdateDisplay(double DeltaSeconds)
{
    // The pose at the clock's display time, the instant at which the sea and the buoys are drawn.
    const FBoatPose Pose = Driver.Interpolate(GetWorldClock().StepFraction());
    SetActorTransform(ToEngineTransform(Pose));

    // The newest state, not interpolated, sets the boom, the rudder and the sail's visibility.
    const FBoatTelemetry Telemetry = GetBoatTelemetry(Driver.Boat, GetSea());
    const FSailRigPoints Points = ComputeRigPoints(Rig, Telemetry.BoomAngleDeg);
    PlaceCylinderBetween(BoomMesh, Points.Gooseneck, Points.BoomEnd, BoomDiameter);

    TArray<FVector> Vertices;
    TArray<FVector> Normals;
    BuildSailTriangles(Points, Vertices, Normals);
    SailMesh->UpdateMeshSection_LinearColor(0, Vertices, Normals, TArray<FVector2D>(), TArray<FLinearColor>(),
                                            TArray<FProcMeshTangent>());
    SailMesh->SetVisibility(Telemetry.MainsailState != static_cast<int32>(EMainsailState::Lowered), true);

    const double RudderAngle = Telemetry.RudderDeg * 3.141592653589793 * 0.005555555555555556;
    const FSailRudderDrawing Drawing = ComputeRudderDrawing(Rig, RudderAngle);
    OutlineToMesh(Drawing.BladePoints, Vertices, Normals);
    RudderMesh->UpdateMeshSection_LinearColor(0, Vertices, Normals, TArray<FVector2D>(), TArray<FLinearColor>(),
                                              TArray<FProcMeshTangent>());
    PlaceCylinderBetween(TillerMesh, Drawing.TillerRoot, Drawing.TillerEnd, TillerDiameter);

    UpdateCamera(DeltaSeconds);
}

void ASailBoatPawn::OnReset()
{
    // Back to the start point and heading, afloat on the sea as it stands there now.
    FBoatPlacement Placement = StartPlacement;
    Placement.Z = SampleSeaElevation(GetSea(), Placement.X, Placement.Y, StepsToSeconds(GetWorldClock()));
    Controls.RudderAngle = 0.0;
    SetBoatControls(Driver.Boat, Controls);
    Driver.ResetAt(Placement, GetWorldClock());
    CameraRise = 0.0;
    UpdateDisplay(0.0);
}

void ASailBoatPawn::RefreshSeaSettings()
{
    if (ASailGameState* GameState = GetSailGameState(this))
    {
        SeaSettings = GetSeaSettings(GameState->GetSea());
    }
    else
    {
        // Nothing changes the copy in such a world: after the first call the sea is already built from it.
        ReconfigureSea(GetFallbackSea(), SeaSettings);
    }
}

FSeaHandle& ASailBoatPawn::GetSea()
{
    ASailGameState* GameState = GetSailGameState(this);
    return GameState ? GameState->GetSea() : GetFallbackSea();
}

FSailWorldClock& ASailBoatPawn::GetWorldClock()
{
    ASailGameState* GameState = GetSailGameState(this);
    return GameState ? GameState->GetClock() : OwnClock;
}

FSeaHandle& ASailBoatPawn::GetFallbackSea()
{
    if (!FallbackSea)
    {
        FallbackSea.reset(new FSeaHandle());
        CreateSea(*FallbackSea, SeaSettings);
    }
    return *FallbackSea;
}

FSeaStats ASailBoatPawn::ReadSeaStats()
{
    return GetSeaStats(GetSea());
}

FBoatTelemetry ASailBoatPawn::ReadTelemetry()
{
    return GetBoatTelemetry(Driver.Boat, GetSea());
}

void ASailBoatPawn::LogTelemetry()
{
    if (CVarSailLogTelemetry.GetValueOnGameThread() != 1)
    {
        return;
    }
    const FBoatTelemetry Telemetry = ReadTelemetry();
    // The simulated time is a whole number of steps since the last reset, so always finite.
    const int64 Second = static_cast<int64>(std::floor(Telemetry.SimTime));
    if (Second == LastTelemetrySecond)
    {
        return;
    }
    LastTelemetrySecond = Second;

    const APlayerController* PlayerController = Cast<APlayerController>(Controller);
    const ASailHUD* Hud = PlayerController ? Cast<ASailHUD>(PlayerController->MyHUD) : nullptr;
    if (LogOrvane.IsSuppressed(ELogVerbosity::Log))
    {
        return;
    }
    const FString Line =
        FormatTelemetryLine(Telemetry, SeaSettings, Hud && Hud->bShowInstruments, Hud && Hud->bShowHelp,
                            CameraYawOffset, static_cast<double>(CameraArm->TargetArmLength));
    UE_LOG(LogOrvane, Log, TEXT("%s"), *Line);
}
