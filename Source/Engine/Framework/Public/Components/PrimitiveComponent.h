#pragma once

// UPrimitiveComponent: a scene component that draws something. Registered primitives are listed by
// their world (UWorld::GetRegisteredPrimitives) for the renderer, which draws the visible ones with
// their materials at their world transforms. Collision is not simulated: the profile name is kept.

#include "Components/SceneComponent.h"
#include "CoreMinimal.h"

class UMaterialInterface;

class UPrimitiveComponent : public USceneComponent
{
    DECLARE_OBJECT_CLASS(UPrimitiveComponent, USceneComponent)
public:
    UPrimitiveComponent();
    ~UPrimitiveComponent() override;

    void SetCollisionProfileName(FName InCollisionProfileName, bool bUpdateOverlaps = true);
    FName GetCollisionProfileName() const { return CollisionProfileName; }

    bool CastShadow = true;
    void SetCastShadow(bool bNewCastShadow) { CastShadow = bNewCastShadow; }

    // Materials by slot; a slot without one draws with the mesh's own or the default material.
    virtual void SetMaterial(int32 ElementIndex, UMaterialInterface* Material);
    virtual UMaterialInterface* GetMaterial(int32 ElementIndex) const;
    virtual int32 GetNumMaterials() const { return OverrideMaterials.Num(); }
    // The material the renderer uses for a slot: GetMaterial, else the engine's default material.
    UMaterialInterface* GetMaterialOrDefault(int32 ElementIndex) const;

    // Local-space bounds of what the component draws (cm); invalid when it draws nothing.
    virtual FBox GetLocalBounds() const { return FBox(ForceInit); }

    // Changes whenever the drawn geometry changes, so the renderer knows when to upload it again.
    uint32 GetRenderRevision() const { return RenderRevision; }

protected:
    void OnRegister() override;
    void OnUnregister() override;
    void MarkRenderStateDirty() { ++RenderRevision; }

    TArray<UMaterialInterface*> OverrideMaterials;

private:
    FName CollisionProfileName;
    uint32 RenderRevision = 1;
};
