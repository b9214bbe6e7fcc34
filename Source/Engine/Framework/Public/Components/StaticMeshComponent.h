/*
 * Gives a primitive component a mesh to draw, and overrides the base's material, slot count and
 * bounds queries so that their answers can depend on that mesh.
 */
#pragma once

#include "Components/PrimitiveComponent.h"
#include "CoreMinimal.h"

class UStaticMesh;

class UStaticMeshComponent : public UPrimitiveComponent
{
    DECLARE_OBJECT_CLASS(UStaticMeshComponent, UPrimitiveComponent)
public:
    UStaticMeshComponent() = default;

    // False when the mesh was already set.
    bool SetStaticMesh(UStaticMesh* NewMesh);
    UStaticMesh* GetStaticMesh() const { return StaticMesh; }

    UMaterialInterface* GetMaterial(int32 ElementIndex) const override;
    int32 GetNumMaterials() const override;
    FBox GetLocalBounds() const override;

private:
    // Null until SetStaticMesh is given a mesh, so callers of GetStaticMesh must allow for null.
    UStaticMesh* StaticMesh = nullptr;
};
