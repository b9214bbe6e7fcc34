/*
 * Gives the input classes their class definitions and the working methods of mapping contexts and
 * modifiers. MapKey appends one action and key pair, while both ModifyRaw overrides pass their
 * settings to InputValueRules and ignore the frame time, so a result depends on nothing from
 * earlier frames.
 */
#include "InputAction.h"
#include "InputMappingContext.h"
#include "InputModifiers.h"
#include "InputValueRules.h"

IMPLEMENT_OBJECT_CLASS(UInputAction, TEXT("Input"), CLASS_None, EClassPlaceable::NotPlaceable)
IMPLEMENT_OBJECT_CLASS(UInputMappingContext, TEXT("Input"), CLASS_None, EClassPlaceable::NotPlaceable)
IMPLEMENT_OBJECT_CLASS(UInputModifier, TEXT("Input"), CLASS_Abstract, EClassPlaceable::NotPlaceable)
IMPLEMENT_OBJECT_CLASS(UInputModifierDeadZone, TEXT("Input"), CLASS_None, EClassPlaceable::NotPlaceable)
IMPLEMENT_OBJECT_CLASS(UInputModifierNegate, TEXT("Input"), CLASS_None, EClassPlaceable::NotPlaceable)

FEnhancedActionKeyMapping& UInputMappingContext::MapKey(const UInputAction* Action, FKey ToKey)
{
    FEnhancedActionKeyMapping Mapping;
    Mapping.Action = Action;
    Mapping.Key = ToKey;
    // Appends without looking for an equal pair, so mapping the same key twice gives two mappings.
    Mappings.Add(std::move(Mapping));
    // Mapping has been moved from, so the stored element is returned; a later MapKey may
    // reallocate the array and invalidate this reference.
    return Mappings.Last();
}

FInputActionValue UInputModifierDeadZone::ModifyRaw(const FInputActionValue& CurrentValue, float /*DeltaTime*/)
{
    return InputValueRules::ApplyDeadZone(CurrentValue, LowerThreshold, UpperThreshold, Type);
}

FInputActionValue UInputModifierNegate::ModifyRaw(const FInputActionValue& CurrentValue, float /*DeltaTime*/)
{
    return InputValueRules::ApplyNegate(CurrentValue, bX, bY, bZ);
}
