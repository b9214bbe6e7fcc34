/*
 * Converts between the core frame in metres and the engine's left-handed frame in centimetres.
 * Both directions mirror y, so positions, headings and rotations must all pass through here to
 * agree.
 */
#include "SailConversions.h"

#include <cmath>

FVector ToEngineLocation(const FPoint3& P)
{
    return FVector(P.X * 100.0, P.Y * -100.0, P.Z * 100.0);
}

FVector ToEngineLocation(const FBoatPose& Pose)
{
    return FVector(Pose.X * 100.0, Pose.Y * -100.0, Pose.Z * 100.0);
}

FVector ToEngineLocation(const FBoatPlacement& Placement)
{
    return FVector(Placement.X * 100.0, Placement.Y * -100.0, Placement.Z * 100.0);
}

FPoint3 ToSimPosition(const FVector& V)
{
    return FPoint3{V.X * 0.01, V.Y * -0.01, V.Z * 0.01};
}

double HeadingToEngineYaw(double HeadingDeg)
{
    // Heading 0 gives yaw -90, the engine's -Y, which is core +y. The result is not wrapped.
    return HeadingDeg - 90.0;
}

double EngineYawToHeading(double YawDeg)
{
    // fmod keeps the dividend's sign; "not greater than 0" also catches -0 and NaN (NaN stays NaN).
    double D = std::fmod(YawDeg + 90.0, 360.0);
    if (!(D > 0.0))
    {
        D += 360.0;
    }
    if (D >= 360.0)
    {
        D -= 360.0;
    }
    return D;
}

FQuat ToEngineRotation(const FQuatWXYZ& Q)
{
    // Mirroring y reverses turns about x and z but keeps those about y, hence the two negated
    // parts.
    return FQuat(-Q.X, Q.Y, -Q.Z, Q.W);
}

FQuat ToEngineRotation(const FBoatPose& Pose)
{
    return FQuat(-Pose.Qx, Pose.Qy, -Pose.Qz, Pose.Qw);
}

FTransform ToEngineTransform(const FBoatPose& Pose)
{
    return FTransform(ToEngineRotation(Pose), ToEngineLocation(Pose), FVector(1.0, 1.0, 1.0));
}
