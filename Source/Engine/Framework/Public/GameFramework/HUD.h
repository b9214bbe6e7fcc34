#pragma once

// AHUD: draws over the view once per rendered frame, after every tick and the scene (and after any
// screenshot capture, so pictures hold no HUD). The frame loop calls PostRender with the frame's
// canvas, which calls DrawHUD; without a renderer (-NullRHI) it calls neither (Engine/GameLoop.h).

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

class APawn;
class APlayerController;
class UCanvas;

class AHUD : public AActor
{
    DECLARE_OBJECT_CLASS(AHUD, AActor)
public:
    AHUD();
    explicit AHUD(const FObjectInitializer& ObjectInitializer);

    APlayerController* PlayerOwner = nullptr;
    // The canvas of the frame being drawn; null outside PostRender.
    UCanvas* Canvas = nullptr;

    virtual void DrawHUD() {}
    void PostRender(UCanvas* FrameCanvas);

    APawn* GetOwningPawn() const;
};
