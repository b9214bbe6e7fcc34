#pragma once

#include "CoreMinimal.h"

class UStaticMesh;
class UObject;

// The engine's basic shapes, built in code (cm): both 100 across and 100 tall about the origin
// (z from -50 to 50), axis +Z, 32 sides, outward normals, triangles clockwise seen from outside.
UStaticMesh* BuildCylinderMesh(UObject* Outer);
UStaticMesh* BuildConeMesh(UObject* Outer);
