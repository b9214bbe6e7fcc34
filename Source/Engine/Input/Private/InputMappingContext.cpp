/*
 * Registers the mapping context class and adds key mappings to it.
 */
#include "InputMappingContext.h"

IMPLEMENT_OBJECT_CLASS(UInputMappingContext, TEXT("Input"), CLASS_None, EClassPlaceable::NotPlaceable)

FEnhancedActionKeyMapping& UInputMappingContext::MapKey(const UInputAction* Action, FKey ToKey)
{
    FEnhancedActionKeyMapping Mapping;
    Mapping.Action = Action;
    Mapping.Key = ToKey;
    Mappings.Add(std::move(Mapping));
    // The reference lets callers add modifiers, but a later MapKey may move the array.
    return Mappings.Last();
}
