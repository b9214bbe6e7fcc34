// Telemetry of the boat. Angles are reported in degrees; the frames are the world frame (x east,
// y north, z up) and the body frame (x forward, y to port, z up).
#include "BoatTelemetry.h"

#include "Foils.h"
#include "HullLoads.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double DegreesPerRadian = 57.29577951308232;
constexpr double InversePi = 0.3183098861837907;

// Compass bearing of the horizontal part of the world vector F, in [0, 360): 0 north, 90 east.
double CompassHeading(const FPoint3& F)
{
    double H = std::fmod(std::atan2(F.X, F.Y) * DegreesPerRadian, 360.0);
    if (!(H > 0.0))
    {
        H += 360.0;
    }
    if (H >= 360.0)
    {
        H -= 360.0;
    }
    return H;
}

// Heel from the world port axis P and up axis U, (-180, 180]: positive with the starboard side down.
double HeelAngle(const FPoint3& P, const FPoint3& U)
{
    const double A = std::asin(std::clamp(P.Z, -1.0, 1.0)) * DegreesPerRadian;
    if (U.Z < 0.0)
    {
        // Past 90 degrees of heel: the angle continues from the side the port axis points to.
        return std::copysign(180.0, P.Z) - A;
    }
    return A;
}

// Heading minus the bearing the wind comes from, in (-180, 180].
double TrueWindAngle(double HeadingDeg, const FPoint3& Wind)
{
    double A = std::fmod(HeadingDeg - std::atan2(-Wind.X, -Wind.Y) * DegreesPerRadian, 360.0);
    if (A > 180.0)
    {
        A -= 360.0;
    }
    else if (!(A > -180.0))
    {
        A += 360.0;
    }
    return A;
}
} // namespace

FBoatTelemetry ComputeBoatTelemetry(const FBoatSim& Boat, const FSeaState& Sea)
{
    const FRigidBodyState& State = Boat.State;
    FBoatTelemetry T;
    T.SimTime = Boat.SimulatedTime();
    T.WorldTime = Boat.WorldTime;

    const FPoint3 Forward = RotateVector(State.Orientation, {1.0, 0.0, 0.0});
    const FPoint3 Port = RotateVector(State.Orientation, {0.0, 1.0, 0.0});
    const FPoint3 Up = RotateVector(State.Orientation, {0.0, 0.0, 1.0});
    T.HeadingDeg = CompassHeading(Forward);
    T.HeelDeg = HeelAngle(Port, Up);
    T.PitchDeg = std::asin(std::clamp(Forward.Z, -1.0, 1.0)) * DegreesPerRadian;

    const FPoint3 Relative = WaterRelativeVelocityAt(State, Sea, {}, Boat.WorldTime);
    T.SpeedThroughWater = Relative.X;
    const FPoint3 Ground = PointVelocity(State, Vec3::Scale(Boat.CgOffset, -1.0));
    T.SpeedOverGround = std::hypot(Ground.X, Ground.Y);
    // Below 0.2 m/s through the water the direction of drift means nothing.
    if (std::hypot(Relative.X, Relative.Y) >= 0.2)
    {
        T.LeewayDeg = std::atan2(Relative.Y, Relative.X) * -DegreesPerRadian;
    }

    const FPoint3 Wind = ComputeWindVector(Sea);
    T.TrueWindSpeed = std::hypot(Wind.X, Wind.Y);
    if (T.TrueWindSpeed >= 1e-6)
    {
        T.TrueWindAngleDeg = TrueWindAngle(T.HeadingDeg, Wind);
    }

    const FBoatControls& Controls = Boat.Controls;
    const FSailLoads Sail =
        ComputeSailForce(Boat.Mainsail, State, Sea, Controls.bSailUp, Controls.Sheet, Boat.WorldTime);
    T.ApparentWindSpeed = Sail.ApparentWindSpeed;
    T.ApparentWindAngleDeg = Sail.ApparentWindAngle * 180.0 * InversePi;
    T.BoomAngleDeg = Sail.BoomAngle * 180.0 * InversePi;
    T.MainsailState = Sail.State;

    T.RudderDeg = Controls.RudderAngle * DegreesPerRadian;
    T.Sheet = Controls.Sheet;
    T.bGrounded = Boat.bGrounded;
    T.bRudderStalled = Boat.bRudderStalled;
    return T;
}
