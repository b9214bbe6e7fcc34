#pragma once

// Finders for constructors, meant as function-local statics so each asset is looked up once per
// program:
//   static ConstructorHelpers::FObjectFinder<UMaterialInterface> BoatMaterial(TEXT("/Game/Materials/M_Boat.M_Boat"));
//   if (BoatMaterial.Succeeded()) { Mesh->SetMaterial(0, BoatMaterial.Object); }
// A miss is logged (by the asset lookup) and leaves Object null; construction goes on. A finder holds
// what it found (HoldAsset, UObject/AssetLoading.h) until it is destroyed, so the asset outlives every
// game loop the program runs while the finder can still hand it out.

#include "CoreMinimal.h"
#include "UObject/AssetLoading.h"

namespace ConstructorHelpers
{
template <typename T> struct FObjectFinder
{
    T* Object = nullptr;

    explicit FObjectFinder(const TCHAR* Path)
        : Object(static_cast<T*>(StaticLoadObject(T::StaticClass(), FString(Path))))
    {
        HoldAsset(Object);
    }
    ~FObjectFinder() { ReleaseAsset(Object); }
    FObjectFinder(const FObjectFinder&) = delete;
    FObjectFinder& operator=(const FObjectFinder&) = delete;

    bool Succeeded() const { return Object != nullptr; }
};
} // namespace ConstructorHelpers
