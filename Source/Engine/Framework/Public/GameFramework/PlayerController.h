#pragma once

// APlayerController: the controller of a local player, with its camera manager and HUD. On possession
// it makes an input component of the configured class (Config/DefaultInput.ini,
// [/Script/Engine.InputSettings] DefaultInputComponentClass) held by the pawn and hands it to the
// pawn's BindPlayerInput.

#include "CoreMinimal.h"
#include "GameFramework/Controller.h"

class AHUD;
class APlayerCameraManager;
class ULocalPlayer;
class UInputComponent;

class APlayerController : public AController
{
    DECLARE_OBJECT_CLASS(APlayerController, AController)
public:
    APlayerController();

    ULocalPlayer* Player = nullptr;
    AHUD* MyHUD = nullptr;
    APlayerCameraManager* PlayerCameraManager = nullptr;
    TSubclassOf<APlayerCameraManager> PlayerCameraManagerClass;

    ULocalPlayer* GetLocalPlayer() const { return Player; }
    bool IsLocalController() const override { return Player != nullptr; }

    // The class of the input components handed to pawns (UInputComponent when the configured class is
    // missing, with a warning); set by the game's start-up from the configuration.
    static void SetDefaultInputComponentClass(UClass* InClass) { DefaultInputComponentClass() = InClass; }
    static UClass* GetDefaultInputComponentClass();

protected:
    void OnPossess(APawn* InPawn) override;

private:
    static UClass*& DefaultInputComponentClass();
};
