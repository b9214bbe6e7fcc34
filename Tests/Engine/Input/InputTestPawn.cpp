/*
 * Registers the test pawn's class and marks it as not placeable.
 */
#include "InputTestPawn.h"

IMPLEMENT_OBJECT_CLASS(AInputTestPawn, TEXT("Game"), CLASS_None, EClassPlaceable::NotPlaceable)
