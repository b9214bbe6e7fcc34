#pragma once

// UStaticMesh: an indexed triangle mesh asset (cm, the mesh's own frame). The basic shapes
// "/Engine/BasicShapes/Cylinder.Cylinder" and "/Engine/BasicShapes/Cone.Cone" are built in code.

#include "CoreMinimal.h"
#include "UObject/Object.h"

class UMaterialInterface;

class UStaticMesh : public UObject
{
    DECLARE_OBJECT_CLASS(UStaticMesh, UObject)
public:
    UStaticMesh() = default;

    // One vertex per corner; three indices per triangle, clockwise seen from the front (the front-face
    // rule of the engine's left-handed frame, which procedural mesh sections follow too).
    TArray<FVector> Positions;
    TArray<FVector> Normals;
    TArray<FVector2D> UVs;
    TArray<uint32> Indices;
    // The mesh's own material (null: the default material).
    UMaterialInterface* Material = nullptr;

    // Recomputes the bounding box from the positions.
    void Build();
    FBox GetBoundingBox() const { return BoundingBox; }

private:
    FBox BoundingBox = FBox(ForceInit);
};
