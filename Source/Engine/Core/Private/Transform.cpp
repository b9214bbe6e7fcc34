/*
 * Combines, undoes and prints transforms that scale first, then rotate, then translate; the
 * inverse methods take those steps back in reverse order and share a reciprocal that tolerates
 * zero.
 */
#include "Math/Transform.h"

const FTransform FTransform::Identity;

namespace
{
// Zero maps to 0 rather than infinity, so scale (2, 0, 4) gives (0.5, 0, 0.25) and a flattened
// axis comes back as 0.
double SafeReciprocal(double Value)
{
    return Value == 0.0 ? 0.0 : 1.0 / Value;
}

FVector SafeReciprocal(const FVector& V)
{
    return {SafeReciprocal(V.X), SafeReciprocal(V.Y), SafeReciprocal(V.Z)};
}
} // namespace

FVector FTransform::InverseTransformPosition(const FVector& V) const
{
    return Rotation.UnrotateVector(V - Translation) * SafeReciprocal(Scale3D);
}

// A direction has no position, so Translation plays no part here.
FVector FTransform::InverseTransformVector(const FVector& V) const
{
    return Rotation.UnrotateVector(V) * SafeReciprocal(Scale3D);
}

FTransform FTransform::operator*(const FTransform& Other) const
{
    // Applying this first, then Other: p -> Ro (So (Rt (St p) + Tt)) + To.
    return FTransform(Other.Rotation * Rotation,
                      Other.Rotation.RotateVector(Other.Scale3D * Translation) + Other.Translation,
                      Scale3D * Other.Scale3D);
}

FTransform FTransform::Inverse() const
{
    const FQuat InverseRotation = Rotation.Inverse();
    const FVector InverseScale = SafeReciprocal(Scale3D);
    // With scale 2, no rotation and translation 10, this gives scale 0.5 and translation -5.
    return FTransform(InverseRotation, InverseRotation.RotateVector(InverseScale * -Translation), InverseScale);
}

FString FTransform::ToString() const
{
    const FRotator R = Rotator();
    return FString::Printf(TEXT("%f,%f,%f|%f,%f,%f|%f,%f,%f"), Translation.X, Translation.Y, Translation.Z, R.Pitch,
                           R.Yaw, R.Roll, Scale3D.X, Scale3D.Y, Scale3D.Z);
}
