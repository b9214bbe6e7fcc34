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
    AInputTestPawn()
    {
        Mapping = NewObject<UInputMappingContext>(this, TEXT("TestMapping"));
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
        StickMapping.Modifiers.Add(NewObject<UInputModifierDeadZone>(Mapping));
        Negate(StickMapping);
        Negate(Mapping->MapKey(Sheet, EKeys::W));
        Mapping->MapKey(Sheet, EKeys::S);
        Mapping->MapKey(Sail, EKeys::One);
        Mapping->MapKey(Sail, EKeys::Gamepad_FaceButton_Bottom);
        Mapping->MapKey(Orbit, EKeys::Mouse2D);
        Mapping->MapKey(Look, EKeys::Gamepad_Right2D).Modifiers.Add(NewObject<UInputModifierDeadZone>(Mapping));
        Mapping->MapKey(Zoom, EKeys::MouseWheelAxis);
    }

    void NotifyControllerChanged() override
    {
        FModifyContextOptions Options;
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
            Calls.push_back("not enhanced");
            return;
        }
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

    static UEnhancedInputLocalPlayerSubsystem* FindSubsystem(AController* InController)
    {
        const APlayerController* PlayerController = Cast<APlayerController>(InController);
        return PlayerController ? ULocalPlayer::GetSubsystem<UEnhancedInputLocalPlayerSubsystem>(PlayerController->Player)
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
    void Negate(FEnhancedActionKeyMapping& KeyMapping) { KeyMapping.Modifiers.Add(NewObject<UInputModifierNegate>(Mapping)); }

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

IMPLEMENT_OBJECT_CLASS(AInputTestPawn, TEXT("Game"), CLASS_None, EClassPlaceable::NotPlaceable)

namespace
{
class EnhancedInputTest : public testing::Test
{
protected:
    void SetUp() override
    {
        APlayerController::SetDefaultInputComponentClass(UEnhancedInputComponent::StaticClass());
        Player = NewObject<ULocalPlayer>();
        Player->InitializeSubsystems();
        Controller = NewObject<APlayerController>();
        Controller->Player = Player;
        Player->PlayerController = Controller;
        Pawn = NewObject<AInputTestPawn>();
        Input = Player->GetSubsystem<UEnhancedInputLocalPlayerSubsystem>();
        ASSERT_NE(Input, nullptr);
    }
    void TearDown() override
    {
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
        Pawn->Calls.clear();
        Input->ProcessInput(1.0f / 60.0f);
        return Pawn->Calls;
    }

    ULocalPlayer* Player = nullptr;
    APlayerController* Controller = nullptr;
    AInputTestPawn* Pawn = nullptr;
    UEnhancedInputLocalPlayerSubsystem* Input = nullptr;
};

using FCalls = std::vector<std::string>;

TEST_F(EnhancedInputTest, PossessionAddsTheContextAndLeavingRemovesIt)
{
    EXPECT_FALSE(Input->HasMappingContext(Pawn->Mapping));
    Controller->Possess(Pawn);
    EXPECT_TRUE(Input->HasMappingContext(Pawn->Mapping));
    ASSERT_NE(Cast<UEnhancedInputComponent>(Pawn->InputComponent), nullptr);
    EXPECT_EQ(Cast<UEnhancedInputComponent>(Pawn->InputComponent)->GetActionEventBindings().Num(), 10);

    Controller->UnPossess();
    EXPECT_FALSE(Input->HasMappingContext(Pawn->Mapping));
    EXPECT_EQ(Frame({FInputDeviceEvent::Pressed(EKeys::A)}), FCalls{});
}

TEST_F(EnhancedInputTest, KeySequencesGiveTheActionValuesAndTriggerEvents)
{
    Controller->Possess(Pawn);
    using E = FInputDeviceEvent;
    const struct
    {
        std::initializer_list<FInputDeviceEvent> Events;
        FCalls Expected;
    } Frames[] = {
        // Cumulative steering: A and D together cancel, which completes the action.
        {{E::Pressed(EKeys::A)}, {"steer started", "steer 1"}},
        {{}, {"steer 1"}},
        {{E::Pressed(EKeys::D)}, {"steer completed"}},
        {{E::Released(EKeys::A)}, {"steer started", "steer -1"}},
        {{E::Released(EKeys::D)}, {"steer completed"}},
        // The stick's dead zone comes before its negation; inside the dead zone the action completes.
        {{E::Axis(EKeys::Gamepad_LeftX, -1.0f)}, {"stick 1"}},
        {{E::Axis(EKeys::Gamepad_LeftX, -0.6f)}, {"stick 0.5"}},
        {{E::Axis(EKeys::Gamepad_LeftX, 0.1f)}, {"stick completed"}},
        // Highest absolute value: W (negated) and S tie, the first mapping wins.
        {{E::Pressed(EKeys::W), E::Pressed(EKeys::S)}, {"sheet -1"}},
        {{E::Released(EKeys::W)}, {"sheet 1"}},
        {{E::Released(EKeys::S)}, {}},
        // The mouse's movement and the wheel's notches count for one frame only; bindings run in the
        // order they were bound.
        {{E::Delta(EKeys::MouseWheelAxis, 1.0f), E::Delta(EKeys::MouseX, 4.0f), E::Delta(EKeys::MouseY, 2.0f),
          E::Delta(EKeys::MouseX, 1.0f)},
         {"orbit 5 2", "zoom 1"}},
        {{}, {}},
        {{E::Axis(EKeys::Gamepad_RightX, 0.3f), E::Axis(EKeys::Gamepad_RightY, 0.4f)}, {"look 0.225 0.3"}},
        {{E::Axis(EKeys::Gamepad_RightX, 0.1f), E::Axis(EKeys::Gamepad_RightY, 0.1f)}, {}},
        // A Boolean action starts once while any of its keys is held.
        {{E::Pressed(EKeys::One)}, {"sail"}},
        {{E::Pressed(EKeys::Gamepad_FaceButton_Bottom)}, {}},
        {{E::Released(EKeys::One)}, {}},
        {{E::Released(EKeys::Gamepad_FaceButton_Bottom)}, {}},
        {{E::Pressed(EKeys::Gamepad_FaceButton_Bottom)}, {"sail"}},
    };
    int Index = 0;
    for (const auto& Step : Frames)
    {
        EXPECT_EQ(Frame(Step.Events), Step.Expected) << "frame " << Index;
        ++Index;
    }
}

TEST_F(EnhancedInputTest, ActionValuesAreReadableAfterTheFrame)
{
    Controller->Possess(Pawn);
    Frame({FInputDeviceEvent::Axis(EKeys::Gamepad_LeftX, -0.6f)});
    EXPECT_FLOAT_EQ(Input->GetActionValue(Pawn->Stick).Get<float>(), 0.5f);
    EXPECT_EQ(Input->GetActionTriggerEvents(Pawn->Stick),
              static_cast<uint8>(ETriggerEvent::Started) | static_cast<uint8>(ETriggerEvent::Triggered));
    EXPECT_EQ(Input->GetActionValue(Pawn->Sail).GetValueType(), EInputActionValueType::Boolean);
    EXPECT_FALSE(Input->GetActionValue(Pawn->Sail).Get<bool>());
    EXPECT_EQ(Input->GetActionTriggerEvents(nullptr), 0);
}

TEST_F(EnhancedInputTest, KeysHeldWhenTheContextIsAddedWaitForTheirRelease)
{
    Input->InputDeviceEvent(FInputDeviceEvent::Pressed(EKeys::S));
    Input->InputDeviceEvent(FInputDeviceEvent::Axis(EKeys::Gamepad_LeftX, -1.0f));
    Controller->Possess(Pawn);
    EXPECT_EQ(Frame({}), FCalls{});
    EXPECT_EQ(Frame({FInputDeviceEvent::Pressed(EKeys::A)}), (FCalls{"steer started", "steer 1"}));
    EXPECT_EQ(Frame({FInputDeviceEvent::Released(EKeys::S), FInputDeviceEvent::Axis(EKeys::Gamepad_LeftX, 0.0f)}),
              FCalls{"steer 1"});
    EXPECT_EQ(Frame({FInputDeviceEvent::Pressed(EKeys::S), FInputDeviceEvent::Axis(EKeys::Gamepad_LeftX, -1.0f)}),
              (FCalls{"steer 1", "stick 1", "sheet 1"}));
}

TEST_F(EnhancedInputTest, WithoutTheOptionHeldKeysActAtOnce)
{
    Pawn->bIgnoreHeldKeys = false;
    Input->InputDeviceEvent(FInputDeviceEvent::Pressed(EKeys::S));
    Controller->Possess(Pawn);
    EXPECT_EQ(Frame({}), FCalls{"sheet 1"});
}

TEST_F(EnhancedInputTest, RemovedContextStopsItsActionsWithoutEvents)
{
    Controller->Possess(Pawn);
    EXPECT_EQ(Frame({FInputDeviceEvent::Pressed(EKeys::A)}), (FCalls{"steer started", "steer 1"}));
    Input->RemoveMappingContext(Pawn->Mapping);
    EXPECT_EQ(Frame({}), FCalls{});
    EXPECT_FALSE(Input->GetActionValue(Pawn->Steer).Get<bool>());
    // Added again with A still held: A waits for its release.
    Input->AddMappingContext(Pawn->Mapping, 0);
    EXPECT_EQ(Frame({}), FCalls{});
    EXPECT_EQ(Frame({FInputDeviceEvent::Released(EKeys::A)}), FCalls{});
    EXPECT_EQ(Frame({FInputDeviceEvent::Pressed(EKeys::A)}), (FCalls{"steer started", "steer 1"}));
}

TEST_F(EnhancedInputTest, ANonEnhancedInputComponentIsDetectable)
{
    APlayerController::SetDefaultInputComponentClass(UInputComponent::StaticClass());
    Controller->Possess(Pawn);
    EXPECT_EQ(Pawn->Calls, FCalls{"not enhanced"});
    EXPECT_EQ(Frame({FInputDeviceEvent::Pressed(EKeys::A)}), FCalls{});
}

TEST_F(EnhancedInputTest, RepossessionDoesNotBindTwice)
{
    Controller->Possess(Pawn);
    Controller->UnPossess();
    Controller->Possess(Pawn);
    EXPECT_EQ(Frame({FInputDeviceEvent::Pressed(EKeys::One)}), FCalls{"sail"});
}

TEST_F(EnhancedInputTest, IncompleteBindingsAreRefused)
{
    UEnhancedInputComponent* Component = NewObject<UEnhancedInputComponent>(Pawn);
    AInputTestPawn* NoPawn = nullptr;
    Component->BindAction(nullptr, ETriggerEvent::Started, Pawn, &AInputTestPawn::NotifyControllerChanged);
    Component->BindAction(Pawn->Sail, ETriggerEvent::Started, NoPawn, &AInputTestPawn::NotifyControllerChanged);
    EXPECT_EQ(Component->GetActionEventBindings().Num(), 0);
}
} // namespace
