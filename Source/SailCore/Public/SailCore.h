// SailCore: the simulation core's only public header.
//
// Free functions on two opaque owning handles (a sea and a boat) and the plain records that cross
// the border. No engine type, string or container crosses it.
//
// Frames and units used by every record:
// - World frame: right-handed, x east, y north, z up, metres; z = 0 is the still-water level.
//   Compass angles are degrees from north towards east; a wind direction is where the wind comes from.
// - Body frame of the boat: right-handed, x forward, y to port, z up, metres, with its origin at the
//   reference origin (design waterline at the midship station).
// - Angles are radians unless a field name says Deg.
//
// Bad input never throws: invalid settings fall back to the defaults on creation and are refused on
// reconfiguration; non-finite placements, control values and step times are ignored.
#pragma once

#include <cstdint>

struct FSeaState;
struct FBoatSim;

// Owning handle of one sea; empty when Sea is null.
struct FSeaHandle
{
    FSeaState* Sea = nullptr;
};

// Owning handle of one boat; empty when Boat is null.
struct FBoatHandle
{
    FBoatSim* Boat = nullptr;
};

// Input of a sea.
struct FSeaSettings
{
    double WindSpeed = 6.0;   // true wind speed, m/s, valid 0 to 40
    double WindFromDeg = 0.0; // compass bearing the wind comes from, degrees, stored in [0, 360)
    uint64_t Seed = 1;        // wave generator seed, any value
    double SeaFactor = 0.7;   // roughness of the sea for the wind, valid 0 to 1.5
};

struct FSeaStats
{
    double SeaFactor = 0.0;             // the settings' sea factor
    double SignificantWaveHeight = 0.0; // m
    double PeakPeriod = 0.0;            // s
};

// One sinusoidal wave: elevation A * cos(k * (x * DirX + y * DirY) - Omega * t + Phase), world frame.
struct FWaveComponent
{
    double Amplitude = 0.0;  // m
    double Wavenumber = 0.0; // rad/m
    double Omega = 0.0;      // rad/s
    double DirX = 0.0;       // unit direction of travel, world x
    double DirY = 0.0;       // unit direction of travel, world y
    double Phase = 0.0;      // rad
};

// The island and its seabed, world frame, metres; always {500, -250, 130, 90, 325, 225, 35, -40}.
struct FIslandDesc
{
    double CentreX = 0.0;
    double CentreY = 0.0;
    double RadiusX = 0.0;      // shoreline semi-axis along x
    double RadiusY = 0.0;      // shoreline semi-axis along y
    double OuterRadiusX = 0.0; // semi-axis along x where the seabed reaches full depth
    double OuterRadiusY = 0.0; // semi-axis along y where the seabed reaches full depth
    double PeakHeight = 0.0;   // summit height
    double SeabedHeight = 0.0; // height of the open seabed (negative)
};

// Input of a reset: the reference origin in the world frame (m) and the attitude in degrees.
struct FBoatPlacement
{
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
    double HeadingDeg = 0.0; // compass heading of the bow
    double RollDeg = 0.0;    // positive puts the starboard side down
    double PitchDeg = 0.0;   // positive raises the bow
};

// Pose of the reference origin: world position (m) and the unit quaternion turning body into world vectors.
struct FBoatPose
{
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
    double Qw = 1.0;
    double Qx = 0.0;
    double Qy = 0.0;
    double Qz = 0.0;
};

// Hamilton quaternion stored scalar first; a vector v turns as q * v * q^-1.
struct FQuatWXYZ
{
    double W = 1.0;
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
};

// A point or vector in metres, in whichever frame the operation names.
struct FPoint3
{
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
};

struct FBoatControls
{
    double RudderAngle = 0.0; // radians, held within +-0.6108652381980153 (35 degrees)
    double Sheet = 0.5;       // 0 hauled in, 1 eased fully
    bool bSailUp = true;      // the mainsail is raised
};

// State of the mainsail as the sail force sets it; stored as a 32-bit integer.
enum class EMainsailState : int32_t
{
    Lowered = 0,
    Luffing = 1,
    Drawing = 2,
    Stalled = 3,
};

struct FBoatTelemetry
{
    double SimTime = 0.0;              // time simulated since the last reset, s
    double WorldTime = 0.0;            // world time at which the next step starts, s
    double SpeedThroughWater = 0.0;    // forward speed relative to the water at the centre of gravity, m/s
    double SpeedOverGround = 0.0;      // horizontal speed of the reference origin, m/s
    double HeadingDeg = 0.0;           // compass heading of the bow, [0, 360)
    double HeelDeg = 0.0;              // positive with the starboard side down
    double PitchDeg = 0.0;             // positive bow up
    double LeewayDeg = 0.0;            // 0 below 0.2 m/s
    double TrueWindSpeed = 0.0;        // m/s
    double TrueWindAngleDeg = 0.0;     // heading minus wind bearing, (-180, 180]; 0 without wind
    double ApparentWindSpeed = 0.0;    // m/s, as the sail force computes it
    double ApparentWindAngleDeg = 0.0; // body axes: 0 from ahead, positive from port, (-180, 180]
    double RudderDeg = 0.0;            // rudder angle, degrees
    double Sheet = 0.0;                // 0 to 1
    double BoomAngleDeg = 0.0;         // from the centre line; negative with the boom out to starboard
    int32_t MainsailState = 0;         // an EMainsailState value
    bool bGrounded = false;            // a hull vertex touched the seabed in the last step
    bool bRudderStalled = false;       // the rudder was stalled in the last step
};

// Rig and rudder geometry of the boat, body frame, metres, handed to the game for drawing.
struct FRigGeometry
{
    double MastX = 0.0; // mast foot, horizontal position
    double MastY = 0.0;
    double MastFootZ = 0.0;  // height of the mast foot
    double MastHeight = 0.0; // length of the mast above its foot
    double BoomZ = 0.0;      // height of the boom
    double BoomLength = 0.0;
    FPoint3 RudderRoot;       // lower end of the rudder's hinge line (heel)
    FPoint3 RudderTip;        // upper end of the rudder's hinge line (head)
    int32_t OutlineCount = 0; // valid points in Outline, 0 to 16
    FPoint3 Outline[16];      // rudder blade outline
    FPoint3 TillerRoot;       // where the tiller leaves the hinge line, above the head
    FPoint3 TillerEnd;        // the tiller's end, forward of its root at the same height
};

// ---- Sea ----

// Builds a sea from validated settings (invalid ones are replaced by the defaults); revision 1.
// Leaves the handle empty if the sea cannot be allocated.
void CreateSea(FSeaHandle& OutSea, const FSeaSettings& Settings);
// As CreateSea with the default settings {6.0, 0.0, 1, 0.7}.
void CreateDefaultSea(FSeaHandle& OutSea);
// Frees the sea and leaves the handle empty; an empty handle is accepted.
void DestroySea(FSeaHandle& Sea);
// False (sea unchanged) for invalid settings; true when unchanged or after a rebuild (revision + 1).
bool ReconfigureSea(FSeaHandle& Sea, const FSeaSettings& Settings);
FSeaSettings GetSeaSettings(const FSeaHandle& Sea);
FSeaStats GetSeaStats(const FSeaHandle& Sea);
int64_t GetSeaRevision(const FSeaHandle& Sea);
// Component lists: 0 or 32 entries; pointers valid until the sea is rebuilt or destroyed.
int32_t GetPrimaryWaveCount(const FSeaHandle& Sea);
const FWaveComponent* GetPrimaryWaves(const FSeaHandle& Sea);
int32_t GetDetailWaveCount(const FSeaHandle& Sea);
const FWaveComponent* GetDetailWaves(const FSeaHandle& Sea);
// Surface elevation (m) at world (x, y) and time t, from the primary components; 0 when calm.
double SampleSeaElevation(const FSeaHandle& Sea, double X, double Y, double T);
// Orbital water velocity (m/s, world frame) at a world point and time t.
FPoint3 SampleOrbitalVelocity(const FSeaHandle& Sea, const FPoint3& Point, double T);
// True wind velocity (m/s, world frame): the air's motion towards where the wind goes.
FPoint3 GetWindVector(const FSeaHandle& Sea);
// Height of the ground (island or seabed), m, at world (x, y).
double SampleSeabedHeight(const FSeaHandle& Sea, double X, double Y);
// The constant island description; the handle is not read.
FIslandDesc GetIslandDesc(const FSeaHandle& Sea);

// ---- Boat ----

// Builds the default boat, reset at the world origin, bow north, level, at world time 0.
// Leaves the handle empty if the boat cannot be allocated.
void CreateBoat(FBoatHandle& OutBoat);
// Frees the boat and leaves the handle empty; an empty handle is accepted.
void DestroyBoat(FBoatHandle& Boat);
// Places and stops the boat; nothing changes if a placement value is not finite; a non-finite
// world time keeps the boat's world time.
void ResetBoat(FBoatHandle& Boat, const FBoatPlacement& Placement, double WorldTime);
// Stores clamped finite rudder and sheet values; non-finite values keep the stored ones.
void SetBoatControls(FBoatHandle& Boat, const FBoatControls& Controls);
// One fixed step of 1/120 s from world time t in the given sea; nothing happens when t is not finite.
void StepBoat(FBoatHandle& Boat, const FSeaHandle& Sea, double T);
FBoatPose GetBoatPose(const FBoatHandle& Boat);
// World time at which the next step starts, s.
double GetBoatWorldTime(const FBoatHandle& Boat);
// Steps since the last reset times 0.008333333333333333 s.
double GetSimulatedTime(const FBoatHandle& Boat);
FBoatTelemetry GetBoatTelemetry(const FBoatHandle& Boat, const FSeaHandle& Sea);
FRigGeometry CopyRigGeometry(const FBoatHandle& Boat);
// Closed hull triangle list, body frame: vertex count (a multiple of 3) and the first vertex.
int32_t GetHullVertexCount(const FBoatHandle& Boat);
const FPoint3* GetHullVertices(const FBoatHandle& Boat);
// Open surfaces above the deck line, body frame, drawn two-sided.
int32_t GetTopsidesVertexCount(const FBoatHandle& Boat);
const FPoint3* GetTopsidesVertices(const FBoatHandle& Boat);
