/*
 * Recomputes a static mesh's bounding box from its vertex positions.
 */
#include "Engine/StaticMesh.h"

IMPLEMENT_OBJECT_CLASS(UStaticMesh, TEXT("Engine"), CLASS_None, EClassPlaceable::NotPlaceable)

void UStaticMesh::Build()
{
    BoundingBox = FBox(Positions);
}
