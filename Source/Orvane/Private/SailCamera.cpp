#include "SailBoatPawn.h"
#include "SailCameraRules.h"

void ASailBoatPawn::UpdateCamera(double /*Dt*/) {}
void ASailBoatPawn::OrbitBy(double /*DeltaYaw*/, double /*DeltaPitch*/) {}
void ASailBoatPawn::SetOrbitAngles(double /*YawOffset*/, double /*Pitch*/) {}
void ASailBoatPawn::ApplyCameraOrbit(const FSailCameraOrbit& /*Orbit*/) {}
