#pragma once

// FRotator: pitch, yaw and roll in degrees, in the engine's left-handed frame (x forward, y right,
// z up). Applied to a vector: roll about x first, then pitch about y, then yaw about z. Positive yaw
// turns +X towards +Y, positive pitch turns +X towards +Z (nose up), positive roll turns +Z towards +Y.

#include "Containers/String.h"
#include "CoreTypes.h"
#include "Math/MathUtility.h"
#include "Math/Vector.h"

struct FQuat;

struct FRotator
{
    double Pitch = 0.0;
    double Yaw = 0.0;
    double Roll = 0.0;

    static const FRotator ZeroRotator;

    constexpr FRotator() = default;
    constexpr explicit FRotator(double InF) : Pitch(InF), Yaw(InF), Roll(InF) {}
    constexpr FRotator(double InPitch, double InYaw, double InRoll) : Pitch(InPitch), Yaw(InYaw), Roll(InRoll) {}
    constexpr explicit FRotator(EForceInit) {}
    explicit FRotator(const FQuat& Q);

    constexpr FRotator operator+(const FRotator& R) const { return {Pitch + R.Pitch, Yaw + R.Yaw, Roll + R.Roll}; }
    constexpr FRotator operator-(const FRotator& R) const { return {Pitch - R.Pitch, Yaw - R.Yaw, Roll - R.Roll}; }
    constexpr FRotator operator*(double Scale) const { return {Pitch * Scale, Yaw * Scale, Roll * Scale}; }
    FRotator& operator+=(const FRotator& R) { return *this = *this + R; }
    FRotator& operator-=(const FRotator& R) { return *this = *this - R; }
    constexpr bool operator==(const FRotator& R) const { return Pitch == R.Pitch && Yaw == R.Yaw && Roll == R.Roll; }
    // Compares the angles modulo 360 degrees.
    bool Equals(const FRotator& R, double Tolerance = UE_KINDA_SMALL_NUMBER) const;
    bool IsNearlyZero(double Tolerance = UE_KINDA_SMALL_NUMBER) const;
    constexpr bool IsZero() const { return Pitch == 0.0 && Yaw == 0.0 && Roll == 0.0; }

    // The direction of +X after the rotation: (cos P cos Y, cos P sin Y, sin P).
    FVector Vector() const;
    FQuat Quaternion() const;
    // (Roll, Pitch, Yaw).
    FVector Euler() const { return {Roll, Pitch, Yaw}; }
    static FRotator MakeFromEuler(const FVector& Euler) { return {Euler.Y, Euler.Z, Euler.X}; }
    FVector RotateVector(const FVector& V) const;
    FVector UnrotateVector(const FVector& V) const;

    // Each angle into (-180, 180].
    FRotator GetNormalized() const;
    void Normalize() { *this = GetNormalized(); }
    static double NormalizeAxis(double Angle) { return FMath::UnwindDegrees(Angle); }
    // Into [0, 360).
    static double ClampAxis(double Angle);

    // "P=%f Y=%f R=%f".
    FString ToString() const;
};
