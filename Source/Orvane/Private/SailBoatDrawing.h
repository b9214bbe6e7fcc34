#pragma once

// Placing the engine's cylinder mesh as a spar between two points: the boat's mast, boom, rudder
// stock and tiller, and the course marks' posts.

#include "CoreMinimal.h"

class UStaticMeshComponent;

// Sets the component's relative transform so that its mesh's bottom centre sits at A, its axis runs
// to B and its cross-section is Diameter x Diameter (A and B in engine cm in the component's parent
// frame, Diameter in cm). The component keeps its transform when it has no mesh, when its mesh has no
// extent along an axis, or when A and B are closer than 1e-4 cm or not finite.
void PlaceCylinderBetween(UStaticMeshComponent* Component, const FVector& A, const FVector& B, double Diameter);
