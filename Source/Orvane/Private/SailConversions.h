#pragma once

// Conversions between the simulation core's frame and the engine's frame.
//
// Core: metres, right-handed, x east, y north, z up; compass angles from north towards east.
// Engine: centimetres, left-handed, x east, y south (north is -Y), z up; engine yaw 0 faces east.
// The border is a mirror across the vertical x-z plane plus a change of unit. The way back multiplies
// by 0.01 rather than dividing by 100, so that both directions are one multiplication per axis.

#include "CoreMinimal.h"
#include "SailCore.h"

// Core point (m) to engine point (cm): (x * 100, y * -100, z * 100).
FVector ToEngineLocation(const FPoint3& P);
// The position fields of a pose or a placement, as ToEngineLocation.
FVector ToEngineLocation(const FBoatPose& Pose);
FVector ToEngineLocation(const FBoatPlacement& Placement);

// Engine point (cm) to core point (m): (x * 0.01, y * -0.01, z * 0.01).
FPoint3 ToSimPosition(const FVector& V);

// Compass heading (degrees) to engine yaw (degrees): heading - 90, not wrapped.
double HeadingToEngineYaw(double HeadingDeg);

// Engine yaw (degrees) to compass heading in [0, 360); a NaN yaw gives NaN.
double EngineYawToHeading(double YawDeg);

// Core quaternion to engine quaternion: the mirror negates x and z (sign bits only, so a zero
// component becomes -0); the result is not normalised again.
FQuat ToEngineRotation(const FQuatWXYZ& Q);
FQuat ToEngineRotation(const FBoatPose& Pose);

// A pose to an engine transform: ToEngineRotation, ToEngineLocation and scale (1, 1, 1).
FTransform ToEngineTransform(const FBoatPose& Pose);
