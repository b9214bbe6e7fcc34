/*
 * Enters a component into its world's primitives while it is registered and keeps material
 * overrides by element index. The base class calls OnRegister and OnUnregister only while a
 * registered world is set, so neither checks it for null.
 */
#include "Components/PrimitiveComponent.h"

#include "Engine/World.h"
#include "Materials/MaterialInterface.h"

IMPLEMENT_OBJECT_CLASS(UPrimitiveComponent, TEXT("Engine"), CLASS_None, EClassPlaceable::NotPlaceable)

UPrimitiveComponent::UPrimitiveComponent() = default;

UPrimitiveComponent::~UPrimitiveComponent()
{
    // Here, while OnUnregister still dispatches to this class.
    UnregisterComponent();
}

void UPrimitiveComponent::SetCollisionProfileName(FName InCollisionProfileName, bool /*bUpdateOverlaps*/)
{
    CollisionProfileName = InCollisionProfileName;
}

void UPrimitiveComponent::SetMaterial(int32 ElementIndex, UMaterialInterface* Material)
{
    if (ElementIndex < 0)
    {
        return;
    }
    // Grows the array just far enough: setting element 3 on an empty array makes four entries.
    if (OverrideMaterials.Num() <= ElementIndex)
    {
        OverrideMaterials.SetNum(ElementIndex + 1);
    }
    OverrideMaterials[ElementIndex] = Material;
    MarkRenderStateDirty();
}

UMaterialInterface* UPrimitiveComponent::GetMaterial(int32 ElementIndex) const
{
    return OverrideMaterials.IsValidIndex(ElementIndex) ? OverrideMaterials[ElementIndex] : nullptr;
}

UMaterialInterface* UPrimitiveComponent::GetMaterialOrDefault(int32 ElementIndex) const
{
    UMaterialInterface* Material = GetMaterial(ElementIndex);
    // An element beyond the array and one whose override is null both end up with the default
    // material.
    return Material ? Material : UMaterial::GetDefaultMaterial();
}

void UPrimitiveComponent::OnRegister()
{
    GetRegisteredWorld()->RegisterPrimitive(this);
}

void UPrimitiveComponent::OnUnregister()
{
    GetRegisteredWorld()->UnregisterPrimitive(this);
}
