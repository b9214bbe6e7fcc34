/*
 * Registers the input action class with the engine's object system.
 */
#include "InputAction.h"

IMPLEMENT_OBJECT_CLASS(UInputAction, TEXT("Input"), CLASS_None, EClassPlaceable::NotPlaceable)
