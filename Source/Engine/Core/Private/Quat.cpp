#include "Math/Quat.h"

#include "Math/Rotator.h"

#include <cmath>

const FQuat FQuat::Identity(0.0, 0.0, 0.0, 1.0);

namespace
{
// atan2 in degrees, with -180 given as 180 so that the result lies in (-180, 180].
double Atan2Degrees(double Y, double X)
{
    const double Degrees = std::atan2(Y, X) * (180.0 / UE_PI);
    return Degrees <= -180.0 ? 180.0 : Degrees;
}
} // namespace

FQuat::FQuat(const FRotator& R) : FQuat(R.Quaternion()) {}

FQuat::FQuat(const FVector& Axis, double AngleRad)
{
    const double S = std::sin(AngleRad * 0.5);
    X = Axis.X * S;
    Y = Axis.Y * S;
    Z = Axis.Z * S;
    W = std::cos(AngleRad * 0.5);
}

bool FQuat::Equals(const FQuat& Q, double Tolerance) const
{
    const auto Near = [Tolerance](const FQuat& A, const FQuat& B) {
        return std::fabs(A.X - B.X) <= Tolerance && std::fabs(A.Y - B.Y) <= Tolerance &&
               std::fabs(A.Z - B.Z) <= Tolerance && std::fabs(A.W - B.W) <= Tolerance;
    };
    return Near(*this, Q) || Near(*this, -Q);
}

FVector FQuat::RotateVector(const FVector& V) const
{
    const FVector Q(X, Y, Z);
    const FVector T = (Q ^ V) * 2.0;
    return V + T * W + (Q ^ T);
}

FVector FQuat::UnrotateVector(const FVector& V) const
{
    const FVector Q(-X, -Y, -Z);
    const FVector T = (Q ^ V) * 2.0;
    return V + T * W + (Q ^ T);
}

void FQuat::Normalize(double Tolerance)
{
    const double SquareSum = SizeSquared();
    if (SquareSum >= Tolerance)
    {
        const double Scale = 1.0 / std::sqrt(SquareSum);
        X *= Scale;
        Y *= Scale;
        Z *= Scale;
        W *= Scale;
    }
    else
    {
        *this = Identity;
    }
}

FRotator FQuat::Rotator() const
{
    // The turned X axis is (1 - 2(y^2 + z^2), 2(xy + wz), 2(xz - wy)); its z is the sine of the pitch.
    const double AxisXx = 1.0 - 2.0 * (Y * Y + Z * Z);
    const double AxisXy = 2.0 * (X * Y + W * Z);
    const double SinPitch = 2.0 * (X * Z - W * Y);
    constexpr double SingularityThreshold = 0.9999995;
    FRotator Result;
    Result.Yaw = Atan2Degrees(AxisXy, AxisXx);
    if (SinPitch > SingularityThreshold || SinPitch < -SingularityThreshold)
    {
        // Looking straight up or down: yaw and roll turn about the same axis, so the roll is chosen
        // to reproduce the rotation with the yaw above.
        const double Up = SinPitch > 0.0 ? 1.0 : -1.0;
        // At pitch +90 the quaternion is a turn of (yaw - roll) about the vertical, at -90 one of
        // -(yaw + roll): atan2(X, W) is half of that angle.
        const double HalfTurn = std::atan2(X, W) * (180.0 / UE_PI);
        Result.Pitch = 90.0 * Up;
        Result.Roll = FRotator::NormalizeAxis(Up * Result.Yaw - 2.0 * HalfTurn);
        return Result;
    }
    Result.Pitch = std::asin(SinPitch) * (180.0 / UE_PI);
    // The turned Y axis has z = 2(yz + wx), the turned Z axis z = 1 - 2(x^2 + y^2).
    Result.Roll = Atan2Degrees(-2.0 * (W * X + Y * Z), 1.0 - 2.0 * (X * X + Y * Y));
    return Result;
}

double FQuat::AngularDistance(const FQuat& Q) const
{
    const double InnerProduct = *this | Q;
    return std::acos(FMath::Clamp(2.0 * InnerProduct * InnerProduct - 1.0, -1.0, 1.0));
}

FQuat FQuat::FindBetweenNormals(const FVector& A, const FVector& B)
{
    // (a x b, 1 + a . b) normalised is the half-way quaternion; opposite vectors need any axis
    // perpendicular to A.
    const double W = 1.0 + (A | B);
    FQuat Result;
    if (W >= 1e-6)
    {
        const FVector Axis = A ^ B;
        Result = FQuat(Axis.X, Axis.Y, Axis.Z, W);
    }
    else
    {
        Result = std::fabs(A.X) > std::fabs(A.Y) ? FQuat(-A.Z, 0.0, A.X, 0.0) : FQuat(0.0, -A.Z, A.Y, 0.0);
    }
    Result.Normalize();
    return Result;
}

FString FQuat::ToString() const
{
    return FString::Printf(TEXT("X=%.9f Y=%.9f Z=%.9f W=%.9f"), X, Y, Z, W);
}
