/*
 * Defines the constants of the vector, rotation, transform and colour types and the conversions
 * between them. Space has X forward, Y right and Z up. Rotators hold degrees, and turning vectors
 * with them goes through a quaternion, with FRotator::Quaternion and FQuat::Rotator as the two
 * directions of the conversion. A transform scales, then rotates, then translates;
 * InverseTransformPosition undoes this in reverse order. Colours change between 8-bit FColor and
 * linear float FLinearColor, with alpha always treated as linear.
 */
#include "Math/Box.h"
#include "Math/Color.h"
#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/Transform.h"
#include "Math/Vector.h"
#include "Math/Vector2D.h"

#include <cmath>

const FVector FVector::ZeroVector(0.0, 0.0, 0.0);
const FVector FVector::OneVector(1.0, 1.0, 1.0);
const FVector FVector::UpVector(0.0, 0.0, 1.0);
const FVector FVector::DownVector(0.0, 0.0, -1.0);
const FVector FVector::ForwardVector(1.0, 0.0, 0.0);
const FVector FVector::BackwardVector(-1.0, 0.0, 0.0);
const FVector FVector::RightVector(0.0, 1.0, 0.0);
const FVector FVector::LeftVector(0.0, -1.0, 0.0);
const FVector FVector::XAxisVector(1.0, 0.0, 0.0);
const FVector FVector::YAxisVector(0.0, 1.0, 0.0);
const FVector FVector::ZAxisVector(0.0, 0.0, 1.0);
const FVector2D FVector2D::ZeroVector(0.0, 0.0);
const FVector2D FVector2D::UnitVector(1.0, 1.0);
const FRotator FRotator::ZeroRotator(0.0, 0.0, 0.0);
// No turn: the half angle is 0, so the vector part is sin 0 = 0 and W, given last, is cos 0 = 1.
const FQuat FQuat::Identity(0.0, 0.0, 0.0, 1.0);
const FTransform FTransform::Identity;

const FLinearColor FLinearColor::White(1.0f, 1.0f, 1.0f, 1.0f);
// Half intensity in linear light, not half of the sRGB scale: ToFColor(true) turns it into 188 per
// colour channel, ToFColor(false) into 127.
const FLinearColor FLinearColor::Gray(0.5f, 0.5f, 0.5f, 1.0f);
const FLinearColor FLinearColor::Black(0.0f, 0.0f, 0.0f, 1.0f);
const FLinearColor FLinearColor::Transparent(0.0f, 0.0f, 0.0f, 0.0f);
const FLinearColor FLinearColor::Red(1.0f, 0.0f, 0.0f, 1.0f);
const FLinearColor FLinearColor::Green(0.0f, 1.0f, 0.0f, 1.0f);
const FLinearColor FLinearColor::Blue(0.0f, 0.0f, 1.0f, 1.0f);
const FLinearColor FLinearColor::Yellow(1.0f, 1.0f, 0.0f, 1.0f);
const FColor FColor::White(255, 255, 255, 255);
const FColor FColor::Black(0, 0, 0, 255);
const FColor FColor::Transparent(0, 0, 0, 0);
const FColor FColor::Red(255, 0, 0, 255);
const FColor FColor::Green(0, 255, 0, 255);
const FColor FColor::Blue(0, 0, 255, 255);
const FColor FColor::Yellow(255, 255, 0, 255);

namespace
{
// Half-angle sine and cosine of an angle in degrees, reduced first so that large angles keep their
// precision.
void HalfSinCos(double Degrees, double& OutSin, double& OutCos)
{
    // The factor converts to radians and halves in one step. 370 degrees becomes 10, so the half
    // angle is 5 instead of 185. That flips the sign of both sine and cosine, which is harmless
    // because a quaternion and its negative are the same rotation.
    const double HalfRadians = std::fmod(Degrees, 360.0) * (UE_PI / 360.0);
    OutSin = std::sin(HalfRadians);
    OutCos = std::cos(HalfRadians);
}

void SinCosDegrees(double Degrees, double& OutSin, double& OutCos)
{
    const double Radians = std::fmod(Degrees, 360.0) * (UE_PI / 180.0);
    OutSin = std::sin(Radians);
    OutCos = std::cos(Radians);
}

// atan2 in degrees, with -180 given as 180 so that the result lies in (-180, 180].
double Atan2Degrees(double Y, double X)
{
    const double Degrees = std::atan2(Y, X) * (180.0 / UE_PI);
    // atan2 gives exactly -pi when Y is -0.0 and X is negative; without this, a half turn would
    // show up as either 180 or -180 depending on the sign of a zero.
    return Degrees <= -180.0 ? 180.0 : Degrees;
}

float SrgbToLinear(uint8 Channel)
{
    // The sRGB curve is a straight line near black and a power above it. Byte 10 (0.0392) is still
    // on the line and gives about 0.00304; byte 11 (0.0431) is the first on the power branch.
    const double C = Channel / 255.0;
    return static_cast<float>(C <= 0.04045 ? C / 12.92 : std::pow((C + 0.055) / 1.055, 2.4));
}

uint8 LinearToByte(float Channel, bool bSRGB)
{
    double C = FMath::Clamp(static_cast<double>(Channel), 0.0, 1.0);
    // Written as a negation because every comparison with NaN is false; "C < 0.0" would let NaN
    // through to the integer cast, where the result is undefined.
    if (!(C >= 0.0))
    {
        C = 0.0; // NaN
    }
    if (bSRGB)
    {
        C = C <= 0.0031308 ? C * 12.92 : 1.055 * std::pow(C, 1.0 / 2.4) - 0.055;
    }
    // Scaling by just under 256 divides 0..1 into 256 nearly equal steps while 1.0 still gives
    // 255. A byte b stored as b / 255 comes back as b, since the product exceeds b by less than 1.
    return static_cast<uint8>(std::floor(C * 255.999));
}
} // namespace

// Axis must have unit length, as it is not normalised here. Turning (1, 0, 0) by 90 degrees about
// Z has C = 0 and S = 1, which leaves Z x X = (0, 1, 0).
FVector FVector::RotateAngleAxis(double AngleDeg, const FVector& Axis) const
{
    double S = 0.0;
    double C = 0.0;
    SinCosDegrees(AngleDeg, S, C);
    // Rodrigues: v cos + (a x v) sin + a (a . v)(1 - cos).
    return *this * C + (Axis ^ *this) * S + Axis * ((Axis | *this) * (1.0 - C));
}

FRotator FVector::Rotation() const
{
    return ToOrientationRotator();
}

FRotator FVector::ToOrientationRotator() const
{
    // Only the direction counts, not the length. A direction says nothing about roll, so that is
    // 0. Straight up, (0, 0, 1), gives pitch 90 and yaw atan2(0, 0) = 0; the zero vector gives the
    // zero rotator.
    return {std::atan2(Z, std::sqrt(X * X + Y * Y)) * (180.0 / UE_PI), std::atan2(Y, X) * (180.0 / UE_PI), 0.0};
}

FString FVector::ToString() const
{
    return FString::Printf(TEXT("X=%3.3f Y=%3.3f Z=%3.3f"), X, Y, Z);
}

FRotator::FRotator(const FQuat& Q) : FRotator(Q.Rotator()) {}

bool FRotator::Equals(const FRotator& R, double Tolerance) const
{
    // Normalising the difference makes 359 and -1 equal, as 360 becomes 0. The angles are compared
    // one by one, so pitch 180 differs from yaw 180 with roll 180 although both are the same
    // orientation; FQuat::Equals compares orientations.
    const FRotator Delta = (*this - R).GetNormalized();
    return std::fabs(Delta.Pitch) <= Tolerance && std::fabs(Delta.Yaw) <= Tolerance && std::fabs(Delta.Roll) <= Tolerance;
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
    // This is the X axis turned by the rotator. Roll turns about that very axis and so has no part
    // in it. The result has unit length.
    return {CP * CY, CP * SY, SP};
}

FQuat FRotator::Quaternion() const
{
    // Yaw about +Z, then (applied before it) pitch and roll, as the product of the three half-angle
    // quaternions Rz(yaw) * Ry(-pitch) * Rx(-roll): the engine's pitch and roll turn the other way
    // from the right-hand rule about y and x.
    double SP = 0.0, CP = 0.0, SY = 0.0, CY = 0.0, SR = 0.0, CR = 0.0;
    // The sines and cosines here are those of half angles, unlike in Vector(). With yaw 90 alone,
    // SY and CY are 0.7071 and the result is (0, 0, 0.7071, 0.7071).
    HalfSinCos(Pitch, SP, CP);
    HalfSinCos(Yaw, SY, CY);
    HalfSinCos(Roll, SR, CR);
    return {CR * SP * SY - SR * CP * CY, -CR * SP * CY - SR * CP * SY, CR * CP * SY - SR * SP * CY,
            CR * CP * CY + SR * SP * SY};
}

FVector FRotator::RotateVector(const FVector& V) const
{
    // The quaternion is built anew on each call; to turn many vectors by one rotator, convert once
    // and use FQuat::RotateVector.
    return Quaternion().RotateVector(V);
}

FVector FRotator::UnrotateVector(const FVector& V) const
{
    return Quaternion().UnrotateVector(V);
}

FRotator FRotator::GetInverse() const
{
    // Negating the three angles would not do: the inverse also needs the turns in the opposite
    // order, which the quaternion takes care of.
    return Quaternion().Inverse().Rotator();
}

FRotator FRotator::GetNormalized() const
{
    return {NormalizeAxis(Pitch), NormalizeAxis(Yaw), NormalizeAxis(Roll)};
}

// Brings an angle into [0, 360). fmod keeps the sign, so -450 first becomes -90 and then 270.
double FRotator::ClampAxis(double Angle)
{
    Angle = std::fmod(Angle, 360.0);
    if (Angle < 0.0)
    {
        Angle += 360.0;
    }
    // A tiny negative angle such as -1e-20 rounds to exactly 360 when 360 is added, and must come
    // out as 0 to stay below the upper bound.
    return Angle >= 360.0 ? 0.0 : Angle;
}

FString FRotator::ToString() const
{
    return FString::Printf(TEXT("P=%f Y=%f R=%f"), Pitch, Yaw, Roll);
}

FQuat::FQuat(const FRotator& R) : FQuat(R.Quaternion()) {}

// The angle is in radians, unlike in FRotator, and Axis must have unit length for the quaternion
// to have it too.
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
    // Q and -Q describe the same rotation, so a match with either counts.
    return Near(*this, Q) || Near(*this, -Q);
}

FVector FQuat::RotateVector(const FVector& V) const
{
    const FVector Q(X, Y, Z);
    // Two cross products replace the full product q v q*. The shortcut holds only for a unit
    // quaternion; any other length would distort the vector.
    const FVector T = (Q ^ V) * 2.0;
    return V + T * W + (Q ^ T);
}

FVector FQuat::UnrotateVector(const FVector& V) const
{
    // Negating the vector part gives the conjugate, which for a unit quaternion is the inverse;
    // the rest is as in RotateVector.
    const FVector Q(-X, -Y, -Z);
    const FVector T = (Q ^ V) * 2.0;
    return V + T * W + (Q ^ T);
}

void FQuat::Normalize(double Tolerance)
{
    const double SquareSum = SizeSquared();
    // Tolerance is compared with the squared length. Quaternions too short to scale, and those
    // with a NaN sum, become Identity.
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
    // The threshold is passed within about 0.06 degrees of the vertical. There both arguments of
    // the yaw's atan2 are close to 0, and so are those of the ordinary roll formula.
    if (SinPitch > SingularityThreshold || SinPitch < -SingularityThreshold)
    {
        // Looking straight up or down: yaw and roll turn about the same axis, so the roll is chosen
        // to reproduce the rotation with the yaw above.
        const double Up = SinPitch > 0.0 ? 1.0 : -1.0;
        // At pitch +90 the quaternion is a turn of (yaw - roll) about the vertical, at -90 one of
        // -(yaw + roll): atan2(X, W) is half of that angle.
        const double HalfTurn = std::atan2(X, W) * (180.0 / UE_PI);
        Result.Pitch = 90.0 * Up;
        // With yaw 30 and a full turn (2 * HalfTurn) of 10 at pitch +90, roll is 30 - 10 = 20. At
        // pitch -90 with a full turn of -50 it is -30 + 50 = 20.
        Result.Roll = FRotator::NormalizeAxis(Up * Result.Yaw - 2.0 * HalfTurn);
        return Result;
    }
    // The branch above has taken the values near and beyond 1 that rounding can produce, so asin
    // stays within its domain.
    Result.Pitch = std::asin(SinPitch) * (180.0 / UE_PI);
    // The turned Y axis has z = 2(yz + wx), the turned Z axis z = 1 - 2(x^2 + y^2).
    Result.Roll = Atan2Degrees(-2.0 * (W * X + Y * Z), 1.0 - 2.0 * (X * X + Y * Y));
    return Result;
}

void FQuat::ToAxisAndAngle(FVector& OutAxis, double& OutAngle) const
{
    OutAngle = GetAngle();
    OutAxis = GetRotationAxis();
}

FVector FQuat::GetRotationAxis() const
{
    const double SquareSum = X * X + Y * Y + Z * Z;
    // A rotation by nothing has no axis of its own; X is returned so that callers still get a unit
    // vector and no division by zero occurs.
    if (SquareSum < UE_SMALL_NUMBER)
    {
        return FVector::XAxisVector;
    }
    const double Scale = 1.0 / std::sqrt(SquareSum);
    return {X * Scale, Y * Scale, Z * Scale};
}

double FQuat::AngularDistance(const FQuat& Q) const
{
    const double InnerProduct = *this | Q;
    // Uses cos(angle) = 2 d^2 - 1 for the dot product d; squaring makes Q and -Q equally far away.
    // The clamp stops rounding from pushing acos out of its domain. The result is in radians, from
    // 0 to pi.
    return std::acos(FMath::Clamp(2.0 * InnerProduct * InnerProduct - 1.0, -1.0, 1.0));
}

// A and B must be unit vectors. For (1, 0, 0) and (0, 1, 0) the cross product is (0, 0, 1) and W
// is 1, which normalises to (0, 0, 0.7071, 0.7071), a quarter turn about Z.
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
        // W = 0 makes this a half turn. Both candidates are perpendicular to A, and the test picks
        // one that cannot be zero: the first needs a non-zero X, the second works even for A along
        // Z.
        Result = std::fabs(A.X) > std::fabs(A.Y) ? FQuat(-A.Z, 0.0, A.X, 0.0) : FQuat(0.0, -A.Z, A.Y, 0.0);
    }
    Result.Normalize();
    return Result;
}

FQuat FQuat::FindBetweenVectors(const FVector& A, const FVector& B)
{
    return FindBetweenNormals(A.GetSafeNormal(), B.GetSafeNormal());
}

FQuat FQuat::Slerp(const FQuat& A, const FQuat& B, double Alpha)
{
    double Cosine = A | B;
    // A negative dot product means B lies on the far side; weighting it negatively uses -B, the
    // same rotation, and so takes the shorter way round.
    const double Sign = Cosine < 0.0 ? -1.0 : 1.0;
    Cosine *= Sign;
    double WeightA = 1.0 - Alpha;
    double WeightB = Alpha;
    // For nearly equal rotations sin(Omega) approaches 0 and the division would lose its
    // precision, so the linear weights stay; normalising at the end restores the length.
    // Otherwise, with Cosine 0.5 (Omega 60 degrees) and Alpha 0.5, both weights are 0.5 / 0.866 =
    // 0.577.
    if (Cosine < 0.9999)
    {
        const double Omega = std::acos(Cosine);
        const double InvSin = 1.0 / std::sin(Omega);
        WeightA = std::sin((1.0 - Alpha) * Omega) * InvSin;
        WeightB = std::sin(Alpha * Omega) * InvSin;
    }
    WeightB *= Sign;
    return FQuat(A.X * WeightA + B.X * WeightB, A.Y * WeightA + B.Y * WeightB, A.Z * WeightA + B.Z * WeightB,
                 A.W * WeightA + B.W * WeightB)
        .GetNormalized();
}

FString FQuat::ToString() const
{
    return FString::Printf(TEXT("X=%.9f Y=%.9f Z=%.9f W=%.9f"), X, Y, Z, W);
}

namespace
{
double SafeReciprocal(double Value)
{
    // An axis scaled to zero cannot be recovered; giving 0 keeps infinities and NaN out of the
    // inverse results.
    return Value == 0.0 ? 0.0 : 1.0 / Value;
}

FVector SafeReciprocal(const FVector& V)
{
    return {SafeReciprocal(V.X), SafeReciprocal(V.Y), SafeReciprocal(V.Z)};
}
} // namespace

FVector FTransform::InverseTransformPosition(const FVector& V) const
{
    // Translation comes off first, then rotation, then scale, the reverse of how they were
    // applied.
    return Rotation.UnrotateVector(V - Translation) * SafeReciprocal(Scale3D);
}

FVector FTransform::InverseTransformVector(const FVector& V) const
{
    // A vector is a direction or an offset, so the translation plays no part.
    return Rotation.UnrotateVector(V) * SafeReciprocal(Scale3D);
}

// In A * B the transform on the left is applied first, whereas a quaternion product has the
// earlier turn on the right. That is why Other.Rotation comes first below.
FTransform FTransform::operator*(const FTransform& Other) const
{
    // Applying this first, then Other: p -> Ro (So (Rt (St p) + Tt)) + To.
    return FTransform(Other.Rotation * Rotation, Other.Rotation.RotateVector(Other.Scale3D * Translation) + Other.Translation,
                      Scale3D * Other.Scale3D);
}

FTransform FTransform::Inverse() const
{
    const FQuat InverseRotation = Rotation.Inverse();
    const FVector InverseScale = SafeReciprocal(Scale3D);
    return FTransform(InverseRotation, InverseRotation.RotateVector(InverseScale * -Translation), InverseScale);
}

FVector FTransform::GetUnitAxis(int32 Axis) const
{
    check(Axis >= 0 && Axis < 3);
    // Taken from the rotation alone, so the result does not reflect scale, not even a negative
    // one.
    return Axis == 0 ? Rotation.GetAxisX() : (Axis == 1 ? Rotation.GetAxisY() : Rotation.GetAxisZ());
}

FString FTransform::ToString() const
{
    const FRotator R = Rotator();
    return FString::Printf(TEXT("%f,%f,%f|%f,%f,%f|%f,%f,%f"), Translation.X, Translation.Y, Translation.Z, R.Pitch,
                           R.Yaw, R.Roll, Scale3D.X, Scale3D.Y, Scale3D.Z);
}

FLinearColor::FLinearColor(const FColor& Color)
    : R(SrgbToLinear(Color.R)), G(SrgbToLinear(Color.G)), B(SrgbToLinear(Color.B)), A(Color.A / 255.0f)
{
}

FLinearColor FLinearColor::FromSRGBColor(const FColor& Color)
{
    return FLinearColor(Color);
}

FColor FLinearColor::ToFColor(bool bSRGB) const
{
    // Alpha is coverage rather than light, so it skips the sRGB curve whatever bSRGB says,
    // matching the plain division by 255 in the constructor from FColor.
    return FColor(LinearToByte(R, bSRGB), LinearToByte(G, bSRGB), LinearToByte(B, bSRGB), LinearToByte(A, false));
}

FColor FLinearColor::ToFColorSRGB() const
{
    return ToFColor(true);
}

FString FLinearColor::ToString() const
{
    return FString::Printf(TEXT("(R=%f,G=%f,B=%f,A=%f)"), R, G, B, A);
}

FString FColor::ToString() const
{
    return FString::Printf(TEXT("(R=%d,G=%d,B=%d,A=%d)"), R, G, B, A);
}
