/*
 * Remembers the current value of each key from device events. Apply writes single keys, GetValue
 * reads them and joins pairs, and EndFrame must run once a frame after the values have been used.
 */
#include "InputKeyState.h"

#include <cmath>

namespace
{
// Turns NaN and infinity into zero; in a running sum they would otherwise stick.
float Finite(float Value)
{
    return std::isfinite(Value) ? Value : 0.0f;
}
} // namespace

void FInputKeyState::Apply(const FInputDeviceEvent& Event)
{
    // Two-dimensional keys are never stored, because GetValue builds them from their two axes.
    if (Event.Type == EInputDeviceEventType::Text || !Event.Key.IsValid() || Event.Key.IsAxis2D())
    {
        return;
    }
    FEntry& Entry = Entries[Event.Key.GetFName().GetComparisonIndex()];
    Entry.Key = Event.Key;
    switch (Event.Type)
    {
    case EInputDeviceEventType::Pressed:
    case EInputDeviceEventType::Repeat:
        Entry.Value = 1.0f;
        break;
    case EInputDeviceEventType::Released:
        Entry.Value = 0.0f;
        break;
    case EInputDeviceEventType::Axis:
        Entry.Value = Finite(Event.Value);
        break;
    case EInputDeviceEventType::Delta:
        // Movement adds up within a frame: 3 and then -1 give 2. The outer check catches a sum
        // that overflows.
        Entry.Value = Finite(Entry.Value + Finite(Event.Value));
        break;
    case EInputDeviceEventType::Text:
        break;
    }
}

float FInputKeyState::GetAxis(const FKey& Key) const
{
    const auto Found = Entries.find(Key.GetFName().GetComparisonIndex());
    // A key that has had no event yet reads as zero.
    return Found == Entries.end() ? 0.0f : Found->second.Value;
}

FInputActionValue FInputKeyState::GetValue(const FKey& Key) const
{
    if (Key.IsAxis2D())
    {
        return FInputActionValue(FVector2D(GetAxis(Key.GetAxisX()), GetAxis(Key.GetAxisY())));
    }
    return FInputActionValue(GetAxis(Key));
}

// Entries stay in the map with value zero, so a released key reads like one never touched.
template <typename Predicate> void FInputKeyState::ZeroKeys(Predicate&& bSelect)
{
    for (auto& [Index, Entry] : Entries)
    {
        if (bSelect(Entry.Key))
        {
            Entry.Value = 0.0f;
        }
    }
}

void FInputKeyState::ReleaseKeyboard()
{
    ZeroKeys([](const FKey& Key) { return Key.IsKeyboardKey(); });
}

void FInputKeyState::ReleaseGamepad()
{
    ZeroKeys([](const FKey& Key) { return Key.IsGamepadKey(); });
}

void FInputKeyState::EndFrame()
{
    ZeroKeys([](const FKey& Key) { return Key.IsDelta(); });
}
