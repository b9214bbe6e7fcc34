#pragma once

// The player's boat: the pawn the game mode spawns for each player. It owns one boat of the simulation
// core through its driver, hands it the player's rudder, mainsheet and mainsail commands, steps it in
// time with the world clock, moves itself to the boat's interpolated pose, redraws boom, sail, rudder
// and tiller every frame, carries the orbit camera and writes the telemetry line.
//
// Units: the core's records are metres and radians in the core frame; components, transforms and the
// camera arm are engine centimetres and degrees.
//
// Its work is spread over units by topic: SailBoatPawn.cpp (construction, begin-play, tick, display,
// reset, the sea and clock accessors, telemetry), SailBoatDrawing.cpp (hull and rig meshes),
// SailCamera.cpp (the orbit camera) and SailBoatInput.cpp (input set-up and handlers).

#include "CoreMinimal.h"
#include "GameFramework/Pawn.h"
#include "InputActionValue.h"
#include "OrvaneDriver.h"
#include "SailControls.h"
#include "SailCore.h"
#include "SailWorldClock.h"

#include <memory>

class AController;
class UCameraComponent;
class UEnhancedInputLocalPlayerSubsystem;
class UInputAction;
class UInputComponent;
class UInputMappingContext;
class UProceduralMeshComponent;
class USceneComponent;
class USpringArmComponent;
class UStaticMeshComponent;
struct FSailCameraOrbit;

class ASailBoatPawn : public APawn
{
    DECLARE_OBJECT_CLASS(ASailBoatPawn, APawn)
public:
    explicit ASailBoatPawn(const FObjectInitializer& ObjectInitializer);
    // Releases the input actions' storage, then the fallback sea (if one was made), then the boat.
    ~ASailBoatPawn() override;

    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;
    void NotifyControllerChanged() override;
    void BindPlayerInput(UInputComponent* PlayerInputComponent) override;

    // Moves the actor to the boat's pose at the clock's display time and redraws the moving parts and
    // the camera; DeltaSeconds is the frame's time (0 after a change that is not a frame).
    void UpdateDisplay(double DeltaSeconds);
    // The reset action: back to the start point and heading at the sea's height there, rudder centred.
    void OnReset();
    // With an ASailGameState, copies its sea's settings; without one, pushes the copy into the
    // fallback sea.
    void RefreshSeaSettings();

    UCameraComponent* GetCamera() const { return Camera; }
    USpringArmComponent* GetCameraArm() const { return CameraArm; }
    UProceduralMeshComponent* GetHullMesh() const { return HullMesh; }

    // The sea and clock: the game state's when the world has an ASailGameState, else the pawn's own.
    FSeaHandle& GetSea();
    FSailWorldClock& GetWorldClock();
    // The pawn's own sea, made on first use from SeaSettings.
    FSeaHandle& GetFallbackSea();
    FSeaStats ReadSeaStats();
    FBoatTelemetry ReadTelemetry();

    // Drawing (begin-play): the hull's two sections, then mast, stock, sail and rudder blade.
    void BuildHullMesh();
    void BuildRigMeshes();

    // One telemetry line per simulated second while sail.LogTelemetry is 1.
    void LogTelemetry();

    // The orbit camera: places the arm and the camera, raising the pivot over ground and waves; Dt in
    // seconds (0 after an orbit, zoom or request change).
    void UpdateCamera(double Dt);
    // The player's orbit control, degrees: the yaw offset wrapped, the pitch held to -80..-5.
    void OrbitBy(double DeltaYaw, double DeltaPitch);
    void SetOrbitAngles(double YawOffset, double Pitch);
    // A sail.CameraOrbit request: arm length, yaw offset and pitch within the orbit's limits.
    void ApplyCameraOrbit(const FSailCameraOrbit& Orbit);

    // Input: the actions and the mapping context, built once from the control tables.
    void BuildInput();
    UInputAction* GetInputAction(ESailAction Action) const;
    UInputMappingContext* GetInputMapping();

    // Input handlers.
    void OnSteerKeys(const FInputActionValue& Value);
    void OnSteerStick(const FInputActionValue& Value);
    void OnCentreRudder();
    void OnMainsheet(const FInputActionValue& Value);
    void OnMainsail();
    void OnWindSpeed(const FInputActionValue& Value);
    void OnWindDirection(const FInputActionValue& Value);
    void OnSeaFactor(const FInputActionValue& Value);
    void OnInstruments();
    void OnHelp();
    void OnOrbitMouse(const FInputActionValue& Value);
    void OnOrbitStick(const FInputActionValue& Value);
    void OnZoom(const FInputActionValue& Value);

    // Rudder angle (rad), sheet and mainsail flag; handed to the boat each tick on the authority.
    FBoatControls Controls{0.0, 0.5, true};
    // The pawn's copy of the sea settings (the telemetry line's, and the fallback sea's).
    FSeaSettings SeaSettings{6.0, 0.0, 1, 0.7};
    FOrvaneDriver Driver;

private:
    struct FFallbackSeaDeleter
    {
        void operator()(FSeaHandle* Sea) const;
    };

public:
    std::unique_ptr<FSeaHandle, FFallbackSeaDeleter> FallbackSea;
    // Advanced only in a world without an ASailGameState.
    FSailWorldClock OwnClock;
    // Start position (m), heading, roll and pitch (degrees), from the spawn transform at begin-play.
    FBoatPlacement StartPlacement{};
    // The boat's rig geometry, copied in at begin-play.
    FRigGeometry Rig;
    // Degrees, kept in (-180, 180]; 0 puts the camera astern.
    double CameraYawOffset = 0.0;
    // Degrees, kept in [-80, -5].
    double CameraPitch = 0.0;
    // The settled rise of the arm's pivot, m.
    double CameraRise = 0.0;
    // The last simulated second that had a telemetry line.
    int64 LastTelemetrySecond = -1;

private:
    USceneComponent* BoatRoot = nullptr;
    UProceduralMeshComponent* HullMesh = nullptr;
    UStaticMeshComponent* MastMesh = nullptr;
    UStaticMeshComponent* BoomMesh = nullptr;
    UProceduralMeshComponent* SailMesh = nullptr;
    UProceduralMeshComponent* RudderMesh = nullptr;
    UStaticMeshComponent* StockMesh = nullptr;
    UStaticMeshComponent* TillerMesh = nullptr;
    USpringArmComponent* CameraArm = nullptr;
    UCameraComponent* Camera = nullptr;
    UInputMappingContext* InputMapping = nullptr;
    TArray<UInputAction*> InputActions;
};

// The enhanced input subsystem of a controller's local player; null for no controller, one that is not
// a player controller, or a player without one.
UEnhancedInputLocalPlayerSubsystem* FindEnhancedInputSubsystem(AController* Controller);
