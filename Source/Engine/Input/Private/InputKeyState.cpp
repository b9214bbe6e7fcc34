/*
 * Keeps the latest value of each key from device events and answers what the current frame should
 * see of it. A tap that starts and ends between two reads still shows as down for one frame and up
 * for the next, which works only if EndFrame runs once per frame, after the reads.
 */
#include "InputKeyState.h"

#include <cmath>

namespace
{
float Finite(float Value)
{
    return std::isfinite(Value) ? Value : 0.0f;
}
} // namespace

void FInputKeyState::Apply(const FInputDeviceEvent& Event)
{
    if (Event.Type == EInputDeviceEventType::Text || !Event.Key.IsValid() || Event.Key.IsAxis2D())
    {
        return;
    }
    FEntry& Entry = Entries[Event.Key.GetFName().GetComparisonIndex()];
    Entry.Key = Event.Key;
    switch (Event.Type)
    {
    case EInputDeviceEventType::Pressed:
        Entry.Value = 1.0f;
        Entry.bPressUnseen = true;
        break;
    case EInputDeviceEventType::Repeat:
        // A held key repeating is not a new press.
        Entry.Value = 1.0f;
        break;
    case EInputDeviceEventType::Released:
        Entry.Value = 0.0f;
        break;
    case EInputDeviceEventType::Axis:
        Entry.Value = Finite(Event.Value);
        break;
    case EInputDeviceEventType::Delta:
        // Deltas add up within a frame: 3 and -1 read as 2. The outer check catches a sum that
        // overflows to infinity.
        Entry.Value = Finite(Entry.Value + Finite(Event.Value));
        break;
    case EInputDeviceEventType::Text:
        break;
    }
}

float FInputKeyState::SeenValue(const FEntry& Entry)
{
    // The owed release goes first, so a second quick tap shows as a new press instead of merging
    // with the first.
    if (Entry.bReleaseUnseen)
    {
        return 0.0f;
    }
    return Entry.bPressUnseen ? 1.0f : Entry.Value;
}

float FInputKeyState::GetAxis(const FKey& Key) const
{
    const auto Found = Entries.find(Key.GetFName().GetComparisonIndex());
    return Found == Entries.end() ? 0.0f : SeenValue(Found->second);
}

FInputActionValue FInputKeyState::GetValue(const FKey& Key) const
{
    if (Key.IsAxis2D())
    {
        return FInputActionValue(FVector2D(GetAxis(Key.GetAxisX()), GetAxis(Key.GetAxisY())));
    }
    return FInputActionValue(GetAxis(Key));
}

// Drops unseen presses too, so the selected keys read 0 at once, unlike after a Released event.
template <typename Predicate> void FInputKeyState::ReleaseKeys(Predicate&& bSelect)
{
    for (auto& [Index, Entry] : Entries)
    {
        if (bSelect(Entry.Key))
        {
            Entry.Value = 0.0f;
            Entry.bPressUnseen = false;
            Entry.bReleaseUnseen = false;
        }
    }
}

void FInputKeyState::ReleaseKeyboard()
{
    ReleaseKeys([](const FKey& Key) { return Key.IsKeyboardKey(); });
}

void FInputKeyState::ReleaseGamepad()
{
    ReleaseKeys([](const FKey& Key) { return Key.IsGamepadKey(); });
}

void FInputKeyState::EndFrame()
{
    for (auto& [Index, Entry] : Entries)
    {
        if (Entry.Key.IsDelta())
        {
            Entry.Value = 0.0f;
        }
        if (Entry.bReleaseUnseen)
        {
            // Seen up now; a press that came meanwhile is seen by the next frame.
            Entry.bReleaseUnseen = false;
        }
        else if (Entry.bPressUnseen)
        {
            Entry.bPressUnseen = false;
            // Pressed and released within the frame: Value is already 0 though 1 was shown, so the
            // next frame owes an up. A key still held has 1 and owes nothing.
            Entry.bReleaseUnseen = Entry.Value == 0.0f;
        }
    }
}
