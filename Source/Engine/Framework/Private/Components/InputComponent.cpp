/*
 * Registers the input component's class with the object system.
 */
#include "Components/InputComponent.h"

IMPLEMENT_OBJECT_CLASS(UInputComponent, TEXT("Input"), CLASS_None, EClassPlaceable::NotPlaceable)
