/*
 * Defines the shared constant vectors and converts vectors to rotators or text.
 */
#include "Math/Vector.h"

#include "Math/Rotator.h"

#include <cmath>

const FVector FVector::ZeroVector(0.0, 0.0, 0.0);
const FVector FVector::OneVector(1.0, 1.0, 1.0);
const FVector FVector::XAxisVector(1.0, 0.0, 0.0);
const FVector FVector::YAxisVector(0.0, 1.0, 0.0);
const FVector FVector::ZAxisVector(0.0, 0.0, 1.0);

FRotator FVector::Rotation() const
{
    return ToOrientationRotator();
}

// Angles are in degrees. (0, 0, 5) gives pitch 90 and yaw 0; a direction says nothing about roll,
// so it stays 0.
FRotator FVector::ToOrientationRotator() const
{
    return {std::atan2(Z, std::sqrt(X * X + Y * Y)) * (180.0 / UE_PI), std::atan2(Y, X) * (180.0 / UE_PI), 0.0};
}

FString FVector::ToString() const
{
    return FString::Printf(TEXT("X=%3.3f Y=%3.3f Z=%3.3f"), X, Y, Z);
}
