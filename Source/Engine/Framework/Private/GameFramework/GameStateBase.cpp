/*
 * Registers AGameStateBase as a class that cannot be placed.
 */
#include "GameFramework/GameStateBase.h"

IMPLEMENT_OBJECT_CLASS(AGameStateBase, TEXT("Game"), CLASS_Config, EClassPlaceable::NotPlaceable)
