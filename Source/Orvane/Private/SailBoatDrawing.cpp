#include "SailBoatPawn.h"

void ASailBoatPawn::BuildHullMesh() {}
void ASailBoatPawn::BuildRigMeshes() {}
