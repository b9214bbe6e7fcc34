#pragma once

// The island: the simulation core's island and seabed drawn as a coloured ground mesh, with a stone
// beacon on its summit. Built once at begin-play from the sea of the world's ASailGameState (a
// temporary default sea without one: the island does not depend on the sea's settings).

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "SailCore.h"

class UMaterialInterface;
class UProceduralMeshComponent;
class USceneComponent;
class UStaticMesh;
class UStaticMeshComponent;

class ASailIsland : public AActor
{
    DECLARE_OBJECT_CLASS(ASailIsland, AActor)
public:
    explicit ASailIsland(const FObjectInitializer& ObjectInitializer);

    void BeginPlay() override;
    // The ground mesh (5 m grid) and the beacon, from the sea's island.
    void BuildIsland(const FSeaHandle& Sea);

    // Set on the placed actor.
    UMaterialInterface* IslandMaterial = nullptr;
    UMaterialInterface* StoneMaterial = nullptr;

private:
    UProceduralMeshComponent* Ground = nullptr;
    UStaticMeshComponent* BeaconTower = nullptr;
    UStaticMeshComponent* BeaconTop = nullptr;
};

// A new default sub-object of Owner: a movable static mesh component with Mesh and no collision,
// attached to Parent. For constructors.
UStaticMeshComponent* MakeIslandPart(AActor& Owner, USceneComponent* Parent, const TCHAR* Name, UStaticMesh* Mesh);
