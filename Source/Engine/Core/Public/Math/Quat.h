#pragma once

// FQuat: a rotation quaternion (X, Y, Z, W) of the engine frame. A * B turns by B first, then by A.

#include "Containers/String.h"
#include "CoreTypes.h"
#include "Math/MathUtility.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"

struct FQuat
{
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
    double W = 1.0;

    static const FQuat Identity;

    constexpr FQuat() = default;
    constexpr FQuat(double InX, double InY, double InZ, double InW) : X(InX), Y(InY), Z(InZ), W(InW) {}
    constexpr explicit FQuat(EForceInit) {}
    explicit FQuat(const FRotator& R);
    // A turn of AngleRad radians about Axis (a unit vector).
    FQuat(const FVector& Axis, double AngleRad);

    constexpr FQuat operator*(const FQuat& Q) const
    {
        return {W * Q.X + X * Q.W + Y * Q.Z - Z * Q.Y, W * Q.Y - X * Q.Z + Y * Q.W + Z * Q.X,
                W * Q.Z + X * Q.Y - Y * Q.X + Z * Q.W, W * Q.W - X * Q.X - Y * Q.Y - Z * Q.Z};
    }
    FQuat& operator*=(const FQuat& Q) { return *this = *this * Q; }
    FVector operator*(const FVector& V) const { return RotateVector(V); }
    constexpr FQuat operator*(double Scale) const { return {X * Scale, Y * Scale, Z * Scale, W * Scale}; }
    constexpr FQuat operator+(const FQuat& Q) const { return {X + Q.X, Y + Q.Y, Z + Q.Z, W + Q.W}; }
    constexpr FQuat operator-(const FQuat& Q) const { return {X - Q.X, Y - Q.Y, Z - Q.Z, W - Q.W}; }
    constexpr FQuat operator-() const { return {-X, -Y, -Z, -W}; }
    constexpr double operator|(const FQuat& Q) const { return X * Q.X + Y * Q.Y + Z * Q.Z + W * Q.W; }
    constexpr bool operator==(const FQuat& Q) const { return X == Q.X && Y == Q.Y && Z == Q.Z && W == Q.W; }
    // Equal rotations: Q and -Q count as the same.
    bool Equals(const FQuat& Q, double Tolerance = UE_KINDA_SMALL_NUMBER) const;

    // v' = v + 2w (q x v) + 2 q x (q x v), q = (X, Y, Z); the quaternion must be unit length.
    FVector RotateVector(const FVector& V) const;
    FVector UnrotateVector(const FVector& V) const;
    constexpr FQuat Inverse() const { return {-X, -Y, -Z, W}; }

    double Size() const { return std::sqrt(SizeSquared()); }
    constexpr double SizeSquared() const { return X * X + Y * Y + Z * Z + W * W; }
    // Scales to unit length; a quaternion shorter than sqrt(Tolerance) becomes the identity.
    void Normalize(double Tolerance = UE_SMALL_NUMBER);
    FQuat GetNormalized(double Tolerance = UE_SMALL_NUMBER) const
    {
        FQuat Result = *this;
        Result.Normalize(Tolerance);
        return Result;
    }
    bool IsNormalized() const { return std::fabs(1.0 - SizeSquared()) < 0.01; }
    bool ContainsNaN() const
    {
        return !FMath::IsFinite(X) || !FMath::IsFinite(Y) || !FMath::IsFinite(Z) || !FMath::IsFinite(W);
    }

    // Yaw = atan2 of the turned X axis's y and x, in (-180, 180]; pitch from its z; roll from the
    // turned Y and Z axes. At straight up or down (gimbal lock) the roll is folded into the yaw.
    FRotator Rotator() const;
    FVector Euler() const { return Rotator().Euler(); }
    static FQuat MakeFromEuler(const FVector& Euler) { return FRotator::MakeFromEuler(Euler).Quaternion(); }

    FVector GetAxisX() const { return RotateVector(FVector::XAxisVector); }
    FVector GetAxisY() const { return RotateVector(FVector::YAxisVector); }
    FVector GetAxisZ() const { return RotateVector(FVector::ZAxisVector); }
    FVector GetForwardVector() const { return GetAxisX(); }
    FVector Vector() const { return GetAxisX(); }

    // The smallest angle in radians that turns one rotation into the other.
    double AngularDistance(const FQuat& Q) const;

    // The shortest turn that takes unit vector A onto unit vector B.
    static FQuat FindBetweenNormals(const FVector& A, const FVector& B);

    // "X=%.9f Y=%.9f Z=%.9f W=%.9f".
    FString ToString() const;
};
