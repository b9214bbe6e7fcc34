#pragma once

// Material files: see Content/Materials/README.md for the format.

#include "CoreMinimal.h"

class UMaterial;

// Fills Material from the file's lines; on the first bad line returns false with a message naming the
// line ("line 3: ...").
bool ParseMaterialLines(const TArray<FString>& Lines, UMaterial& Material, FString& OutError);
