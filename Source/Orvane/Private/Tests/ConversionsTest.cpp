/*
 * Checks the conversions between the core's frame (metres, y to the north) and the engine's
 * (centimetres, y reversed), for positions, headings, rotations and whole poses. The expected
 * values are written out by hand or built with two small quaternion helpers that work purely in
 * the core frame, so the conversions under test are not used to make their own answers. One-way
 * tests fix the signs and units, and the round trips then show that the two directions undo each
 * other.
 */
#include "CoreMinimal.h"
#include "Misc/AutomationTest.h"
#include "SailConversions.h"
#include "SailTestChecks.h"

#include <cmath>
#include <numbers>

namespace
{
constexpr double DegToRad = std::numbers::pi / 180.0;

// Hamilton product of two core quaternions: A * B turns by B first, then by A.
FQuatWXYZ CoreMultiply(const FQuatWXYZ& A, const FQuatWXYZ& B)
{
    return {A.W * B.W - A.X * B.X - A.Y * B.Y - A.Z * B.Z, A.W * B.X + A.X * B.W + A.Y * B.Z - A.Z * B.Y,
            A.W * B.Y - A.X * B.Z + A.Y * B.W + A.Z * B.X, A.W * B.Z + A.X * B.Y - A.Y * B.X + A.Z * B.W};
}

// The core orientation of a compass heading: a turn about the up axis by 90 degrees - heading.
FQuatWXYZ CoreHeading(double HeadingDeg)
{
    // Compass headings grow clockwise while a positive turn about the up axis runs
    // counter-clockwise from east, hence 90 - heading. Heading 0 gives a half angle of 45 degrees,
    // (0.7071, 0, 0, 0.7071), which turns the bow from +x to +y, north in the core.
    const double Half = (90.0 - HeadingDeg) * 0.5 * DegToRad;
    return {std::cos(Half), 0.0, 0.0, std::sin(Half)};
}
} // namespace

IMPLEMENT_SIMPLE_AUTOMATION_TEST(FOrvaneConversionsPositionTest, "Orvane.Conversions.Position", OrvaneTestFlags)
bool FOrvaneConversionsPositionTest::RunTest(const FString& /*Parameters*/)
{
    // Metres become centimetres and y changes sign. The three coordinates differ, so a swapped
    // axis would show as well.
    TestEqual(TEXT("x"), ToEngineLocation(FPoint3{1.0, 2.0, 3.0}), FVector(100.0, -200.0, 300.0));
    return true;
}

IMPLEMENT_SIMPLE_AUTOMATION_TEST(FOrvaneConversionsHeadingNorthTest, "Orvane.Conversions.HeadingNorth", OrvaneTestFlags)
bool FOrvaneConversionsHeadingNorthTest::RunTest(const FString& /*Parameters*/)
{
    // FRotator takes pitch, yaw, roll in that order, so the heading goes in the middle.
    const FVector Forward = FRotator(0.0, HeadingToEngineYaw(0.0), 0.0).RotateVector(FVector(1.0, 0.0, 0.0));
    TestTrue(TEXT("forward is Unreal -Y"), Forward.Equals(FVector(0.0, -1.0, 0.0), 1e-9));
    return true;
}

IMPLEMENT_SIMPLE_AUTOMATION_TEST(FOrvaneConversionsHeelToStarboardTest, "Orvane.Conversions.HeelToStarboard",
                                 OrvaneTestFlags)
bool FOrvaneConversionsHeelToStarboardTest::RunTest(const FString& /*Parameters*/)
{
    // Heading 0, then a positive heel of 10 degrees: a turn about the body's forward axis.
    const double HalfHeel = 10.0 * 0.5 * DegToRad;
    // Stands on the right of the product below, so the heel is applied first, about the body's own
    // x axis, and the heading turns the heeled body afterwards.
    const FQuatWXYZ Heel{std::cos(HalfHeel), std::sin(HalfHeel), 0.0, 0.0};
    const FQuat Engine = ToEngineRotation(CoreMultiply(CoreHeading(0.0), Heel));
    // The body's starboard side is the engine's +Y (right) of the mirrored body.
    const FVector Starboard = Engine.RotateVector(FVector(0.0, 1.0, 0.0));
    // The expected value is -sin(10 degrees): a unit vector to starboard dips by that much.
    TestEqual(TEXT("starboard side is down"), Starboard.Z, -0.17364817766693033, 1e-6);
    return true;
}

IMPLEMENT_SIMPLE_AUTOMATION_TEST(FOrvaneConversionsYawTest, "Orvane.Conversions.Yaw", OrvaneTestFlags)
bool FOrvaneConversionsYawTest::RunTest(const FString& /*Parameters*/)
{
    TestEqual(TEXT("yaw 0 faces east"), EngineYawToHeading(0.0), 90.0, 1e-9);
    TestEqual(TEXT("yaw -90 faces north"), EngineYawToHeading(-90.0), 0.0, 1e-9);
    return true;
}

IMPLEMENT_SIMPLE_AUTOMATION_TEST(FOrvaneConversionsPositionRoundTripTest, "Orvane.Conversions.PositionRoundTrip",
                                 OrvaneTestFlags)
bool FOrvaneConversionsPositionRoundTripTest::RunTest(const FString& /*Parameters*/)
{
    // A y reversal missing in both directions would cancel out here; the one-way position test is
    // what catches that.
    const FPoint3 Back = ToSimPosition(ToEngineLocation(FPoint3{1234.5, -987.25, 3.125}));
    TestEqual(TEXT("x"), Back.X, 1234.5, 1e-9);
    TestEqual(TEXT("y"), Back.Y, -987.25, 1e-9);
    TestEqual(TEXT("z"), Back.Z, 3.125, 1e-9);
    return true;
}

IMPLEMENT_SIMPLE_AUTOMATION_TEST(FOrvaneConversionsHeadingRoundTripTest, "Orvane.Conversions.HeadingRoundTrip",
                                 OrvaneTestFlags)
bool FOrvaneConversionsHeadingRoundTripTest::RunTest(const FString& /*Parameters*/)
{
    // 359 must come back as 359, not -1, and 0 as 0, not 360.
    for (const double Heading : {0.0, 45.0, 90.0, 180.0, 270.0, 359.0})
    {
        // Rotator() gives a yaw between -180 and 180, so heading 359 arrives as -91 rather than
        // 269, and adding 90 gives -1, which has to be wrapped to 359.
        const double Yaw = ToEngineRotation(CoreHeading(Heading)).Rotator().Yaw;
        TestEqual(TEXT("heading"), EngineYawToHeading(Yaw), Heading, 1e-6);
    }
    return true;
}

IMPLEMENT_SIMPLE_AUTOMATION_TEST(FOrvaneConversionsTransformTest, "Orvane.Conversions.Transform", OrvaneTestFlags)
bool FOrvaneConversionsTransformTest::RunTest(const FString& /*Parameters*/)
{
    // cos(45 degrees), which is also sin(45 degrees): as W and Z of the pose it makes the same
    // quaternion as CoreHeading(0), bow to the north.
    const double RootHalf = 0.7071067811865476;
    const FBoatPose Pose{1.0, 2.0, 3.0, RootHalf, 0.0, 0.0, RootHalf};
    const FTransform Transform = ToEngineTransform(Pose);
    TestEqual(TEXT("location"), Transform.GetLocation(), FVector(100.0, -200.0, 300.0));
    const FVector Forward = Transform.GetRotation().RotateVector(FVector(1.0, 0.0, 0.0));
    TestTrue(TEXT("forward is Unreal -Y"), Forward.Equals(FVector(0.0, -1.0, 0.0), 1e-6));
    const FVector Scale = Transform.GetScale3D();
    TestTrue(TEXT("unit scale"), std::fabs(Scale.X - 1.0) <= 1e-12 && std::fabs(Scale.Y - 1.0) <= 1e-12 &&
                                     std::fabs(Scale.Z - 1.0) <= 1e-12);
    return true;
}
