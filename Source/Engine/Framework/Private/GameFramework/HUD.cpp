/*
 * Draws a player's HUD and finds that player's pawn; Canvas is set only while PostRender runs
 * DrawHUD, so drawing code must not use it elsewhere.
 */
#include "GameFramework/HUD.h"

#include "Engine/Canvas.h"
#include "GameFramework/PlayerController.h"

IMPLEMENT_OBJECT_CLASS(AHUD, TEXT("Game"), CLASS_Config | CLASS_Transient, EClassPlaceable::NotPlaceable)

AHUD::AHUD() = default;

AHUD::AHUD(const FObjectInitializer& ObjectInitializer) : AActor(ObjectInitializer) {}

void AHUD::PostRender(UCanvas* FrameCanvas)
{
    Canvas = FrameCanvas;
    DrawHUD();
    Canvas = nullptr;
}

APawn* AHUD::GetOwningPawn() const
{
    return PlayerOwner ? PlayerOwner->GetPawn() : nullptr;
}
