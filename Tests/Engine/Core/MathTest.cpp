/*
 * Pins down the conventions of vectors, rotators, quaternions, transforms, boxes, colors and the
 * FMath helpers with values that can be worked out by hand. Many tests walk a table of inputs and
 * expected results and put the input in the failure message. Comparisons are exact where the
 * result has to match fully, and take a tolerance where roots or trigonometry bring in rounding.
 * Rotations are mostly judged by where they send vectors, because different angles or quaternion
 * signs can describe the same turn.
 */
#include "CoreMinimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

// Checks each component by itself, so a failure shows which axis is off, while What names the
// case.
void ExpectNear(const FVector& Actual, const FVector& Expected, double Tolerance, const char* What)
{
    EXPECT_NEAR(Actual.X, Expected.X, Tolerance) << What;
    EXPECT_NEAR(Actual.Y, Expected.Y, Tolerance) << What;
    EXPECT_NEAR(Actual.Z, Expected.Z, Tolerance) << What;
}

TEST(Vector, CrossDotAndSizes)
{
    const FVector A(1.0, 2.0, 3.0);
    const FVector B(-4.0, 5.0, 0.5);
    // The operator ^ is the cross product, here (-14, -12.5, 13), and | below is the dot product,
    // 7.5.
    EXPECT_EQ(A ^ B, FVector(2.0 * 0.5 - 3.0 * 5.0, 3.0 * -4.0 - 1.0 * 0.5, 1.0 * 5.0 - 2.0 * -4.0));
    EXPECT_EQ(A | B, -4.0 + 10.0 + 1.5);
    EXPECT_EQ(FVector::XAxisVector ^ FVector::YAxisVector, FVector::ZAxisVector);
    EXPECT_EQ(A.SizeSquared(), 14.0);
    EXPECT_EQ(FVector(3.0, 4.0, 12.0).Size(), 13.0);
    // Size2D leaves Z out: 9 + 16 gives 5, while the full size above takes 9 + 16 + 144 = 169 and
    // gives 13.
    EXPECT_EQ(FVector(3.0, 4.0, 12.0).Size2D(), 5.0);
    EXPECT_EQ(A * B, FVector(-4.0, 10.0, 1.5));
}

TEST(Vector, SafeNormalRules)
{
    // The threshold is the single-precision 1e-8 (9.99999993922529e-09): a squared length between it
    // and the double 1e-8 is normalised.
    const double JustAboveFloatThreshold = std::sqrt(9.999999996e-09);
    // These two guard the premise of the last row: if rounding moved the square out of the gap
    // between the thresholds, that row would prove nothing.
    ASSERT_GT(JustAboveFloatThreshold * JustAboveFloatThreshold, static_cast<double>(1e-8f));
    ASSERT_LT(JustAboveFloatThreshold * JustAboveFloatThreshold, 1e-8);
    struct FCase
    {
        FVector In;
        FVector Expected;
    };
    // 9.9e-5 squared is about 9.8e-9, below the threshold, so that vector becomes zero; the last
    // row squares to just above it and becomes a unit vector.
    const FCase Cases[] = {
        {FVector(3.0, 0.0, 4.0), FVector(0.6, 0.0, 0.8)},
        {FVector(0.0, 0.0, 1.0), FVector(0.0, 0.0, 1.0)},
        {FVector(0.0, -1.0, 0.0), FVector(0.0, -1.0, 0.0)},
        {FVector(0.0, 0.0, 0.0), FVector(0.0, 0.0, 0.0)},
        {FVector(9.9e-5, 0.0, 0.0), FVector(0.0, 0.0, 0.0)},
        {FVector(JustAboveFloatThreshold, 0.0, 0.0), FVector(1.0, 0.0, 0.0)},
    };
    for (const FCase& Case : Cases)
    {
        ExpectNear(Case.In.GetSafeNormal(), Case.Expected, 1e-15, *Case.In.ToString());
    }
    // A squared length of exactly 1 comes back bit for bit (no multiplication by a rounded 1/sqrt).
    const FVector Unit(0.6, 0.8, 0.0);
    // The sum 0.36 + 0.64 is subject to rounding, so the exact comparison applies only when it
    // comes to 1.
    if (Unit.SizeSquared() == 1.0)
    {
        EXPECT_EQ(Unit.GetSafeNormal(), Unit);
    }
    // A NaN has to reach the caller instead of being taken for a vector too short to normalise.
    EXPECT_TRUE(FVector(NaN, 0.0, 0.0).GetSafeNormal().ContainsNaN());
    // The 2D form drops Z before measuring: (0, 0, 7) has no length left and gives zero, (0, 2, 7)
    // gives (0, 1, 0).
    EXPECT_EQ(FVector(0.0, 0.0, 7.0).GetSafeNormal2D(), FVector::ZeroVector);
    EXPECT_EQ(FVector(0.0, 2.0, 7.0).GetSafeNormal2D(), FVector(0.0, 1.0, 0.0));
}

TEST(Vector, HashesExactlyAndZeroesAlike)
{
    // Since 0.0 and -0.0 compare equal, they must hash alike, or the second Add would make a key
    // of its own. Here it overwrites the value 1 with 2, and three additions leave two keys.
    TMap<FVector, int32> Map;
    Map.Add(FVector(0.0, 1.0, 2.0), 1);
    Map.Add(FVector(-0.0, 1.0, 2.0), 2);                     // equal to the first key
    Map.Add(FVector(0.0, 1.0, std::nextafter(2.0, 3.0)), 3); // one ulp away: another key
    EXPECT_EQ(Map.Num(), 2);
    EXPECT_EQ(Map.FindRef(FVector(0.0, 1.0, 2.0)), 2);
    EXPECT_EQ(Map.FindRef(FVector(0.0, 1.0, std::nextafter(2.0, 3.0))), 3);
    EXPECT_EQ(GetTypeHash(FVector(0.0, -0.0, 0.0)), GetTypeHash(FVector::ZeroVector));
}

// The images of the three axes fix a rotation completely, so a wrong sign or a wrong order of
// turns shows in at least one of them.
struct FRotatorCase
{
    FRotator Rotator;
    FVector TurnedX; // where +X goes
    FVector TurnedY;
    FVector TurnedZ;
};

TEST(Rotator, AxesTurnTheEngineWay)
{
    // The arguments are pitch, yaw and roll in degrees. Yaw 90 takes +X to +Y, pitch 90 lifts +X
    // to +Z, and roll 90 takes +Y to -Z. In the last row the pitch takes +Z to -X, and the yaw
    // then takes that to -Y.
    const FRotatorCase Cases[] = {
        {FRotator(0.0, 90.0, 0.0), FVector(0, 1, 0), FVector(-1, 0, 0), FVector(0, 0, 1)},
        {FRotator(0.0, -90.0, 0.0), FVector(0, -1, 0), FVector(1, 0, 0), FVector(0, 0, 1)},
        {FRotator(90.0, 0.0, 0.0), FVector(0, 0, 1), FVector(0, 1, 0), FVector(-1, 0, 0)},
        {FRotator(0.0, 0.0, 90.0), FVector(1, 0, 0), FVector(0, 0, -1), FVector(0, 1, 0)},
        {FRotator(0.0, 180.0, 0.0), FVector(-1, 0, 0), FVector(0, -1, 0), FVector(0, 0, 1)},
        // Roll first, then pitch, then yaw.
        {FRotator(90.0, 90.0, 0.0), FVector(0, 0, 1), FVector(-1, 0, 0), FVector(0, -1, 0)},
    };
    for (const FRotatorCase& Case : Cases)
    {
        const FQuat Q = Case.Rotator.Quaternion();
        // Name points into this string, so the string has to live until the end of the loop body.
        const FString Text = Case.Rotator.ToString();
        const char* Name = *Text;
        EXPECT_NEAR(Q.Size(), 1.0, 1e-15) << Name;
        ExpectNear(Q.RotateVector(FVector::XAxisVector), Case.TurnedX, 1e-15, Name);
        ExpectNear(Q.RotateVector(FVector::YAxisVector), Case.TurnedY, 1e-15, Name);
        ExpectNear(Q.RotateVector(FVector::ZAxisVector), Case.TurnedZ, 1e-15, Name);
        ExpectNear(Case.Rotator.Vector(), Case.TurnedX, 1e-15, Name);
        ExpectNear(Q.UnrotateVector(Case.TurnedX), FVector::XAxisVector, 1e-15, Name);
    }
}

TEST(Rotator, QuaternionRoundTrip)
{
    // Pitch stays strictly between -90 and 90, and yaw and roll within (-180, 180]; outside these
    // ranges the same rotation can come back as other angles.
    const FRotator Cases[] = {FRotator(10.0, 20.0, 30.0),   FRotator(-45.0, 135.0, -60.0), FRotator(0.0, -179.0, 5.0),
                              FRotator(89.0, -10.0, 170.0), FRotator(-89.5, 60.0, -120.0), FRotator(0.0, 0.0, 0.0),
                              FRotator(30.0, 180.0, 0.0)};
    for (const FRotator& In : Cases)
    {
        const FRotator Out = In.Quaternion().Rotator();
        EXPECT_NEAR(Out.Pitch, In.Pitch, 1e-9) << *In.ToString();
        EXPECT_NEAR(Out.Yaw, In.Yaw, 1e-9) << *In.ToString();
        EXPECT_NEAR(Out.Roll, In.Roll, 1e-9) << *In.ToString();
    }
}

TEST(Rotator, YawComesBackInTheHalfOpenRange)
{
    struct FCase
    {
        double YawIn;
        double YawOut;
    };
    // A yaw of -180 reads back as 180, 270 as -90, 359 as -1: the range is (-180, 180].
    const FCase Cases[] = {{-180.0, 180.0}, {180.0, 180.0}, {270.0, -90.0}, {359.0, -1.0},
                           {-90.0, -90.0},  {-45.0, -45.0}, {0.0, 0.0},     {-540.0, 180.0}};
    for (const FCase& Case : Cases)
    {
        // -540 is -180 less one full turn, so it also reads back as 180.
        const double Yaw = FRotator(0.0, Case.YawIn, 0.0).Quaternion().Rotator().Yaw;
        EXPECT_NEAR(Yaw, Case.YawOut, 1e-9) << Case.YawIn;
        EXPECT_GT(Yaw, -180.0) << Case.YawIn;
        EXPECT_LE(Yaw, 180.0) << Case.YawIn;
    }
    // A quaternion and its negative are the same half turn, and both must give 180; a sign carried
    // through would give -180, which is outside the range.
    EXPECT_EQ(FQuat(0.0, 0.0, 1.0, 0.0).Rotator().Yaw, 180.0);
    EXPECT_EQ(FQuat(0.0, 0.0, -1.0, 0.0).Rotator().Yaw, 180.0);
}

TEST(Rotator, StraightUpKeepsTheRotation)
{
    // With pitch at 90 or -90, yaw and roll turn about the same line and cannot be told apart. The
    // angles may therefore come back different, and only the turned axes are compared, with a
    // wider tolerance.
    for (const FRotator& In : {FRotator(90.0, 30.0, 10.0), FRotator(-90.0, -60.0, 25.0), FRotator(90.0, 0.0, 0.0)})
    {
        const FQuat Q = In.Quaternion();
        const FQuat Back = Q.Rotator().Quaternion();
        const FString Text = In.ToString();
        for (const FVector& Axis : {FVector::XAxisVector, FVector::YAxisVector, FVector::ZAxisVector})
        {
            ExpectNear(Back.RotateVector(Axis), Q.RotateVector(Axis), 1e-6, *Text);
        }
    }
}

TEST(Quat, CompositionTurnsByTheRightFirst)
{
    const FQuat Yaw90 = FRotator(0.0, 90.0, 0.0).Quaternion();
    const FQuat Pitch90 = FRotator(90.0, 0.0, 0.0).Quaternion();
    // (Yaw90 * Pitch90) pitches first: +X goes up and stays up.
    ExpectNear((Yaw90 * Pitch90).RotateVector(FVector::XAxisVector), FVector(0, 0, 1), 1e-15, "yaw after pitch");
    // The yaw goes first and takes +X to +Y, which is the axis of the pitch, so the pitch leaves
    // it there.
    ExpectNear((Pitch90 * Yaw90).RotateVector(FVector::XAxisVector), FVector(0, 1, 0), 1e-15, "pitch after yaw");
    // This constructor takes its angle in radians, unlike the degrees of FRotator.
    ExpectNear(FQuat(FVector::ZAxisVector, UE_HALF_PI).RotateVector(FVector::XAxisVector), FVector(0, 1, 0), 1e-15,
               "axis angle");
    // A quaternion of length zero cannot be scaled to length one, so it falls back to the
    // identity.
    EXPECT_TRUE(FQuat(0.0, 0.0, 0.0, 0.0).GetNormalized().Equals(FQuat::Identity, 0.0));
    EXPECT_TRUE(Yaw90.Equals(-Yaw90));
}

TEST(Quat, FindBetweenNormals)
{
    // The third and fourth pairs are opposite vectors, whose cross product is zero and gives no
    // axis to turn about. Any perpendicular axis will do there, so the test asks only that the
    // first vector lands on the second. The inputs must have length one, as in the last pair with
    // 0.36 + 0.64.
    const FVector Pairs[][2] = {{FVector(0, 0, 1), FVector(1, 0, 0)},
                                {FVector(0, 0, 1), FVector(0, 0, 1)},
                                {FVector(0, 0, 1), FVector(0, 0, -1)},
                                {FVector(1, 0, 0), FVector(-1, 0, 0)},
                                {FVector(0.6, 0.8, 0), FVector(0, 0.6, -0.8)}};
    for (const auto& Pair : Pairs)
    {
        ExpectNear(FQuat::FindBetweenNormals(Pair[0], Pair[1]).RotateVector(Pair[0]), Pair[1], 1e-12,
                   *Pair[1].ToString());
    }
}

TEST(Transform, ComposesChildThenParent)
{
    const FTransform Child(FRotator(0.0, 90.0, 0.0), FVector(100.0, 0.0, 0.0), FVector(2.0, 2.0, 2.0));
    const FTransform Parent(FRotator(0.0, 0.0, 90.0), FVector(0.0, 0.0, 50.0));
    const FVector Point(1.0, 2.0, 3.0);
    // The left factor is applied first, so a point goes through Child and then Parent.
    const FTransform World = Child * Parent;
    ExpectNear(World.TransformPosition(Point), Parent.TransformPosition(Child.TransformPosition(Point)), 1e-12,
               "compose");
    ExpectNear(World.InverseTransformPosition(World.TransformPosition(Point)), Point, 1e-12, "inverse position");
    // The scale is 2 on all three axes, so a single rotation, translation and scale can express
    // the whole inverse.
    ExpectNear(World.Inverse().TransformPosition(World.TransformPosition(Point)), Point, 1e-12, "inverse transform");
    // Taking Parent out of World must leave Child again.
    ExpectNear(World.GetRelativeTransform(Parent).TransformPosition(Point), Child.TransformPosition(Point), 1e-12,
               "relative");
    // (1, 2, 3) is scaled to (2, 4, 6), turned by yaw 90 to (-4, 2, 6) and moved by 100 to (96, 2,
    // 6).
    ExpectNear(Child.TransformPosition(Point), FVector(100.0 - 4.0, 2.0, 6.0), 1e-12, "scale, rotate, translate");
    EXPECT_EQ(FTransform().GetScale3D(), FVector::OneVector);
}

TEST(Box, GrowsFromEmpty)
{
    FBox Box(ForceInit);
    EXPECT_FALSE(Box.IsValid);
    Box += FVector(1.0, -2.0, 3.0);
    EXPECT_TRUE(Box.IsValid);
    // The first point sets the box outright. Had the box grown from the origin, Min would be (0,
    // -2, 0).
    EXPECT_EQ(Box.Min, FVector(1.0, -2.0, 3.0));
    Box += FVector(-1.0, 4.0, 3.0);
    EXPECT_EQ(Box.Min, FVector(-1.0, -2.0, 3.0));
    EXPECT_EQ(Box.Max, FVector(1.0, 4.0, 3.0));
    EXPECT_EQ(Box.GetCenter(), FVector(0.0, 1.0, 3.0));
    // The extent is half the size: Y runs from -2 to 4, so its centre is 1 and its extent 3, and
    // the flat Z gives 0.
    EXPECT_EQ(Box.GetExtent(), FVector(1.0, 3.0, 0.0));
    // The point lies on the face at X = 1, which counts for IsInsideOrOn but not for IsInside.
    EXPECT_TRUE(Box.IsInsideOrOn(FVector(1.0, 0.0, 3.0)));
    EXPECT_FALSE(Box.IsInside(FVector(1.0, 0.0, 3.0)));
}

TEST(MathUtility, RoundHalfFromZero)
{
    struct FCase
    {
        double In;
        double Out;
    };
    // Halves go away from zero, so 2.5 gives 3 and not the even 2. 0.49999999999999994 is the last
    // double below 0.5, where adding 0.5 and taking the floor would wrongly give 1. The product
    // 1.005 * 100.0 falls just short of 100.5 and gives 100, while 0.125 * 100.0 is exactly 12.5
    // and gives 13.
    const FCase Cases[] = {{0.5, 1.0},
                           {-0.5, -1.0},
                           {2.5, 3.0},
                           {-2.5, -3.0},
                           {0.49999999999999994, 0.0},
                           {-1234.5, -1235.0},
                           {1.005 * 100.0, 100.0},
                           {0.125 * 100.0, 13.0},
                           {69.99999880790710, 70.0},
                           {0.0, 0.0},
                           {-0.4, -0.0},
                           {1e300, 1e300}};
    for (const FCase& Case : Cases)
    {
        // EXPECT_EQ holds 0.0 and -0.0 equal, so the sign of a zero result is not checked.
        EXPECT_EQ(FMath::RoundHalfFromZero(Case.In), Case.Out) << Case.In;
    }
    EXPECT_TRUE(std::isnan(FMath::RoundHalfFromZero(NaN)));
    EXPECT_EQ(FMath::RoundHalfFromZero(-Inf), -Inf);
}

TEST(MathUtility, FinitenessByExponentBits)
{
    struct FCase
    {
        double Value;
        bool bFinite;
    };
    const FCase Cases[] = {{0.0, true},
                           {-0.0, true},
                           {std::numeric_limits<double>::max(), true},
                           {std::numeric_limits<double>::denorm_min(), true},
                           {Inf, false},
                           {-Inf, false},
                           {NaN, false},
                           {-NaN, false}};
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(FMath::IsFinite(Case.Value), Case.bFinite) << Case.Value;
        // Compared with std::isfinite on the narrowed value and not with bFinite, because the
        // largest double is finite while its float is infinite.
        EXPECT_EQ(FMath::IsFinite(static_cast<float>(Case.Value)),
                  static_cast<bool>(std::isfinite(static_cast<float>(Case.Value))));
    }
    EXPECT_FALSE(FMath::IsFinite(static_cast<float>(std::numeric_limits<double>::max())));
    EXPECT_TRUE(FMath::IsNaN(NaN));
    EXPECT_FALSE(FMath::IsNaN(Inf));
}

TEST(MathUtility, ClampAndUnwind)
{
    EXPECT_EQ(FMath::Clamp(5, 0, 3), 3);
    EXPECT_EQ(FMath::Clamp(-1.0, 0.0, 1.0), 0.0);
    // The result lies in (-180, 180], as for yaw: 540 - 360 = 180, -180 becomes 180, and -190 +
    // 360 = 170.
    EXPECT_EQ(FMath::UnwindDegrees(540.0), 180.0);
    EXPECT_EQ(FMath::UnwindDegrees(-180.0), 180.0);
    EXPECT_EQ(FMath::UnwindDegrees(-190.0), 170.0);
    // ClampAxis uses the range from 0 up to but not including 360, so two full turns give 0.
    EXPECT_EQ(FRotator::ClampAxis(-10.0), 350.0);
    EXPECT_EQ(FRotator::ClampAxis(720.0), 0.0);
}

TEST(Color, SrgbBytesRoundTrip)
{
    // Every byte must survive both ways: decoded from sRGB and encoded again, and reinterpreted as
    // linear with no curve at all.
    for (int32 Value = 0; Value < 256; ++Value)
    {
        const uint8 Byte = static_cast<uint8>(Value);
        const FColor Color(Byte, Byte, Byte, Byte);
        EXPECT_EQ(FLinearColor(Color).ToFColor(true), Color) << Value;
        EXPECT_EQ(Color.ReinterpretAsLinear().ToFColor(false), Color) << Value;
    }
    // Values outside 0 to 1 are clamped to 255 and 0, and 0.5 becomes 127, not 128.
    EXPECT_EQ(FLinearColor(2.0f, -1.0f, 0.5f, 1.0f).ToFColor(false), FColor(255, 0, 127, 255));
    // 128 / 255 is about 0.50196, and the sRGB curve ((0.50196 + 0.055) / 1.055) ^ 2.4 makes it
    // about 0.21586.
    EXPECT_NEAR(FLinearColor(FColor(128, 0, 0)).R, 0.21586, 1e-5);
}
} // namespace
