/*
 * Gives a player start a plain scene component as root, which holds its transform.
 */
#include "GameFramework/PlayerStart.h"

#include "Components/SceneComponent.h"

IMPLEMENT_OBJECT_CLASS(APlayerStart, TEXT("Engine"), CLASS_None, EClassPlaceable::Placeable)

APlayerStart::APlayerStart()
{
    RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("SceneComponent"));
}
