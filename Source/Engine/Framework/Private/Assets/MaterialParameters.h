#pragma once

// A material parameter by name from one of a material's parameter maps.

#include "CoreMinimal.h"

// False (and OutValue untouched) when the map has no parameter of that name.
template <typename ValueType>
bool FindMaterialParameter(const TMap<FName, ValueType>& Map, FName Name, ValueType& OutValue)
{
    if (const ValueType* Found = Map.Find(Name))
    {
        OutValue = *Found;
        return true;
    }
    return false;
}
