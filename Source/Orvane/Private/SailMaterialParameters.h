#pragma once

// The sea material's parameter names as engine names, made once at start-up (with the module's other
// static registration in Orvane.cpp), so setting a parameter every tick interns nothing.

#include "CoreMinimal.h"

namespace SailMaterialParameters
{
// Scalar: half the size of the finest ring of the sea mesh, m.
extern const FName InnerHalfSize;
// Scalar: the cell size of the finest ring, m.
extern const FName InnerSpacing;
// Scalar: the sea's significant wave height, m.
extern const FName SignificantHeight;
// Texture: the packed wave components.
extern const FName Waves;
} // namespace SailMaterialParameters
