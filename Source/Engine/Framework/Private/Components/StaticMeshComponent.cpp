/*
 * Ties a mesh to the primitive component: it supplies the local bounds and a fallback material,
 * while override materials take precedence.
 */
#include "Components/StaticMeshComponent.h"

#include "Engine/StaticMesh.h"

IMPLEMENT_OBJECT_CLASS(UStaticMeshComponent, TEXT("Engine"), CLASS_None, EClassPlaceable::NotPlaceable)

bool UStaticMeshComponent::SetStaticMesh(UStaticMesh* NewMesh)
{
    // Setting the same mesh again leaves the render state alone and reports no change.
    if (NewMesh == StaticMesh)
    {
        return false;
    }
    StaticMesh = NewMesh;
    MarkRenderStateDirty();
    return true;
}

UMaterialInterface* UStaticMeshComponent::GetMaterial(int32 ElementIndex) const
{
    if (UMaterialInterface* Override = UPrimitiveComponent::GetMaterial(ElementIndex))
    {
        return Override;
    }
    // The mesh has one material of its own, which stands in for slot 0 alone.
    return StaticMesh && ElementIndex == 0 ? StaticMesh->Material : nullptr;
}

int32 UStaticMeshComponent::GetNumMaterials() const
{
    // Without overrides there is still slot 0 for the mesh's own material.
    return FMath::Max(1, OverrideMaterials.Num());
}

FBox UStaticMeshComponent::GetLocalBounds() const
{
    return StaticMesh ? StaticMesh->GetBoundingBox() : FBox(ForceInit);
}
