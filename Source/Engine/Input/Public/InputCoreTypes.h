#pragma once

// FKey: one input of the keyboard, the mouse or a game controller, named as the game names it
// (EKeys::A, EKeys::Gamepad_LeftX, EKeys::Mouse2D).
//
// Values a key carries, and their signs (the same for every device):
//  - digital keys and buttons: 1 while held, 0 otherwise;
//  - gamepad sticks: -1..1 per axis, right and up positive (SDL reports down positive; it is turned);
//  - gamepad triggers: 0..1;
//  - MouseX, MouseY: the mouse movement of the current frame in mouse counts (pixels outside relative
//    mode), right and up positive; MouseWheelAxis: wheel notches of the frame, +1 per notch away from
//    the player;
//  - Mouse2D, Gamepad_Left2D, Gamepad_Right2D: two-dimensional keys made of the two axes above
//    (X right, Y up).

#include "CoreMinimal.h"

enum class EKeyValueKind : uint8
{
    Digital,
    Axis1D,
    Axis2D,
};

struct FKey
{
    FKey() = default;
    explicit FKey(FName InName) : KeyName(InName) {}
    explicit FKey(const TCHAR* InName) : KeyName(InName) {}

    FName GetFName() const { return KeyName; }
    FString ToString() const { return KeyName.ToString(); }
    // A key the engine knows (one of EKeys).
    bool IsValid() const;
    EKeyValueKind GetValueKind() const;
    bool IsAxis2D() const { return GetValueKind() == EKeyValueKind::Axis2D; }
    // Keys whose value is movement summed over one frame (mouse axes, wheel); zero again next frame.
    bool IsDelta() const;
    bool IsGamepadKey() const;
    bool IsMouseKey() const;
    // The keyboard's keys (not the mouse, not a game controller).
    bool IsKeyboardKey() const { return IsValid() && !IsGamepadKey() && !IsMouseKey(); }
    // For a two-dimensional key: its X and Y axes; an invalid key otherwise.
    FKey GetAxisX() const;
    FKey GetAxisY() const;

    bool operator==(const FKey& Other) const { return KeyName == Other.KeyName; }

private:
    FName KeyName;
};

inline uint32 GetTypeHash(const FKey& Key)
{
    return GetTypeHash(Key.GetFName());
}

struct EKeys
{
    static const FKey Invalid;

    static const FKey A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z;
    static const FKey Zero, One, Two, Three, Four, Five, Six, Seven, Eight, Nine;
    static const FKey Tab, BackSpace, Enter, Escape, SpaceBar, Delete, Insert;
    static const FKey PageUp, PageDown, Home, End, Left, Right, Up, Down;
    static const FKey LeftBracket, RightBracket, Tilde;
    static const FKey LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt;

    static const FKey LeftMouseButton, RightMouseButton, MiddleMouseButton;
    static const FKey MouseX, MouseY, Mouse2D, MouseWheelAxis;

    static const FKey Gamepad_LeftX, Gamepad_LeftY, Gamepad_Left2D;
    static const FKey Gamepad_RightX, Gamepad_RightY, Gamepad_Right2D;
    static const FKey Gamepad_LeftTriggerAxis, Gamepad_RightTriggerAxis;
    static const FKey Gamepad_LeftThumbstick, Gamepad_RightThumbstick;
    static const FKey Gamepad_FaceButton_Bottom, Gamepad_FaceButton_Right, Gamepad_FaceButton_Left,
        Gamepad_FaceButton_Top;
    static const FKey Gamepad_LeftShoulder, Gamepad_RightShoulder;
    static const FKey Gamepad_DPad_Up, Gamepad_DPad_Down, Gamepad_DPad_Left, Gamepad_DPad_Right;
    static const FKey Gamepad_Special_Left, Gamepad_Special_Right;
};
