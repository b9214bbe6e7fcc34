/*
 * Gives input tests a pawn that writes down its handler calls as text, and a fixture that feeds it
 * device events frame by frame. The pawn builds its actions and key mappings when constructed,
 * hands the mapping to the player's subsystem when its controller changes, and binds its handlers
 * when it is given an input component. The fixture links player, controller and subsystem but
 * leaves possession to the test. After that, Frame sends events in, processes them once and
 * returns what the handlers recorded.
 */
#pragma once

#include "EnhancedInputComponent.h"
#include "EnhancedInputSubsystems.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "InputAction.h"
#include "InputMappingContext.h"
#include "InputModifiers.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

// A pawn that sets up its input the way the game's boat does: actions and one mapping context built in
// code, the context added to the possessing player's subsystem, handlers bound by trigger event.
class AInputTestPawn : public APawn
{
    DECLARE_OBJECT_CLASS(AInputTestPawn, APawn)
public:
    // Nothing takes effect here yet: NotifyControllerChanged puts the mapping to use and
    // BindPlayerInput connects the handlers.
    AInputTestPawn()
    {
        Mapping = NewObject<UInputMappingContext>(this, TEXT("TestMapping"));
        // Steer is the one cumulative action. A gives 1 and D gives -1, so holding both sums to 0
        // and ends the action. The others keep the default accumulation.
        Steer = MakeAction(TEXT("Steer"), EInputActionValueType::Axis1D, true);
        Stick = MakeAction(TEXT("Stick"), EInputActionValueType::Axis1D, false);
        Sheet = MakeAction(TEXT("Sheet"), EInputActionValueType::Axis1D, false);
        Sail = MakeAction(TEXT("Sail"), EInputActionValueType::Boolean, false);
        Orbit = MakeAction(TEXT("Orbit"), EInputActionValueType::Axis2D, false);
        Look = MakeAction(TEXT("Look"), EInputActionValueType::Axis2D, false);
        Zoom = MakeAction(TEXT("Zoom"), EInputActionValueType::Axis1D, false);

        Mapping->MapKey(Steer, EKeys::A);
        Negate(Mapping->MapKey(Steer, EKeys::D));
        FEnhancedActionKeyMapping& StickMapping = Mapping->MapKey(Stick, EKeys::Gamepad_LeftX);
        // The dead zone comes before the negation. A stick pushed fully left reads -1, passes the
        // dead zone as -1 and comes out as 1, the same sign that A gives to Steer.
        StickMapping.Modifiers.Add(NewObject<UInputModifierDeadZone>(Mapping));
        Negate(StickMapping);
        // W pulls Sheet to -1 and S to 1.
        Negate(Mapping->MapKey(Sheet, EKeys::W));
        Mapping->MapKey(Sheet, EKeys::S);
        Mapping->MapKey(Sail, EKeys::One);
        Mapping->MapKey(Sail, EKeys::Gamepad_FaceButton_Bottom);
        Mapping->MapKey(Orbit, EKeys::Mouse2D);
        Mapping->MapKey(Look, EKeys::Gamepad_Right2D).Modifiers.Add(NewObject<UInputModifierDeadZone>(Mapping));
        Mapping->MapKey(Zoom, EKeys::MouseWheelAxis);
    }

    // Moves the mapping from the previous controller's player to the new one's. Either lookup may
    // give null, and that side is then skipped, so gaining, losing and swapping a controller all
    // run through the same code.
    void NotifyControllerChanged() override
    {
        FModifyContextOptions Options;
        // Read at the moment of the change, so a test that wants held keys to count at once must
        // clear bIgnoreHeldKeys before it possesses the pawn.
        Options.bIgnoreAllPressedKeysUntilRelease = bIgnoreHeldKeys;
        if (UEnhancedInputLocalPlayerSubsystem* Old = FindSubsystem(PreviousController))
        {
            Old->RemoveMappingContext(Mapping, Options);
        }
        if (UEnhancedInputLocalPlayerSubsystem* New = FindSubsystem(Controller))
        {
            New->AddMappingContext(Mapping, 0, Options);
        }
    }

    void BindPlayerInput(UInputComponent* Component) override
    {
        UEnhancedInputComponent* Input = Cast<UEnhancedInputComponent>(Component);
        if (!Input)
        {
            // Recorded like a handler call, so a test can see that the component had another class
            // and that nothing was bound.
            Calls.push_back("not enhanced");
            return;
        }
        // Steer listens to start, hold and end. Sail listens to Started alone, so holding its
        // button records a single call.
        Input->BindAction(Steer, ETriggerEvent::Started, this, &AInputTestPawn::OnSteerStarted);
        Input->BindAction(Steer, ETriggerEvent::Triggered, this, &AInputTestPawn::OnSteer);
        Input->BindAction(Steer, ETriggerEvent::Completed, this, &AInputTestPawn::OnSteerCompleted);
        Input->BindAction(Stick, ETriggerEvent::Triggered, this, &AInputTestPawn::OnStick);
        Input->BindAction(Stick, ETriggerEvent::Completed, this, &AInputTestPawn::OnStickCompleted);
        Input->BindAction(Sheet, ETriggerEvent::Triggered, this, &AInputTestPawn::OnSheet);
        Input->BindAction(Sail, ETriggerEvent::Started, this, &AInputTestPawn::OnSail);
        Input->BindAction(Orbit, ETriggerEvent::Triggered, this, &AInputTestPawn::OnOrbit);
        Input->BindAction(Look, ETriggerEvent::Triggered, this, &AInputTestPawn::OnLook);
        Input->BindAction(Zoom, ETriggerEvent::Triggered, this, &AInputTestPawn::OnZoom);
    }

    // Goes from the controller to its local player to that player's subsystem. A controller that
    // is not a player controller gives null.
    static UEnhancedInputLocalPlayerSubsystem* FindSubsystem(AController* InController)
    {
        const APlayerController* PlayerController = Cast<APlayerController>(InController);
        return PlayerController
                   ? ULocalPlayer::GetSubsystem<UEnhancedInputLocalPlayerSubsystem>(PlayerController->Player)
                   : nullptr;
    }

    UInputMappingContext* Mapping = nullptr;
    UInputAction* Steer = nullptr;
    UInputAction* Stick = nullptr;
    UInputAction* Sheet = nullptr;
    UInputAction* Sail = nullptr;
    UInputAction* Orbit = nullptr;
    UInputAction* Look = nullptr;
    UInputAction* Zoom = nullptr;
    bool bIgnoreHeldKeys = true;
    // Handler calls as text, in the order they ran. InputPlayerTest::Frame empties the list before
    // it processes input.
    std::vector<std::string> Calls;

private:
    UInputAction* MakeAction(const TCHAR* Name, EInputActionValueType Type, bool bCumulative)
    {
        UInputAction* Action = NewObject<UInputAction>(this, Name);
        Action->ValueType = Type;
        if (bCumulative)
        {
            Action->AccumulationBehavior = EInputActionAccumulationBehavior::Cumulative;
        }
        return Action;
    }
    void Negate(FEnhancedActionKeyMapping& KeyMapping)
    {
        KeyMapping.Modifiers.Add(NewObject<UInputModifierNegate>(Mapping));
    }

    // Writes the name and the X value, then Y as well for two-axis actions. The stream's default
    // format drops trailing zeros, so 1.0 is recorded as "steer 1" and expected strings must be
    // written that way.
    void Record(const char* What, const FInputActionValue& Value, bool bTwoAxes = false)
    {
        std::ostringstream Text;
        Text << What << ' ' << Value.Get<float>();
        if (bTwoAxes)
        {
            Text << ' ' << Value.Get<FVector2D>().Y;
        }
        Calls.push_back(Text.str());
    }
    void OnSteerStarted() { Calls.push_back("steer started"); }
    void OnSteer(const FInputActionValue& Value) { Record("steer", Value); }
    void OnSteerCompleted() { Calls.push_back("steer completed"); }
    void OnStick(const FInputActionValue& Value) { Record("stick", Value); }
    void OnStickCompleted() { Calls.push_back("stick completed"); }
    void OnSheet(const FInputActionValue& Value) { Record("sheet", Value); }
    void OnSail() { Calls.push_back("sail"); }
    void OnOrbit(const FInputActionValue& Value) { Record("orbit", Value, true); }
    void OnLook(const FInputActionValue& Value) { Record("look", Value, true); }
    void OnZoom(const FInputActionValue& Value) { Record("zoom", Value); }
};

// A local player whose controller possesses an AInputTestPawn on demand.
class InputPlayerTest : public testing::Test
{
protected:
    // Leaves the pawn unpossessed, so a test can change the pawn or the key state first.
    void SetUp() override
    {
        // Has to be set before a test possesses the pawn; BindPlayerInput binds nothing on a
        // component of another class.
        APlayerController::SetDefaultInputComponentClass(UEnhancedInputComponent::StaticClass());
        Player = NewObject<ULocalPlayer>();
        Player->InitializeSubsystems();
        Controller = NewObject<APlayerController>();
        // The link is needed in both directions: FindSubsystem walks from the controller to the
        // player, while the player also refers to its controller.
        Controller->Player = Player;
        Player->PlayerController = Controller;
        Pawn = NewObject<AInputTestPawn>();
        Input = Player->GetSubsystem<UEnhancedInputLocalPlayerSubsystem>();
        ASSERT_NE(Input, nullptr);
    }
    void TearDown() override
    {
        // The default class is static and would otherwise carry over into later tests.
        APlayerController::SetDefaultInputComponentClass(nullptr);
        PurgeTransientPackage();
    }

    // One frame: the device events, then the frame's input processing; gives the handlers' calls.
    std::vector<std::string> Frame(std::initializer_list<FInputDeviceEvent> Events)
    {
        for (const FInputDeviceEvent& Event : Events)
        {
            Input->InputDeviceEvent(Event);
        }
        // Cleared after the events are sent, so the result holds just the calls made by
        // ProcessInput and none left over from possession or an earlier frame.
        Pawn->Calls.clear();
        Input->ProcessInput(1.0f / 60.0f);
        return Pawn->Calls;
    }

    ULocalPlayer* Player = nullptr;
    APlayerController* Controller = nullptr;
    AInputTestPawn* Pawn = nullptr;
    UEnhancedInputLocalPlayerSubsystem* Input = nullptr;
};
