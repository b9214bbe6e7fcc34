#include "Math/Rotator.h"

#include "Math/Quat.h"

#include <cmath>

const FRotator FRotator::ZeroRotator(0.0, 0.0, 0.0);

namespace
{
// Sine and cosine of an angle in degrees, reduced into one turn first.
void SinCosDegrees(double Degrees, double& OutSin, double& OutCos)
{
    const double Radians = std::fmod(Degrees, 360.0) * (UE_PI / 180.0);
    OutSin = std::sin(Radians);
    OutCos = std::cos(Radians);
}

// Half-angle sine and cosine of an angle in degrees, reduced first so that large angles keep their
// precision.
void HalfSinCos(double Degrees, double& OutSin, double& OutCos)
{
    const double HalfRadians = std::fmod(Degrees, 360.0) * (UE_PI / 360.0);
    OutSin = std::sin(HalfRadians);
    OutCos = std::cos(HalfRadians);
}
} // namespace

FRotator::FRotator(const FQuat& Q) : FRotator(Q.Rotator()) {}

bool FRotator::Equals(const FRotator& R, double Tolerance) const
{
    const FRotator Delta = (*this - R).GetNormalized();
    return std::fabs(Delta.Pitch) <= Tolerance && std::fabs(Delta.Yaw) <= Tolerance &&
           std::fabs(Delta.Roll) <= Tolerance;
}

bool FRotator::IsNearlyZero(double Tolerance) const
{
    return Equals(ZeroRotator, Tolerance);
}

FVector FRotator::Vector() const
{
    double SP = 0.0, CP = 0.0, SY = 0.0, CY = 0.0;
    SinCosDegrees(Pitch, SP, CP);
    SinCosDegrees(Yaw, SY, CY);
    return {CP * CY, CP * SY, SP};
}

FQuat FRotator::Quaternion() const
{
    // Yaw about +Z, then (applied before it) pitch and roll, as the product of the three half-angle
    // quaternions Rz(yaw) * Ry(-pitch) * Rx(-roll): the engine's pitch and roll turn the other way
    // from the right-hand rule about y and x.
    double SP = 0.0, CP = 0.0, SY = 0.0, CY = 0.0, SR = 0.0, CR = 0.0;
    HalfSinCos(Pitch, SP, CP);
    HalfSinCos(Yaw, SY, CY);
    HalfSinCos(Roll, SR, CR);
    return {CR * SP * SY - SR * CP * CY, -CR * SP * CY - SR * CP * SY, CR * CP * SY - SR * SP * CY,
            CR * CP * CY + SR * SP * SY};
}

FVector FRotator::RotateVector(const FVector& V) const
{
    return Quaternion().RotateVector(V);
}

FVector FRotator::UnrotateVector(const FVector& V) const
{
    return Quaternion().UnrotateVector(V);
}

FRotator FRotator::GetNormalized() const
{
    return {NormalizeAxis(Pitch), NormalizeAxis(Yaw), NormalizeAxis(Roll)};
}

double FRotator::ClampAxis(double Angle)
{
    Angle = std::fmod(Angle, 360.0);
    if (Angle < 0.0)
    {
        Angle += 360.0;
    }
    return Angle >= 360.0 ? 0.0 : Angle;
}

FString FRotator::ToString() const
{
    return FString::Printf(TEXT("P=%f Y=%f R=%f"), Pitch, Yaw, Roll);
}
