/*
 * Registers the input modifier classes and forwards their work to the shared value rules. Neither
 * modifier here uses the frame time or changes its own settings.
 */
#include "InputModifiers.h"

#include "InputValueRules.h"

// The base class is marked abstract because it only serves the concrete modifiers below.
IMPLEMENT_OBJECT_CLASS(UInputModifier, TEXT("Input"), CLASS_Abstract, EClassPlaceable::NotPlaceable)
IMPLEMENT_OBJECT_CLASS(UInputModifierDeadZone, TEXT("Input"), CLASS_None, EClassPlaceable::NotPlaceable)
IMPLEMENT_OBJECT_CLASS(UInputModifierNegate, TEXT("Input"), CLASS_None, EClassPlaceable::NotPlaceable)

FInputActionValue UInputModifierDeadZone::ModifyRaw(const FInputActionValue& CurrentValue, float /*DeltaTime*/)
{
    return InputValueRules::ApplyDeadZone(CurrentValue, LowerThreshold, UpperThreshold, Type);
}

FInputActionValue UInputModifierNegate::ModifyRaw(const FInputActionValue& CurrentValue, float /*DeltaTime*/)
{
    return InputValueRules::ApplyNegate(CurrentValue, bX, bY, bZ);
}
