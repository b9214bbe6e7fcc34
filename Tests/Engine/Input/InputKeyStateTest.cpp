/*
 * Checks how device events become the value a key has in a frame, and what the keys report about
 * themselves. The state tests feed events to Apply, read them back with GetValue, GetAxis or
 * IsActuated, and call EndFrame to step to the next frame. That call, not a read, is what ends a
 * tap and clears a delta, so its place among the events decides the expected numbers.
 * ReleaseKeyboard and ReleaseGamepad cut in during a frame and clear one device's keys, taps not
 * yet read included.
 */
#include "InputKeyState.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace
{
TEST(InputKeyTest, KeysKnowTheirValueKind)
{
    const struct
    {
        FKey Key;
        bool bValid;
        // An invalid key still answers with a kind: EKeys::Invalid and the unknown name both
        // report Digital. The kind alone therefore can't tell whether a key is usable; IsValid has
        // to be asked.
        EKeyValueKind Kind;
        // True for the mouse movement and wheel keys, whose amounts add up within a frame and are
        // then dropped. Sticks and triggers are axes too but report false, since they hold a
        // position.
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
        SCOPED_TRACE(*Case.Key.ToString());
        EXPECT_EQ(Case.Key.IsValid(), Case.bValid);
        EXPECT_EQ(Case.Key.GetValueKind(), Case.Kind);
        EXPECT_EQ(Case.Key.IsDelta(), Case.bDelta);
        EXPECT_EQ(Case.Key.IsKeyboardKey(), Case.bKeyboard);
    }
    // A paired key leads to the two single-axis keys that receive the events. A key without such
    // parts, like A, gives back an invalid key and not itself.
    EXPECT_EQ(EKeys::Gamepad_Right2D.GetAxisX(), EKeys::Gamepad_RightX);
    EXPECT_EQ(EKeys::Gamepad_Right2D.GetAxisY(), EKeys::Gamepad_RightY);
    EXPECT_EQ(EKeys::Mouse2D.GetAxisY(), EKeys::MouseY);
    EXPECT_FALSE(EKeys::A.GetAxisX().IsValid());
    // Keys made from their names equal the constants (the game copies them).
    EXPECT_EQ(FKey(TEXT("Gamepad_LeftTriggerAxis")), EKeys::Gamepad_LeftTriggerAxis);
}

TEST(InputKeyStateTest, DigitalKeysAreOneWhileHeld)
{
    FInputKeyState State;
    State.Apply(FInputDeviceEvent::Pressed(EKeys::S));
    EXPECT_EQ(State.GetValue(EKeys::S).Get<float>(), 1.0f);
    State.Apply(FInputDeviceEvent::Repeat(EKeys::S));
    // The press has to be behind a finished frame before the release below. Pressed and released
    // within one frame, the key would count as a tap and still read 1 at that point.
    State.EndFrame();
    EXPECT_EQ(State.GetValue(EKeys::S).Get<float>(), 1.0f);
    State.Apply(FInputDeviceEvent::Released(EKeys::S));
    EXPECT_EQ(State.GetValue(EKeys::S).Get<float>(), 0.0f);
    EXPECT_EQ(State.GetValue(EKeys::W).Get<float>(), 0.0f);
}

// Sequences of frames, each a batch of events for one digital key and the value the frame then reads:
// a press between two frames is seen by one frame even when the key is already up again. Events: d
// down, u up, r the keyboard's repeat.
TEST(InputKeyStateTest, EveryPressBetweenFramesIsSeenByAFrameInOrder)
{
    // The rule behind the numbers is that a new press must show as a change from 0 to 1. With taps
    // on two frames in a row, the first frame reads 1, the second reads 0 to separate the presses,
    // and the third reads 1 for the second tap. Only one press waits this way: a third tap in the
    // third frame falls together with the delayed one, and the fourth frame reads 0.
    const struct
    {
        const char* Name;
        std::vector<std::pair<std::string, float>> Frames;
    } Cases[] = {
        {"tap", {{"du", 1.0f}, {"", 0.0f}, {"", 0.0f}}},
        {"down-up-down ends held", {{"dud", 1.0f}, {"", 1.0f}, {"u", 0.0f}}},
        {"up-down of a held key stays held", {{"d", 1.0f}, {"ud", 1.0f}, {"", 1.0f}, {"u", 0.0f}}},
        {"up-down-up of a held key: one more frame held", {{"d", 1.0f}, {"udu", 1.0f}, {"", 0.0f}}},
        {"taps on two frames in a row are both seen", {{"du", 1.0f}, {"du", 0.0f}, {"", 1.0f}, {"", 0.0f}}},
        {"taps on three frames in a row: the third joins the second",
         {{"du", 1.0f}, {"du", 0.0f}, {"du", 1.0f}, {"", 0.0f}, {"", 0.0f}}},
        {"a tap, then held from the next frame", {{"du", 1.0f}, {"d", 0.0f}, {"", 1.0f}, {"u", 0.0f}}},
        {"a tap, a frame, a tap", {{"du", 1.0f}, {"", 0.0f}, {"du", 1.0f}, {"", 0.0f}}},
        {"two taps in one frame are one", {{"dudu", 1.0f}, {"", 0.0f}, {"", 0.0f}}},
        {"held with repeats, released", {{"d", 1.0f}, {"r", 1.0f}, {"rr", 1.0f}, {"u", 0.0f}, {"", 0.0f}}},
        {"released, then a tap", {{"d", 1.0f}, {"u", 0.0f}, {"du", 1.0f}, {"", 0.0f}}},
    };
    // One key each from keyboard, mouse and gamepad, as the rule for presses must not depend on
    // the device.
    const FKey Keys[] = {EKeys::Tab, EKeys::LeftMouseButton, EKeys::Gamepad_FaceButton_Bottom};
    for (const FKey& Key : Keys)
    {
        for (const auto& Case : Cases)
        {
            // A fresh state for each case, so that a tap still waiting at the end of one sequence
            // can't leak into the next.
            FInputKeyState State;
            int FrameIndex = 0;
            for (const auto& [Steps, Seen] : Case.Frames)
            {
                for (const char Step : Steps)
                {
                    // Any letter other than d and r counts as a release, so a mistyped step in the
                    // table would go unnoticed here.
                    State.Apply(Step == 'd'   ? FInputDeviceEvent::Pressed(Key)
                                : Step == 'r' ? FInputDeviceEvent::Repeat(Key)
                                              : FInputDeviceEvent::Released(Key));
                }
                // Read more than once, as the evaluation of several mappings of one key does.
                EXPECT_EQ(State.GetAxis(Key), Seen) << *Key.ToString() << ": " << Case.Name << ", frame " << FrameIndex;
                // Both ways of reading must agree, and neither may use up the press; only EndFrame
                // below moves the sequence on.
                EXPECT_EQ(State.GetValue(Key).Get<float>(), Seen);
                State.EndFrame();
                ++FrameIndex;
            }
        }
    }
}

TEST(InputKeyStateTest, ATapLeavesOtherKeysAndAxesAlone)
{
    FInputKeyState State;
    State.Apply(FInputDeviceEvent::Pressed(EKeys::A));
    // The stick goes to 0.5 and back to 0 in the same frame in which X is tapped. The tap must
    // survive until it is read, while the axis movement must not be kept in the same way.
    State.Apply(FInputDeviceEvent::Axis(EKeys::Gamepad_LeftX, 0.5f));
    State.Apply(FInputDeviceEvent::Pressed(EKeys::X));
    State.Apply(FInputDeviceEvent::Released(EKeys::X));
    State.Apply(FInputDeviceEvent::Axis(EKeys::Gamepad_LeftX, 0.0f));
    EXPECT_EQ(State.GetAxis(EKeys::X), 1.0f);
    EXPECT_EQ(State.GetAxis(EKeys::A), 1.0f);
    EXPECT_EQ(State.GetAxis(EKeys::Gamepad_LeftX), 0.0f) << "an axis is its last position, not its peak";
    State.EndFrame();
    EXPECT_EQ(State.GetAxis(EKeys::X), 0.0f);
    EXPECT_EQ(State.GetAxis(EKeys::A), 1.0f);
}

TEST(InputKeyStateTest, ReleasingADeviceDropsItsUnseenTaps)
{
    FInputKeyState State;
    for (const FKey& Key : {EKeys::Tab, EKeys::Gamepad_FaceButton_Bottom})
    {
        State.Apply(FInputDeviceEvent::Pressed(Key));
        State.Apply(FInputDeviceEvent::Released(Key));
    }
    // Both taps are still unseen here. Tab loses its tap at once, without an EndFrame, while the
    // gamepad button keeps reading 1 until its own device is released.
    State.ReleaseKeyboard();
    EXPECT_EQ(State.GetAxis(EKeys::Tab), 0.0f);
    EXPECT_EQ(State.GetAxis(EKeys::Gamepad_FaceButton_Bottom), 1.0f);
    State.ReleaseGamepad();
    EXPECT_EQ(State.GetAxis(EKeys::Gamepad_FaceButton_Bottom), 0.0f);

    // A tap seen by one frame, a new tap, then the device released: nothing is left for later frames.
    State.Apply(FInputDeviceEvent::Pressed(EKeys::Tab));
    State.Apply(FInputDeviceEvent::Released(EKeys::Tab));
    State.EndFrame();
    State.Apply(FInputDeviceEvent::Pressed(EKeys::Tab));
    State.Apply(FInputDeviceEvent::Released(EKeys::Tab));
    State.ReleaseKeyboard();
    // One read would not be enough: a second tap normally reads 0 first and shows up a frame
    // later, so a leftover press would only appear in the second pass.
    for (int Frame = 0; Frame < 3; ++Frame)
    {
        EXPECT_EQ(State.GetAxis(EKeys::Tab), 0.0f) << "frame " << Frame;
        State.EndFrame();
    }
}

TEST(InputKeyStateTest, AxesHoldTheirPositionAndDeltasLastOneFrame)
{
    FInputKeyState State;
    State.Apply(FInputDeviceEvent::Axis(EKeys::Gamepad_RightX, 0.5f));
    State.Apply(FInputDeviceEvent::Axis(EKeys::Gamepad_RightY, -0.25f));
    State.Apply(FInputDeviceEvent::Delta(EKeys::MouseX, 3.0f));
    State.Apply(FInputDeviceEvent::Delta(EKeys::MouseX, 4.0f));
    State.Apply(FInputDeviceEvent::Delta(EKeys::MouseY, -2.0f));
    State.Apply(FInputDeviceEvent::Delta(EKeys::MouseWheelAxis, 1.0f));
    State.Apply(FInputDeviceEvent::Delta(EKeys::MouseWheelAxis, 1.0f));

    // No event named the paired key itself; its value is put together from the separate X and Y
    // events. The mouse pair is built likewise, from 3 + 4 = 7 in X and -2 in Y.
    const FInputActionValue Stick = State.GetValue(EKeys::Gamepad_Right2D);
    EXPECT_EQ(Stick.GetValueType(), EInputActionValueType::Axis2D);
    EXPECT_EQ(Stick.Get<FVector2D>(), FVector2D(0.5, -0.25));
    EXPECT_EQ(State.GetValue(EKeys::Mouse2D).Get<FVector2D>(), FVector2D(7.0, -2.0));
    EXPECT_EQ(State.GetValue(EKeys::MouseWheelAxis).Get<float>(), 2.0f);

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
    // An infinite amount adds nothing and leaves the earlier movement in place: 2 + 0 = 2. Added
    // as it is, it would make the whole frame's sum infinite.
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

    State.ReleaseKeyboard();
    EXPECT_FALSE(State.IsActuated(EKeys::A));
    EXPECT_TRUE(State.IsActuated(EKeys::Gamepad_FaceButton_Bottom));
    EXPECT_TRUE(State.IsActuated(EKeys::LeftMouseButton));

    // A is pressed again because the keyboard release cleared it; only a held key can show that
    // releasing the gamepad leaves the keyboard alone.
    State.Apply(FInputDeviceEvent::Pressed(EKeys::A));
    State.ReleaseGamepad();
    EXPECT_TRUE(State.IsActuated(EKeys::A));
    EXPECT_FALSE(State.IsActuated(EKeys::Gamepad_FaceButton_Bottom));
    EXPECT_FALSE(State.IsActuated(EKeys::Gamepad_LeftX));
}
} // namespace
