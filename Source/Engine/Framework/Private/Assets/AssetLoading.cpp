/*
 * Loads meshes and materials by asset path and keeps each one under its package path, so a second
 * load of the same path gives the same object. A lookup splits the path, asks the cache, and on a
 * miss builds an engine asset in code or reads a material file, depending on the path's root.
 * Objects stay loaded until the cache is emptied, which deletes those without a hold; the hold
 * counts taken and released here decide which ones survive.
 */
#include "UObject/AssetLoading.h"

#include "Assets/BasicShapes.h"
#include "Assets/MaterialFile.h"
#include "Assets/ShaderUniforms.h"
#include "Assets/TextFile.h"
#include "Engine/StaticMesh.h"
#include "Materials/MaterialInterface.h"
#include "Misc/Paths.h"

DEFINE_LOG_CATEGORY_STATIC(LogAssets, Log, All);

namespace
{
struct FAssetCache
{
    // Loaded assets by package path ("/Game/Materials/M_Boat"), held by the asset package.
    TMap<FString, UObject*> Loaded;
    // How often each held asset is held.
    TMap<UObject*, int32> Holds;
    UPackage* Package = nullptr;

    // Made by the first lookup, so it outlives every finder (a finder is made after its first lookup
    // returns) and is destroyed after them at exit.
    static FAssetCache& Get()
    {
        static FAssetCache Cache;
        return Cache;
    }
    ~FAssetCache()
    {
        // Both maps only point at objects in the package, so they are emptied before the package
        // is deleted.
        Loaded.Empty();
        Holds.Empty();
        delete Package;
        Package = nullptr;
    }

    UObject* Outer()
    {
        if (!Package)
        {
            // Not in the transient package: purging that between tests must not take the assets.
            Package = CreateRootPackage(FName(TEXT("Assets")));
        }
        return Package;
    }

    void EmptyUnheld()
    {
        // The paths are gathered first because removing entries while the loop walks the map would
        // upset the iteration.
        TArray<FString> Dropped;
        for (const auto& [Path, Object] : Loaded)
        {
            if (!Holds.Contains(Object))
            {
                Dropped.Add(Path);
            }
        }
        for (const FString& Path : Dropped)
        {
            // The object is reached through its map entry, so it must be deleted before the entry
            // is removed.
            delete Loaded.FindChecked(Path);
            Loaded.Remove(Path);
        }
        // When held assets remain, the package must stay, since they live in it. Otherwise it
        // goes, and Outer() makes a new one at the next load.
        if (Loaded.IsEmpty())
        {
            delete Package;
            Package = nullptr;
        }
    }
};

// "/Game/Materials/M_Boat.M_Boat" -> "/Game/Materials/M_Boat"; the object part must repeat the name.
bool SplitAssetPath(const FString& Path, FString& OutPackage)
{
    OutPackage = Path;
    int32 Dot = INDEX_NONE;
    int32 Slash = INDEX_NONE;
    Path.FindLastChar('/', Slash);
    // A dot counts only after the last slash, so one in a directory name is kept. In
    // "/Game/Materials/M_Boat.M_Boat" the slash is at 15 and the dot at 22, so the six characters
    // from 16, "M_Boat", are compared with what follows the dot.
    if (Path.FindLastChar('.', Dot) && Dot > Slash)
    {
        OutPackage = Path.Left(Dot);
        if (!Path.Mid(Dot + 1).Equals(Path.Mid(Slash + 1, Dot - Slash - 1)))
        {
            return false;
        }
    }
    return OutPackage.StartsWith(TEXT("/"));
}

// PackagePath must start with "/Game/", as StaticLoadObject checks: Mid(6) cuts off just those six
// characters.
UObject* LoadMaterialFile(const FString& PackagePath, UObject* Outer)
{
    // "/Game/<dir>/<Name>" -> Content/<dir>/<Name>.material; ".." never leaves Content.
    const FString Relative = PackagePath.Mid(6);
    if (Relative.Contains(TEXT("..")) || Relative.Contains(TEXT("\\")))
    {
        return nullptr;
    }
    const FString File = FPaths::ProjectContentDir() + Relative + TEXT(".material");
    TArray<FString> Lines;
    FString Reason;
    if (!ReadTextFileLines(File, Lines, Reason))
    {
        UE_LOG(LogAssets, Warning, TEXT("%s: the material file cannot be read: %s"), *ShowPathForMessage(File),
               *Reason);
        return nullptr;
    }
    UMaterial* Material = NewObject<UMaterial>(Outer, FName(FPaths::GetCleanFilename(Relative)));
    FString Error;
    TArray<FMaterialParameterLine> ParameterLines;
    if (!ParseMaterialLines(Lines, *Material, Error, &ParameterLines))
    {
        UE_LOG(LogAssets, Warning, TEXT("%s: %s"), *File, *Error);
        // The half-filled material never reached the cache, so nothing else would delete it before
        // the package goes.
        delete Material;
        return nullptr;
    }
    // A shader that cannot be read is the renderer's to report when it builds the material.
    TArray<FShaderUniform> Uniforms;
    // Parameters the shader does not declare only cause warnings; the material is still returned.
    if (ReadShaderUniforms(Material->ShaderName, Uniforms))
    {
        for (const FString& Message :
             DescribeUndeclaredParameters(ParameterLines, Material->ShaderName, Uniforms, File))
        {
            UE_LOG(LogAssets, Warning, TEXT("%s"), *Message);
        }
    }
    return Material;
}

// Makes a new object at each call and null for an unknown name, so the caller has to store the
// result to keep one object per path.
UObject* MakeEngineAsset(const FString& PackagePath, UObject* Outer)
{
    if (PackagePath.Equals(TEXT("/Engine/BasicShapes/Cylinder")))
    {
        return BuildCylinderMesh(Outer);
    }
    if (PackagePath.Equals(TEXT("/Engine/BasicShapes/Cone")))
    {
        return BuildConeMesh(Outer);
    }
    if (PackagePath.Equals(TEXT("/Engine/EngineMaterials/DefaultMaterial")))
    {
        UMaterial* Material = NewObject<UMaterial>(Outer, TEXT("DefaultMaterial"));
        Material->ShaderName = TEXT("Default");
        return Material;
    }
    return nullptr;
}
} // namespace

UObject* StaticLoadObject(UClass* Class, const FString& Path)
{
    FString PackagePath;
    if (!SplitAssetPath(Path, PackagePath))
    {
        UE_LOG(LogAssets, Warning, TEXT("Failed to find %s: not an asset path"), *ShowPathForMessage(Path));
        return nullptr;
    }
    FAssetCache& Cache = FAssetCache::Get();
    UObject* Object = nullptr;
    if (UObject** Found = Cache.Loaded.Find(PackagePath))
    {
        Object = *Found;
    }
    else
    {
        // The root is matched with its case: "/game/M_Boat" reaches neither loader and ends as not
        // found.
        if (PackagePath.StartsWith(TEXT("/Engine/"), ESearchCase::CaseSensitive))
        {
            Object = MakeEngineAsset(PackagePath, Cache.Outer());
        }
        else if (PackagePath.StartsWith(TEXT("/Game/"), ESearchCase::CaseSensitive))
        {
            Object = LoadMaterialFile(PackagePath, Cache.Outer());
        }
        // A failure is not stored, so the next load of the same path tries again.
        if (Object)
        {
            Cache.Loaded.Add(PackagePath, Object);
        }
    }
    if (!Object)
    {
        UE_LOG(LogAssets, Warning, TEXT("Failed to find %s"), *ShowPathForMessage(Path));
        return nullptr;
    }
    // The class is checked after the object is stored, so a request for the wrong class leaves it
    // loaded for a later one with the right class. A null Class accepts any object.
    if (Class && !Object->IsA(Class))
    {
        UE_LOG(LogAssets, Warning, TEXT("%s is a %s, not a %s"), *ShowPathForMessage(Path),
               *Object->GetClass()->GetName(), *Class->GetName());
        return nullptr;
    }
    return Object;
}

// A pointer kept across this call stays valid only if its asset was held with HoldAsset.
void EmptyAssetCache()
{
    FAssetCache::Get().EmptyUnheld();
}

void HoldAsset(UObject* Asset)
{
    if (Asset)
    {
        ++FAssetCache::Get().Holds.FindOrAdd(Asset);
    }
}

void ReleaseAsset(UObject* Asset)
{
    if (!Asset)
    {
        return;
    }
    FAssetCache& Cache = FAssetCache::Get();
    // The entry must go at zero because EmptyUnheld asks only whether one exists. Two holds need
    // two releases, and the last one deletes nothing itself: the asset stays until the cache is
    // next emptied. Releasing an asset that is not held does nothing.
    if (int32* Count = Cache.Holds.Find(Asset); Count && --*Count <= 0)
    {
        Cache.Holds.Remove(Asset);
    }
}
