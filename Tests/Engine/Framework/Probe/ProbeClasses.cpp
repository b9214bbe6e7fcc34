/*
 * Small actor, pawn, game mode, HUD and subsystem classes that report what the engine does to
 * them. Their overrides write events into one list that lives as long as the process, and several
 * also keep values seen at that moment, such as the HUD or the frame's delta. Tests steer an
 * AProbeActor by setting its fields before a frame, and it acts on them in its own begin-play or
 * tick. The order of entries is the result under test, so moving a record call past a base call
 * can change what tests see.
 */
#include "ProbeClasses.h"

#include "Camera/CameraComponent.h"
#include "Camera/PlayerCameraManager.h"
#include "Components/SceneComponent.h"
#include "Engine/Canvas.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/SpringArmComponent.h"
#include "Materials/MaterialInterface.h"

// Registers the classes under their names without the prefix letter, which is how level lines
// refer to them. ProbeMaterial is listed as editable so that a Property line can set it.
IMPLEMENT_OBJECT_CLASS(AProbeActor, TEXT("Game"), CLASS_None, EClassPlaceable::Placeable,
                       OBJECT_PROPERTY(ProbeMaterial, Editable))
IMPLEMENT_OBJECT_CLASS(AProbeGameState, TEXT("Game"), CLASS_None, EClassPlaceable::Inherit)
IMPLEMENT_OBJECT_CLASS(AProbePawn, TEXT("Game"), CLASS_None, EClassPlaceable::Placeable)
IMPLEMENT_OBJECT_CLASS(AProbeGameMode, TEXT("Game"), CLASS_None, EClassPlaceable::Inherit)
IMPLEMENT_OBJECT_CLASS(AProbeHUD, TEXT("Game"), CLASS_None, EClassPlaceable::NotPlaceable)
IMPLEMENT_OBJECT_CLASS(AProbeArmPawn, TEXT("Game"), CLASS_None, EClassPlaceable::Placeable)
IMPLEMENT_OBJECT_CLASS(AProbeArmGameMode, TEXT("Game"), CLASS_None, EClassPlaceable::Inherit)
IMPLEMENT_OBJECT_CLASS(UProbeGameSubsystem, TEXT("Engine"), CLASS_None, EClassPlaceable::NotPlaceable)

std::vector<std::string>& ProbeEvents()
{
    // Built on first use and shared by all callers. The reference lets tests clear the list as
    // well as read it.
    static std::vector<std::string> Events;
    return Events;
}

void RecordProbeEvent(const std::string& What, const UObject* Object)
{
    // Writes the class name, so two objects of one class look alike in the log. AProbeActor writes
    // its object name instead, because tests tell several of them apart.
    ProbeEvents().push_back(What + ":" + (Object ? Object->GetClass()->GetName().ToStdString() : std::string("?")));
}

AProbeActor::AProbeActor()
{
    PrimaryActorTick.bCanEverTick = true;
    RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
}

// Records the actual deletion, which can come well after Destroy() was called. The base part still
// exists here, so the name can be read.
AProbeActor::~AProbeActor()
{
    ProbeEvents().push_back("Destroyed:" + GetName().ToStdString());
}

void AProbeActor::BeginPlay()
{
    Super::BeginPlay();
    ProbeEvents().push_back("BeginPlay:" + GetName().ToStdString());
    // Taken at this moment, so a test can later tell whether the game state was there in time.
    GameStateAtBeginPlay = GetWorld() ? GetWorld()->GetGameState() : nullptr;
    if (PrerequisiteToAddInBeginPlay)
    {
        AddTickPrerequisiteActor(PrerequisiteToAddInBeginPlay);
    }
}

void AProbeActor::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    // Logged before the actions below, so whatever they cause comes after this entry.
    ProbeEvents().push_back("Tick:" + GetName().ToStdString());
    if (PrerequisiteToAddInTick)
    {
        AddTickPrerequisiteActor(PrerequisiteToAddInTick);
        // Cleared so that it happens in one tick only.
        PrerequisiteToAddInTick = nullptr;
    }
    if (ActorToDestroyInTick)
    {
        ActorToDestroyInTick->Destroy();
        ActorToDestroyInTick = nullptr;
    }
    if (RunInNextTick)
    {
        // Moved out first, so the function may set a new RunInNextTick while it runs without
        // destroying itself. A moved-from std::function has no guaranteed state, hence the
        // explicit null.
        const std::function<void(AProbeActor&)> Run = std::move(RunInNextTick);
        RunInNextTick = nullptr;
        Run(*this);
    }
}

AProbeGameState::AProbeGameState()
{
    PrimaryActorTick.bCanEverTick = true;
}

void AProbeGameState::BeginPlay()
{
    Super::BeginPlay();
    RecordProbeEvent("BeginPlay", this);
}

void AProbeGameState::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    RecordProbeEvent("Tick", this);
    TickDeltas.Add(DeltaSeconds);
}

namespace
{
// Null when the pawn has no controller or one that is not a player's, so callers must check.
APlayerController* PlayerControllerOf(const APawn& Pawn)
{
    return Cast<APlayerController>(Pawn.GetController());
}

std::string NameOf(const UObject* Object)
{
    return Object ? Object->GetName().ToStdString() : std::string("none");
}
} // namespace

AProbePawn::AProbePawn()
{
    PrimaryActorTick.bCanEverTick = true;
    RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
}

void AProbePawn::BeginPlay()
{
    Super::BeginPlay();
    RecordProbeEvent("BeginPlay", this);
    GameStateAtBeginPlay = GetWorld()->GetGameState();
    HUDAtBeginPlay = PlayerControllerOf(*this) ? PlayerControllerOf(*this)->MyHUD : nullptr;
}

void AProbePawn::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    RecordProbeEvent("Tick", this);
    TickDeltas.Add(DeltaSeconds);
    APlayerController* Player = PlayerControllerOf(*this);
    // Adds an entry even without a player, so the index is the number of the tick. CameraInTicks
    // skips such ticks and can be shorter.
    HUDInTicks.Add(Player ? Player->MyHUD : nullptr);
    if (Player && Player->PlayerCameraManager)
    {
        // Read before the pawn moves below, so it is the camera as it stood before this tick's
        // step.
        CameraInTicks.Add(Player->PlayerCameraManager->GetCameraLocation());
    }
    SetActorLocation(GetActorLocation() + StepPerTick);
}

void AProbePawn::NotifyControllerChanged()
{
    RecordProbeEvent("NotifyControllerChanged", this);
    // Both names are read before the base call, giving for example "NotifyControllerChanged none
    // -> OtherController".
    ControllerChanges.push_back("NotifyControllerChanged " + NameOf(PreviousController) + " -> " + NameOf(Controller));
    Super::NotifyControllerChanged();
}

void AProbePawn::BindPlayerInput(UInputComponent* PlayerInputComponent)
{
    RecordProbeEvent("BindPlayerInput", this);
    // Kept only for comparison with the pawn's own input component.
    BoundInput = PlayerInputComponent;
}

AProbeGameMode::AProbeGameMode()
{
    DefaultPawnClass = AProbePawn::StaticClass();
    GameStateClass = AProbeGameState::StaticClass();
    HUDClass = AProbeHUD::StaticClass();
}

AProbeArmPawn::AProbeArmPawn()
{
    PrimaryActorTick.bCanEverTick = true;
    RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
    Arm = CreateDefaultSubobject<USpringArmComponent>(TEXT("Arm"));
    Arm->SetupAttachment(RootComponent);
    // The arm does not turn with the root, so the rotation set in Tick is its rotation in the
    // world.
    Arm->SetUsingAbsoluteRotation(true);
    // Nothing in the scene may shorten the arm, or the camera would not be at the computed
    // distance.
    Arm->bDoCollisionTest = false;
    UCameraComponent* Camera = CreateDefaultSubobject<UCameraComponent>(TEXT("Camera"));
    Camera->SetupAttachment(Arm, USpringArmComponent::SocketName);
}

void AProbeArmPawn::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    ++Ticks;
    // Length, offset and yaw all change with each tick: tick 1 gives 1100, 10 and 90 degrees, tick
    // 2 gives 1200, 20 and 180. A camera placed from the previous tick's values is therefore easy
    // to recognise.
    Arm->TargetArmLength = 1000.0f + 100.0f * static_cast<float>(Ticks);
    Arm->TargetOffset = FVector(0, 0, 10.0 * Ticks);
    Arm->SetRelativeRotation(FRotator(0, 90.0 * Ticks, 0));
}

AProbeArmGameMode::AProbeArmGameMode()
{
    DefaultPawnClass = AProbeArmPawn::StaticClass();
}

void AProbeHUD::DrawHUD()
{
    Super::DrawHUD();
    // The sizes are cut to whole numbers, so a canvas of 1280 by 720 gives "DrawHUD:ProbeHUD
    // 1280x720". A missing canvas is recorded too instead of being read.
    ProbeEvents().push_back(Canvas ? "DrawHUD:ProbeHUD " + std::to_string(static_cast<int>(Canvas->ClipX)) + "x" +
                                         std::to_string(static_cast<int>(Canvas->ClipY))
                                   : std::string("DrawHUD:ProbeHUD without a canvas"));
}

void AProbeGameMode::BeginPlay()
{
    Super::BeginPlay();
    RecordProbeEvent("BeginPlay", this);
}

bool UProbeGameSubsystem::ShouldRunInWorld(EWorldType::Type WorldType) const
{
    // Played worlds only, so editor, preview and inactive worlds get no instance.
    return WorldType == EWorldType::Game || WorldType == EWorldType::PIE;
}

void UProbeGameSubsystem::Initialize()
{
    Super::Initialize();
    RecordProbeEvent("Initialize", this);
}

void UProbeGameSubsystem::Deinitialize()
{
    // Recorded before the base class shuts down, the reverse of Initialize.
    RecordProbeEvent("Deinitialize", this);
    Super::Deinitialize();
}

void UProbeGameSubsystem::Tick(float DeltaTime)
{
    Super::Tick(DeltaTime);
    ++TickCount;
    // The world's time as seen from inside the subsystem's tick.
    LastRealTime = GetWorld()->GetRealTimeSeconds();
    RecordProbeEvent("Tick", this);
}
