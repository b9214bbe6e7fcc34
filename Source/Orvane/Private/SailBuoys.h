#pragma once

// The course buoys: 27 buoys (21 along the course, 6 round the island), each a cylinder under a cone,
// riding up and down with the waves at the world clock's display time. Built at begin-play from the
// island of the world's ASailGameState (a temporary default sea without one); they move only while the
// world has an ASailGameState.

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

class UMaterialInterface;
class USceneComponent;
class UStaticMesh;
class UStaticMeshComponent;

class ASailBuoys : public AActor
{
    DECLARE_OBJECT_CLASS(ASailBuoys, AActor)
public:
    explicit ASailBuoys(const FObjectInitializer& ObjectInitializer);

    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;

    // Creates, places (From to To, engine cm relative to Root) and registers one buoy part.
    void AddBuoyPart(const FString& Name, UStaticMesh* Mesh, const FVector& From, const FVector& To, double Diameter);

    // Set on the placed actor; every buoy part's material.
    UMaterialInterface* BuoyMaterial = nullptr;

private:
    USceneComponent* Root = nullptr;
    UStaticMesh* CylinderMesh = nullptr;
    UStaticMesh* ConeMesh = nullptr;
    // Two per buoy in buoy order: body, then top.
    TArray<UStaticMeshComponent*> Parts;
    // Buoy positions (x, y), m, core frame.
    TArray<FVector2D> BuoyPositions;
    // Each part's relative location as built (cm), parallel to Parts.
    TArray<FVector> PartBaseLocations;
    bool bFollowsGameState = false;
};
