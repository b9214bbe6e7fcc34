/*
 * Turns the player's keys, stick and mouse into boat commands, camera moves and console steps.
 * BuildInput creates the actions and their key mapping from the control tables,
 * NotifyControllerChanged moves that mapping from the old controller's local player to the new
 * one's, and BindPlayerInput ties the actions to the handlers. Steering, sheet and sail handlers
 * only write Controls, which the pawn's tick hands to the boat; wind and sea keys go to the game
 * state, display toggles to the HUD, and orbit and zoom act on the camera at once.
 */
#include "SailBoatPawn.h"

#include "Engine/World.h"
#include "EnhancedInputComponent.h"
#include "EnhancedInputSubsystems.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/SpringArmComponent.h"
#include "InputAction.h"
#include "InputMappingContext.h"
#include "InputModifiers.h"
#include "SailCameraRules.h"
#include "SailControlSteps.h"
#include "SailGameState.h"
#include "SailHUD.h"

namespace
{
// Degrees per unit of mouse travel: 100 units turn the view by 15 degrees.
constexpr double MouseOrbitDegPerUnit = 0.15;
constexpr double StickOrbitDegPerSecond = 90.0;

// The handlers' frame time: the world's delta of the current frame, s (single precision); the frame
// loop sets it before input is evaluated.
double InputFrameSeconds(const AActor& Actor)
{
    const UWorld* World = Actor.GetWorld();
    return World ? World->GetDeltaSeconds() : 0.0;
}

// The action's value as the handlers read it: its first component in single precision.
double AxisValue(const FInputActionValue& Value)
{
    return Value.Get<float>();
}

// A console key's step: +Size for a positive value, -Size for a negative one, 0 for 0.
double KeyStep(const FInputActionValue& Value, double Size)
{
    const double V = AxisValue(Value);
    return V > 0.0 ? Size : (V < 0.0 ? -Size : 0.0);
}

// Null without a controller, for one that is not a player controller, and when its HUD is of
// another class; the toggles then do nothing.
ASailHUD* FindSailHUD(AController* Controller)
{
    const APlayerController* PlayerController = Cast<APlayerController>(Controller);
    return PlayerController ? Cast<ASailHUD>(PlayerController->MyHUD) : nullptr;
}

// A key already held when the mapping is added or removed counts only after it is released and
// pressed again, so it cannot trigger an action across a change of controller.
FModifyContextOptions MappingContextOptions()
{
    FModifyContextOptions Options;
    Options.bIgnoreAllPressedKeysUntilRelease = true;
    Options.bForceImmediately = false;
    Options.bNotifyUserSettings = false;
    return Options;
}
} // namespace

void ASailBoatPawn::BuildInput()
{
    // Both NotifyControllerChanged and BindPlayerInput call this, in whichever order they come.
    // InputMapping is assigned last and marks the set as built, so later calls keep the same
    // action objects that the bindings and the mapping refer to.
    if (InputMapping)
    {
        return;
    }
    // Sized first because the actions are stored by their enum value, not in table order.
    InputActions.SetNum(SailActionCount);
    for (const FSailActionDef& Def : GetSailActionDefs())
    {
        UInputAction* Action = NewObject<UInputAction>(this, Def.Name);
        Action->ValueType = Def.ValueType;
        if (Def.bCumulative)
        {
            // Values of several keys on one action are added, so opposite keys held together
            // cancel out. By default the value with the largest magnitude would win.
            Action->AccumulationBehavior = EInputActionAccumulationBehavior::Cumulative;
        }
        InputActions[static_cast<int32>(Def.Action)] = Action;
    }
    UInputMappingContext* Mapping = NewObject<UInputMappingContext>(this, TEXT("SailInputMapping"));
    for (const FSailKeyBinding& Binding : GetSailKeyBindings())
    {
        FEnhancedActionKeyMapping& KeyMapping = Mapping->MapKey(GetInputAction(Binding.Action), Binding.Key);
        // The dead zone sees the stick's own value, so it comes before a negation.
        if (Binding.bDeadZone)
        {
            KeyMapping.Modifiers.Add(NewObject<UInputModifierDeadZone>(Mapping));
        }
        if (Binding.bNegate)
        {
            KeyMapping.Modifiers.Add(NewObject<UInputModifierNegate>(Mapping));
        }
    }
    InputMapping = Mapping;
}

UInputAction* ASailBoatPawn::GetInputAction(ESailAction Action) const
{
    const int32 Index = static_cast<int32>(Action);
    // Null before BuildInput has run or for a value outside the table, which is why the callers
    // build first.
    return InputActions.IsValidIndex(Index) ? InputActions[Index] : nullptr;
}

UInputMappingContext* ASailBoatPawn::GetInputMapping()
{
    BuildInput();
    return InputMapping;
}

void ASailBoatPawn::NotifyControllerChanged()
{
    const FModifyContextOptions Options = MappingContextOptions();
    UEnhancedInputLocalPlayerSubsystem* Previous = FindEnhancedInputSubsystem(PreviousController);
    // Without InputMapping nothing was ever added to the previous player, so there is nothing to
    // remove.
    if (Previous && InputMapping)
    {
        Previous->RemoveMappingContext(InputMapping, Options);
    }
    if (UEnhancedInputLocalPlayerSubsystem* Current = FindEnhancedInputSubsystem(Controller))
    {
        // The mapping must exist before it is added; on first possession this may be the call that
        // creates it.
        BuildInput();
        Current->AddMappingContext(InputMapping, 0, Options);
    }
    Super::NotifyControllerChanged();
}

void ASailBoatPawn::BindPlayerInput(UInputComponent* PlayerInputComponent)
{
    UEnhancedInputComponent* Input = Cast<UEnhancedInputComponent>(PlayerInputComponent);
    if (!ensureMsgf(Input,
                    TEXT("Config/DefaultInput.ini must select EnhancedInputComponent as DefaultInputComponentClass")))
    {
        return;
    }
    BuildInput();
    using E = ESailAction;
    using T = ETriggerEvent;
    // Triggered calls the handler every frame while the input is held, which suits rates such as
    // steering, sheet and orbit. Started calls it once per press, so toggles and fixed steps do
    // not repeat while a key is down.
    Input->BindAction(GetInputAction(E::SteerKeys), T::Triggered, this, &ASailBoatPawn::OnSteerKeys);
    Input->BindAction(GetInputAction(E::SteerStick), T::Triggered, this, &ASailBoatPawn::OnSteerStick);
    // Letting go of the stick centres the rudder, whereas the steering keys have no such binding
    // and leave the angle where it was.
    Input->BindAction(GetInputAction(E::SteerStick), T::Completed, this, &ASailBoatPawn::OnCentreRudder);
    Input->BindAction(GetInputAction(E::CentreRudder), T::Started, this, &ASailBoatPawn::OnCentreRudder);
    Input->BindAction(GetInputAction(E::Mainsheet), T::Triggered, this, &ASailBoatPawn::OnMainsheet);
    Input->BindAction(GetInputAction(E::Mainsail), T::Started, this, &ASailBoatPawn::OnMainsail);
    Input->BindAction(GetInputAction(E::WindSpeed), T::Started, this, &ASailBoatPawn::OnWindSpeed);
    Input->BindAction(GetInputAction(E::WindDirection), T::Started, this, &ASailBoatPawn::OnWindDirection);
    Input->BindAction(GetInputAction(E::SeaFactor), T::Started, this, &ASailBoatPawn::OnSeaFactor);
    Input->BindAction(GetInputAction(E::Instruments), T::Started, this, &ASailBoatPawn::OnInstruments);
    Input->BindAction(GetInputAction(E::Help), T::Started, this, &ASailBoatPawn::OnHelp);
    Input->BindAction(GetInputAction(E::Reset), T::Started, this, &ASailBoatPawn::OnReset);
    Input->BindAction(GetInputAction(E::OrbitMouse), T::Triggered, this, &ASailBoatPawn::OnOrbitMouse);
    Input->BindAction(GetInputAction(E::OrbitStick), T::Triggered, this, &ASailBoatPawn::OnOrbitStick);
    Input->BindAction(GetInputAction(E::Zoom), T::Triggered, this, &ASailBoatPawn::OnZoom);
}

void ASailBoatPawn::OnSteerKeys(const FInputActionValue& Value)
{
    // Moves on from the current angle by an amount that depends on the frame time, unlike the
    // stick, which sets the angle outright.
    Controls.RudderAngle = StepRudderByKeys(Controls.RudderAngle, AxisValue(Value), InputFrameSeconds(*this));
}

void ASailBoatPawn::OnSteerStick(const FInputActionValue& Value)
{
    // The dead zone keeps the stick's value within [-1, 1], so full stick is full rudder.
    Controls.RudderAngle = AxisValue(Value) * MaxRudderRad;
}

void ASailBoatPawn::OnCentreRudder()
{
    Controls.RudderAngle = 0.0;
}

void ASailBoatPawn::OnMainsheet(const FInputActionValue& Value)
{
    Controls.Sheet = StepSheetByKeys(Controls.Sheet, AxisValue(Value), InputFrameSeconds(*this));
}

void ASailBoatPawn::OnMainsail()
{
    // Flips only the command; the boat receives it at the pawn's next tick on the authority.
    Controls.bSailUp = !Controls.bSailUp;
}

// The console steps go through the console variables; the game state applies them to the sea at its
// next tick on the authority.
void ASailBoatPawn::OnWindSpeed(const FInputActionValue& Value)
{
    if (ASailGameState* GameState = GetSailGameState(this))
    {
        GameState->StepWindSpeedKey(KeyStep(Value, 1.0));
    }
}

void ASailBoatPawn::OnWindDirection(const FInputActionValue& Value)
{
    if (ASailGameState* GameState = GetSailGameState(this))
    {
        // One press is a step of 10 whatever the size of the input value: 1 gives 10 and -1 gives
        // -10.
        GameState->StepWindFromKey(KeyStep(Value, 10.0));
    }
}

void ASailBoatPawn::OnSeaFactor(const FInputActionValue& Value)
{
    if (ASailGameState* GameState = GetSailGameState(this))
    {
        GameState->StepSeaFactorKey(KeyStep(Value, 0.1));
    }
}

void ASailBoatPawn::OnInstruments()
{
    if (ASailHUD* Hud = FindSailHUD(Controller))
    {
        Hud->ToggleInstruments();
    }
}

void ASailBoatPawn::OnHelp()
{
    if (ASailHUD* Hud = FindSailHUD(Controller))
    {
        Hud->ToggleHelp();
    }
}

void ASailBoatPawn::OnOrbitMouse(const FInputActionValue& Value)
{
    const FVector2D Axes = Value.Get<FVector2D>();
    // A mouse value is already the distance moved since the last frame, so scaling it by the frame
    // time would make the turn depend on the frame rate.
    OrbitBy(MouseOrbitDegPerUnit * Axes.X, MouseOrbitDegPerUnit * Axes.Y);
}

void ASailBoatPawn::OnOrbitStick(const FInputActionValue& Value)
{
    const FVector2D Axes = Value.Get<FVector2D>();
    // A held stick reports a position, so it is turned into a rate: full deflection for a frame of
    // 1/60 s gives 1.5 degrees.
    const double Degrees = StickOrbitDegPerSecond * InputFrameSeconds(*this);
    OrbitBy(Degrees * Axes.X, Degrees * Axes.Y);
}

void ASailBoatPawn::OnZoom(const FInputActionValue& Value)
{
    CameraArm->TargetArmLength = static_cast<float>(ZoomArmLength(CameraArm->TargetArmLength, AxisValue(Value)));
    // Places the camera for the new arm length at once, with zero time because no frame has
    // passed.
    UpdateCamera(0.0);
}

UEnhancedInputLocalPlayerSubsystem* FindEnhancedInputSubsystem(AController* Controller)
{
    const APlayerController* PlayerController = Cast<APlayerController>(Controller);
    // The local player is looked up only on a player controller; one without a local player, such
    // as a remote player's on a server, yields null.
    return PlayerController
               ? ULocalPlayer::GetSubsystem<UEnhancedInputLocalPlayerSubsystem>(PlayerController->GetLocalPlayer())
               : nullptr;
}
