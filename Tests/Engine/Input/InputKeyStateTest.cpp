/*
 * Checks what a key says about itself and how device events become per-key values. Events go in
 * through Apply, values come out through GetValue, GetAxis and IsActuated, and EndFrame closes the
 * frame. Held keys and axis positions outlive EndFrame while deltas do not, so the order of
 * applying, reading and ending the frame decides the expected numbers.
 */
#include "InputKeyState.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
TEST(InputKeyTest, KeysKnowTheirValueKind)
{
    // A key with an unknown name answers just like Invalid: not valid, Digital, no delta, no
    // keyboard key. The mouse keys differ among themselves: the wheel and the movement are deltas,
    // the button is not.
    const struct
    {
        FKey Key;
        bool bValid;
        EKeyValueKind Kind;
        bool bDelta;
        bool bKeyboard;
    } Cases[] = {
        {EKeys::A, true, EKeyValueKind::Digital, false, true},
        {EKeys::BackSpace, true, EKeyValueKind::Digital, false, true},
        {EKeys::Gamepad_FaceButton_Bottom, true, EKeyValueKind::Digital, false, false},
        {EKeys::Gamepad_LeftX, true, EKeyValueKind::Axis1D, false, false},
        {EKeys::Gamepad_RightTriggerAxis, true, EKeyValueKind::Axis1D, false, false},
        {EKeys::Gamepad_Right2D, true, EKeyValueKind::Axis2D, false, false},
        {EKeys::MouseWheelAxis, true, EKeyValueKind::Axis1D, true, false},
        {EKeys::Mouse2D, true, EKeyValueKind::Axis2D, true, false},
        {EKeys::LeftMouseButton, true, EKeyValueKind::Digital, false, false},
        {EKeys::Invalid, false, EKeyValueKind::Digital, false, false},
        {FKey(TEXT("NoSuchKey")), false, EKeyValueKind::Digital, false, false},
    };
    for (const auto& Case : Cases)
    {
        // Names the key in a failure message, since the cases share the same four checks.
        SCOPED_TRACE(*Case.Key.ToString());
        EXPECT_EQ(Case.Key.IsValid(), Case.bValid);
        EXPECT_EQ(Case.Key.GetValueKind(), Case.Kind);
        EXPECT_EQ(Case.Key.IsDelta(), Case.bDelta);
        EXPECT_EQ(Case.Key.IsKeyboardKey(), Case.bKeyboard);
    }
    EXPECT_EQ(EKeys::Gamepad_Right2D.GetAxisX(), EKeys::Gamepad_RightX);
    EXPECT_EQ(EKeys::Gamepad_Right2D.GetAxisY(), EKeys::Gamepad_RightY);
    EXPECT_EQ(EKeys::Mouse2D.GetAxisY(), EKeys::MouseY);
    // A key without paired axes answers with an invalid key, not with itself.
    EXPECT_FALSE(EKeys::A.GetAxisX().IsValid());
    // Keys made from their names equal the constants (the game copies them).
    EXPECT_EQ(FKey(TEXT("Gamepad_LeftTriggerAxis")), EKeys::Gamepad_LeftTriggerAxis);
}

TEST(InputKeyStateTest, DigitalKeysAreOneWhileHeld)
{
    FInputKeyState State;
    State.Apply(FInputDeviceEvent::Pressed(EKeys::S));
    EXPECT_EQ(State.GetValue(EKeys::S).Get<float>(), 1.0f);
    // A repeat must leave the value at 1 instead of adding to it, and the end of the frame must
    // not let the key go.
    State.Apply(FInputDeviceEvent::Repeat(EKeys::S));
    State.EndFrame();
    EXPECT_EQ(State.GetValue(EKeys::S).Get<float>(), 1.0f);
    State.Apply(FInputDeviceEvent::Released(EKeys::S));
    EXPECT_EQ(State.GetValue(EKeys::S).Get<float>(), 0.0f);
    EXPECT_EQ(State.GetValue(EKeys::W).Get<float>(), 0.0f);
}

TEST(InputKeyStateTest, AxesHoldTheirPositionAndDeltasLastOneFrame)
{
    FInputKeyState State;
    State.Apply(FInputDeviceEvent::Axis(EKeys::Gamepad_RightX, 0.5f));
    State.Apply(FInputDeviceEvent::Axis(EKeys::Gamepad_RightY, -0.25f));
    // Deltas within one frame add up: 3 + 4 gives 7 on MouseX, and two wheel steps of 1 give 2.
    State.Apply(FInputDeviceEvent::Delta(EKeys::MouseX, 3.0f));
    State.Apply(FInputDeviceEvent::Delta(EKeys::MouseX, 4.0f));
    State.Apply(FInputDeviceEvent::Delta(EKeys::MouseY, -2.0f));
    State.Apply(FInputDeviceEvent::Delta(EKeys::MouseWheelAxis, 1.0f));
    State.Apply(FInputDeviceEvent::Delta(EKeys::MouseWheelAxis, 1.0f));

    // The 2D key received no event of its own; its value is put together from its X and Y keys.
    const FInputActionValue Stick = State.GetValue(EKeys::Gamepad_Right2D);
    EXPECT_EQ(Stick.GetValueType(), EInputActionValueType::Axis2D);
    EXPECT_EQ(Stick.Get<FVector2D>(), FVector2D(0.5, -0.25));
    EXPECT_EQ(State.GetValue(EKeys::Mouse2D).Get<FVector2D>(), FVector2D(7.0, -2.0));
    EXPECT_EQ(State.GetValue(EKeys::MouseWheelAxis).Get<float>(), 2.0f);

    // Movement and wheel fall back to 0, but the stick keeps (0.5, -0.25): a stick held still
    // sends no new event, so its last position has to stand.
    State.EndFrame();
    EXPECT_EQ(State.GetValue(EKeys::Mouse2D).Get<FVector2D>(), FVector2D(0.0, 0.0));
    EXPECT_EQ(State.GetValue(EKeys::MouseWheelAxis).Get<float>(), 0.0f);
    EXPECT_EQ(State.GetValue(EKeys::Gamepad_Right2D).Get<FVector2D>(), FVector2D(0.5, -0.25));
}

TEST(InputKeyStateTest, NonFiniteValuesCountAsZero)
{
    FInputKeyState State;
    State.Apply(FInputDeviceEvent::Axis(EKeys::Gamepad_LeftX, std::numeric_limits<float>::quiet_NaN()));
    State.Apply(FInputDeviceEvent::Delta(EKeys::MouseX, 2.0f));
    // The infinite delta adds nothing and the earlier 2 survives. Added as it is, it would swamp
    // the whole frame's movement.
    State.Apply(FInputDeviceEvent::Delta(EKeys::MouseX, std::numeric_limits<float>::infinity()));
    EXPECT_EQ(State.GetAxis(EKeys::Gamepad_LeftX), 0.0f);
    EXPECT_EQ(State.GetAxis(EKeys::MouseX), 2.0f);
}

TEST(InputKeyStateTest, ReleasingOneDeviceKeepsTheOthers)
{
    FInputKeyState State;
    State.Apply(FInputDeviceEvent::Pressed(EKeys::A));
    State.Apply(FInputDeviceEvent::Pressed(EKeys::Gamepad_FaceButton_Bottom));
    State.Apply(FInputDeviceEvent::Axis(EKeys::Gamepad_LeftX, -1.0f));
    State.Apply(FInputDeviceEvent::Pressed(EKeys::LeftMouseButton));

    // Mouse buttons do not count as keyboard keys, so the left button stays down.
    State.ReleaseKeyboard();
    EXPECT_FALSE(State.IsActuated(EKeys::A));
    EXPECT_TRUE(State.IsActuated(EKeys::Gamepad_FaceButton_Bottom));
    EXPECT_TRUE(State.IsActuated(EKeys::LeftMouseButton));

    // A is pressed again so that there is a keyboard key for ReleaseGamepad to leave alone. That
    // call must clear both the button and the stick axis resting at -1.
    State.Apply(FInputDeviceEvent::Pressed(EKeys::A));
    State.ReleaseGamepad();
    EXPECT_TRUE(State.IsActuated(EKeys::A));
    EXPECT_FALSE(State.IsActuated(EKeys::Gamepad_FaceButton_Bottom));
    EXPECT_FALSE(State.IsActuated(EKeys::Gamepad_LeftX));
}
} // namespace
