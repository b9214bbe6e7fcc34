/*
 * Answers parameter queries from a material's own three maps, one per value type, which makes it
 * the end of the lookup that instances forward to. The default material is looked up by its asset
 * path.
 */
#include "Materials/MaterialInterface.h"

#include "UObject/AssetLoading.h"

#include "MaterialParameters.h"

IMPLEMENT_OBJECT_CLASS(UMaterialInterface, TEXT("Engine"), CLASS_None, EClassPlaceable::NotPlaceable)
IMPLEMENT_OBJECT_CLASS(UMaterial, TEXT("Engine"), CLASS_None, EClassPlaceable::NotPlaceable)

namespace
{
template <typename ValueType> void AddKeys(const TMap<FName, ValueType>& Map, TArray<FName>& OutNames)
{
    for (const auto& Pair : Map)
    {
        // AddUnique lets callers pass arrays that already hold names without getting duplicates.
        // It searches the array for each key, so the cost grows with the names held.
        OutNames.AddUnique(Pair.Key);
    }
}
} // namespace

bool UMaterial::GetScalarParameterValue(FName ParameterName, float& OutValue) const
{
    return FindMaterialParameter(ScalarParameters, ParameterName, OutValue);
}

bool UMaterial::GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const
{
    return FindMaterialParameter(VectorParameters, ParameterName, OutValue);
}

bool UMaterial::GetTextureParameterValue(FName ParameterName, UTexture*& OutValue) const
{
    return FindMaterialParameter(TextureParameters, ParameterName, OutValue);
}

void UMaterial::GetParameterNames(TArray<FName>& OutScalars, TArray<FName>& OutVectors,
                                  TArray<FName>& OutTextures) const
{
    AddKeys(ScalarParameters, OutScalars);
    AddKeys(VectorParameters, OutVectors);
    AddKeys(TextureParameters, OutTextures);
}

UMaterial* UMaterial::GetDefaultMaterial()
{
    // No pointer is kept here; each call goes through LoadObject by path.
    return LoadObject<UMaterial>(nullptr, TEXT("/Engine/EngineMaterials/DefaultMaterial"));
}
