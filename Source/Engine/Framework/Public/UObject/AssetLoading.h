#pragma once

// Assets by path, in the manner "/Game/Materials/M_Boat.M_Boat":
//   /Game/<dir>/<Name>.<Name>    the asset file Content/<dir>/<Name>.<extension>: a material file
//                                (".material", see Content/Materials/README.md)
//   /Engine/BasicShapes/Cylinder.Cylinder, /Engine/BasicShapes/Cone.Cone    meshes built in code
//   /Engine/EngineMaterials/DefaultMaterial                                  the default material
// The object part after the dot may be left out. An asset is read once and kept until the asset cache
// is emptied at shutdown. A path that names nothing (or an asset of another class) gives null and a
// warning in the log.

#include "CoreMinimal.h"
#include "UObject/Object.h"

UObject* StaticLoadObject(UClass* Class, const FString& Path);

template <typename T>
T* LoadObject(UObject* /*Outer*/, const TCHAR* Path)
{
    return static_cast<T*>(StaticLoadObject(T::StaticClass(), FString(Path)));
}

// Destroys every loaded asset (at shutdown, or between tests).
void EmptyAssetCache();
