/*
 * Registers the two test classes and sets their defaults, so a world started with this game mode
 * gets the camera pawn without further setup.
 */
#include "SailWorldTestClasses.h"

#include "Camera/CameraComponent.h"
#include "GameFramework/HUD.h"
#include "SailGameState.h"

IMPLEMENT_OBJECT_CLASS(ASailWorldTestGameMode, TEXT("Game"), CLASS_None, EClassPlaceable::Inherit)
IMPLEMENT_OBJECT_CLASS(ASailWorldTestCameraPawn, TEXT("Game"), CLASS_None, EClassPlaceable::Placeable)

ASailWorldTestGameMode::ASailWorldTestGameMode()
{
    DefaultPawnClass = ASailWorldTestCameraPawn::StaticClass();
    GameStateClass = ASailGameState::StaticClass();
    HUDClass = nullptr;
}

ASailWorldTestCameraPawn::ASailWorldTestCameraPawn()
{
    // Being the root, the camera moves with the pawn, without an offset.
    RootComponent = CreateDefaultSubobject<UCameraComponent>(TEXT("Camera"));
}
