#pragma once

// The arithmetic of input values, kept apart from the objects that use it so it is tested on its own.

#include "InputAction.h"
#include "InputActionValue.h"
#include "InputModifiers.h"
#include "InputTriggers.h"

namespace InputValueRules
{
// See UInputModifierDeadZone. Thresholds that are not finite, or an upper one not above the lower one,
// give a plain cut at the lower threshold (no rescaling), so a bad setting never divides by zero.
FInputActionValue ApplyDeadZone(const FInputActionValue& Value, float LowerThreshold, float UpperThreshold,
                                EDeadZoneType Type);
FInputActionValue ApplyNegate(const FInputActionValue& Value, bool bX, bool bY, bool bZ);
// Combines the value of one more mapping into the action's value of the frame.
FInputActionValue Accumulate(EInputActionAccumulationBehavior Behavior, const FInputActionValue& Accumulated,
                             const FInputActionValue& Next);
} // namespace InputValueRules

namespace InputValueRules
{
// The trigger events (ETriggerEvent bits) of a frame in which the action's value is actuated or not;
// bWasActuated carries the previous frame's state and is updated.
uint8 NextTriggerEvents(bool& bWasActuated, bool bActuated);
} // namespace InputValueRules

inline bool HasTriggerEvent(uint8 Mask, ETriggerEvent Event)
{
    return (Mask & static_cast<uint8>(Event)) != 0;
}
