#pragma once

// FTransform: scale, then rotation, then translation. A * B applies A first, then B (so a component's
// world transform is Relative * ParentWorld).

#include "Containers/String.h"
#include "CoreTypes.h"
#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"

struct FTransform
{
    static const FTransform Identity;

    FTransform() = default;
    explicit FTransform(const FVector& InTranslation) : Translation(InTranslation) {}
    explicit FTransform(const FQuat& InRotation) : Rotation(InRotation) {}
    explicit FTransform(const FRotator& InRotation) : Rotation(InRotation.Quaternion()) {}
    FTransform(const FQuat& InRotation, const FVector& InTranslation, const FVector& InScale3D = FVector::OneVector)
        : Rotation(InRotation), Translation(InTranslation), Scale3D(InScale3D)
    {
    }
    FTransform(const FRotator& InRotation, const FVector& InTranslation, const FVector& InScale3D = FVector::OneVector)
        : Rotation(InRotation.Quaternion()), Translation(InTranslation), Scale3D(InScale3D)
    {
    }

    const FQuat& GetRotation() const { return Rotation; }
    FRotator Rotator() const { return Rotation.Rotator(); }
    const FVector& GetTranslation() const { return Translation; }
    const FVector& GetLocation() const { return Translation; }
    const FVector& GetScale3D() const { return Scale3D; }
    void SetRotation(const FQuat& InRotation) { Rotation = InRotation; }
    void SetTranslation(const FVector& InTranslation) { Translation = InTranslation; }
    void SetLocation(const FVector& InLocation) { Translation = InLocation; }

    FVector TransformPosition(const FVector& V) const { return Rotation.RotateVector(Scale3D * V) + Translation; }
    FVector TransformVector(const FVector& V) const { return Rotation.RotateVector(Scale3D * V); }
    // The inverses; a zero scale component maps to 0 rather than dividing by zero.
    FVector InverseTransformPosition(const FVector& V) const;
    FVector InverseTransformVector(const FVector& V) const;

    FTransform operator*(const FTransform& Other) const;
    FTransform& operator*=(const FTransform& Other) { return *this = *this * Other; }
    // Exact for uniform scale; with non-uniform scale and rotation no transform is the exact inverse.
    FTransform Inverse() const;
    // This transform relative to Other: the X with X * Other == *this.
    FTransform GetRelativeTransform(const FTransform& Other) const { return *this * Other.Inverse(); }

    bool Equals(const FTransform& Other, double Tolerance = UE_KINDA_SMALL_NUMBER) const
    {
        return Rotation.Equals(Other.Rotation, Tolerance) && Translation.Equals(Other.Translation, Tolerance) &&
               Scale3D.Equals(Other.Scale3D, Tolerance);
    }
    FString ToString() const;

private:
    FQuat Rotation = FQuat::Identity;
    FVector Translation = FVector::ZeroVector;
    FVector Scale3D = FVector::OneVector;
};
