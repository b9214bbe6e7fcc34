#include "InputTestPawn.h"

#include <gtest/gtest.h>

// Adds 0.25 to the value's first axis: with a negation it gives a different value in each order.
class UInputModifierOffsetProbe : public UInputModifier
{
    DECLARE_OBJECT_CLASS(UInputModifierOffsetProbe, UInputModifier)
public:
    UInputModifierOffsetProbe() = default;
    FInputActionValue ModifyRaw(const FInputActionValue& CurrentValue, float /*DeltaTime*/) override
    {
        return FInputActionValue(CurrentValue.GetValueType(), CurrentValue.GetRawValue() + FVector(0.25, 0, 0));
    }
};
IMPLEMENT_OBJECT_CLASS(UInputModifierOffsetProbe, TEXT("Game"), CLASS_None, EClassPlaceable::NotPlaceable)

namespace
{
using FCalls = std::vector<std::string>;

// One frame of a table: the device events before it and the handler calls it makes.
struct FFrameStep
{
    std::initializer_list<FInputDeviceEvent> Events;
    FCalls Expected;
};

class EnhancedInputTest : public InputPlayerTest
{
protected:
    template <size_t N> void ExpectFrames(const FFrameStep (&Steps)[N])
    {
        for (size_t Index = 0; Index < N; ++Index)
        {
            EXPECT_EQ(Frame(Steps[Index].Events), Steps[Index].Expected) << "frame " << Index;
        }
    }
};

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
    const FFrameStep Frames[] = {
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
        // Both steering keys going down in one frame: the sum is 0 from the start, so nothing fires
        // until one is let go.
        {{E::Pressed(EKeys::A), E::Pressed(EKeys::D)}, {}},
        {{}, {}},
        {{E::Released(EKeys::D)}, {"steer started", "steer 1"}},
    };
    ExpectFrames(Frames);
}

// Keys pressed and released between two frames: the next frame starts and triggers the action, the one
// after completes it; several events of one frame keep their order.
TEST_F(EnhancedInputTest, TapsBetweenTwoFramesGiveTheirTriggerEvents)
{
    Controller->Possess(Pawn);
    using E = FInputDeviceEvent;
    const FFrameStep Frames[] = {
        {{E::Pressed(EKeys::A), E::Released(EKeys::A)}, {"steer started", "steer 1"}},
        {{}, {"steer completed"}},
        {{E::Pressed(EKeys::One), E::Released(EKeys::One)}, {"sail"}},
        {{}, {}},
        {{E::Pressed(EKeys::Gamepad_FaceButton_Bottom), E::Released(EKeys::Gamepad_FaceButton_Bottom)}, {"sail"}},
        {{}, {}},
        // Down-up-down ends held.
        {{E::Pressed(EKeys::D), E::Released(EKeys::D), E::Pressed(EKeys::D)}, {"steer started", "steer -1"}},
        {{}, {"steer -1"}},
        // Up-down of a held key: no completion.
        {{E::Released(EKeys::D), E::Pressed(EKeys::D)}, {"steer -1"}},
        {{E::Released(EKeys::D)}, {"steer completed"}},
        // Taps on two frames in a row: both start the action.
        {{E::Pressed(EKeys::One), E::Released(EKeys::One)}, {"sail"}},
        {{E::Pressed(EKeys::One), E::Released(EKeys::One)}, {}},
        {{}, {"sail"}},
        {{}, {}},
    };
    ExpectFrames(Frames);
}

// Records the values its handlers get, for bindings made outside a pawn's own set-up.
struct FValueRecorder
{
    void OnFirst(const FInputActionValue& Value) { Calls.push_back("first " + std::to_string(Value.Get<float>())); }
    void OnSecond(const FInputActionValue& Value) { Calls.push_back("second " + std::to_string(Value.Get<float>())); }
    std::vector<std::string> Calls;
};

TEST_F(EnhancedInputTest, ActionsAndContextsMadeDuringPlayApplyTheirModifiersInOrder)
{
    Controller->Possess(Pawn);
    UEnhancedInputComponent* Component = Cast<UEnhancedInputComponent>(Pawn->InputComponent);
    ASSERT_NE(Component, nullptr);

    // Made after the possession, as the game's pawn makes its input when it is first possessed.
    UInputMappingContext* Context = NewObject<UInputMappingContext>(Pawn, TEXT("MadeDuringPlay"));
    UInputAction* First = NewObject<UInputAction>(Pawn, TEXT("First"));
    UInputAction* Second = NewObject<UInputAction>(Pawn, TEXT("Second"));
    First->ValueType = Second->ValueType = EInputActionValueType::Axis1D;
    FEnhancedActionKeyMapping& OffsetThenNegate = Context->MapKey(First, EKeys::Gamepad_LeftY);
    OffsetThenNegate.Modifiers.Add(NewObject<UInputModifierOffsetProbe>(Context));
    OffsetThenNegate.Modifiers.Add(NewObject<UInputModifierNegate>(Context));
    Input->AddMappingContext(Context, 1);
    FValueRecorder Recorder;
    Component->BindAction(First, ETriggerEvent::Triggered, &Recorder, &FValueRecorder::OnFirst);
    Component->BindAction(Second, ETriggerEvent::Triggered, &Recorder, &FValueRecorder::OnSecond);

    Frame({FInputDeviceEvent::Axis(EKeys::Gamepad_LeftY, 0.5f)});
    EXPECT_EQ(Recorder.Calls, (FCalls{"first -0.750000"})) << "offset first, then negated";

    // A mapping added to a context already in use counts from the next frame.
    FEnhancedActionKeyMapping& NegateThenOffset = Context->MapKey(Second, EKeys::Gamepad_LeftY);
    NegateThenOffset.Modifiers.Add(NewObject<UInputModifierNegate>(Context));
    NegateThenOffset.Modifiers.Add(NewObject<UInputModifierOffsetProbe>(Context));
    Recorder.Calls.clear();
    Frame({});
    EXPECT_EQ(Recorder.Calls, (FCalls{"first -0.750000", "second -0.250000"}));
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
