#pragma once

// The sea surface: the ring mesh of the sea drawn with a dynamic instance of the sea material, whose
// "Waves" texture carries the world sea's 64 wave components with their phases at the actor's origin
// and the world clock's display time. It follows the camera on the 16 m grid at z = 0 and, while
// sail.ShowWaveProbes is not 0, draws probe bars at the physics sea height around the player's boat.
// It does nothing each tick in a world whose game state is not an ASailGameState.

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "SailWavePacking.h"

class ASailGameState;
class UMaterialInstanceDynamic;
class UMaterialInterface;
class UProceduralMeshComponent;
class UTexture2D;

class ASailSeaSurface : public AActor
{
    DECLARE_OBJECT_CLASS(ASailSeaSurface, AActor)
public:
    explicit ASailSeaSurface(const FObjectInitializer& ObjectInitializer);

    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;

    UProceduralMeshComponent* GetSurface() const { return Surface; }
    // Queues the upload of Texels to the wave texture (when it has a render resource and 64 texels): a
    // fresh 1 KB copy and region record, freed by ReleaseWaveUpload once the engine has used them.
    void UploadWaveTexture();

    // The sea material; set on the placed actor.
    UMaterialInterface* SeaMaterial = nullptr;

private:
    // Moves the actor to the 16 m grid point nearest the player's camera, at z = 0.
    void FollowCamera();

    UProceduralMeshComponent* Surface = nullptr;
    UMaterialInstanceDynamic* SeaMaterialInstance = nullptr;
    UTexture2D* WaveTexture = nullptr;
    // The packed components of the last tick, row 0 first (64 once packed).
    TArray<FSailWaveTexel> Texels;
    bool bTickPrerequisiteSet = false;
};

// The probe bars of one frame: 11 x 11 red bars 3 m apart around the first player's pawn, from 0.25 m
// below to 0.25 m above the physics sea height at the display time.
void DrawWaveProbes(const AActor& Actor, const ASailGameState& GameState);
