#pragma once

// Modifiers change a key's value on its way to an action; a mapping applies its list in order.

#include "CoreMinimal.h"
#include "InputActionValue.h"
#include "UObject/Object.h"

enum class EDeadZoneType : uint8
{
    // Each axis on its own.
    Axial,
    // The length of the whole value, direction kept (for a single axis the same as Axial).
    Radial,
};

class UInputModifier : public UObject
{
    DECLARE_OBJECT_CLASS(UInputModifier, UObject)
public:
    UInputModifier() = default;

    // DeltaTime: seconds of the frame being evaluated.
    virtual FInputActionValue ModifyRaw(const FInputActionValue& CurrentValue, float DeltaTime) = 0;
};

// Values whose size is below LowerThreshold become zero; sizes from LowerThreshold to UpperThreshold
// are rescaled to 0..1; larger sizes give 1.
class UInputModifierDeadZone : public UInputModifier
{
    DECLARE_OBJECT_CLASS(UInputModifierDeadZone, UInputModifier)
public:
    UInputModifierDeadZone() = default;

    float LowerThreshold = 0.2f;
    float UpperThreshold = 1.0f;
    EDeadZoneType Type = EDeadZoneType::Radial;

    FInputActionValue ModifyRaw(const FInputActionValue& CurrentValue, float DeltaTime) override;
};

// Negates the chosen components (all three by default).
class UInputModifierNegate : public UInputModifier
{
    DECLARE_OBJECT_CLASS(UInputModifierNegate, UInputModifier)
public:
    UInputModifierNegate() = default;

    bool bX = true;
    bool bY = true;
    bool bZ = true;

    FInputActionValue ModifyRaw(const FInputActionValue& CurrentValue, float DeltaTime) override;
};
