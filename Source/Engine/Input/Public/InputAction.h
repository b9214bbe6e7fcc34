#pragma once

// UInputAction: something the player can do, with the type of value it carries and how the values of
// its several mapped keys combine within a frame.

#include "CoreMinimal.h"
#include "InputActionValue.h"
#include "UObject/Object.h"

enum class EInputActionAccumulationBehavior : uint8
{
    // The value of the mapping with the largest magnitude wins (ties: the first mapping evaluated).
    TakeHighestAbsoluteValue,
    // The values of all mappings are summed, so two opposite keys held together cancel: the value is
    // 0, which is not actuated. If the action was actuated the frame before (one key held, then the
    // other pressed), that frame fires Completed; if both go down in the same frame nothing fires
    // (neither Started nor Triggered) until one is let go.
    Cumulative,
};

class UInputAction : public UObject
{
    DECLARE_OBJECT_CLASS(UInputAction, UObject)
public:
    UInputAction() = default;

    EInputActionValueType ValueType = EInputActionValueType::Boolean;
    EInputActionAccumulationBehavior AccumulationBehavior = EInputActionAccumulationBehavior::TakeHighestAbsoluteValue;
};
