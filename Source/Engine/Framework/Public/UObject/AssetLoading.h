#pragma once

// Assets by path, in the manner "/Game/Materials/M_Boat.M_Boat":
//   /Game/<dir>/<Name>.<Name>    the asset file Content/<dir>/<Name>.<extension>: a material file
//                                (".material", see Content/Materials/README.md)
//   /Engine/BasicShapes/Cylinder.Cylinder, /Engine/BasicShapes/Cone.Cone    meshes built in code
//   /Engine/EngineMaterials/DefaultMaterial                                  the default material
// The object part after the dot may be left out. An asset is read once and kept in the asset cache. A
// path that names nothing (or an asset of another class) gives null and a warning in the log.
//
// Lifetime: emptying the cache (at the end of every game loop) destroys the assets nothing holds. An
// asset held with HoldAsset (as every ConstructorHelpers::FObjectFinder does with what it found) stays,
// and stays cached under its path, until the last holder releases it and the cache is emptied again,
// or until the program ends: a finder made once per program therefore never hands out a freed asset,
// however many game loops or worlds the program runs.

#include "CoreMinimal.h"
#include "UObject/Object.h"

UObject* StaticLoadObject(UClass* Class, const FString& Path);

template <typename T> T* LoadObject(UObject* /*Outer*/, const TCHAR* Path)
{
    return static_cast<T*>(StaticLoadObject(T::StaticClass(), FString(Path)));
}

// Destroys every loaded asset that no holder holds (at the end of a game loop, or between tests).
void EmptyAssetCache();

// Keeps a loaded asset (from StaticLoadObject) alive through EmptyAssetCache; each hold is released
// once. Null is ignored.
void HoldAsset(UObject* Asset);
void ReleaseAsset(UObject* Asset);
