// The boat object: construction from the definition, reset, controls, the fixed step and the pose.
#include "BoatSim.h"

#include "Foils.h"
#include "HullWaveGrid.h"
#include "Island.h"
#include "StripTheory.h"
#include "WaveKinematics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace
{
// pi / 360: degrees to the half angle of a quaternion, in radians.
constexpr double HalfDegree = 0.008726646259971648;

void AppendCorners(std::vector<FPoint3>& Out, const FTriangleList& Triangles)
{
    Out.reserve(Triangles.size() * 3);
    for (const FHullTriangle& T : Triangles)
    {
        Out.push_back(T.A);
        Out.push_back(T.B);
        Out.push_back(T.C);
    }
}

bool IsFinitePlacement(const FBoatPlacement& P)
{
    return std::isfinite(P.X) && std::isfinite(P.Y) && std::isfinite(P.Z) && std::isfinite(P.HeadingDeg) &&
           std::isfinite(P.RollDeg) && std::isfinite(P.PitchDeg);
}

// Share of the hull's wetted area at rest that is wet now, held to [0, 1]; 0 when not a number or
// when the hull has no wetted area at rest.
double ImmersionRatio(double WettedArea, double WettedAreaAtRest)
{
    if (!(WettedAreaAtRest > 0.0))
    {
        return 0.0;
    }
    const double Ratio = WettedArea / WettedAreaAtRest;
    if (std::isnan(Ratio))
    {
        return 0.0;
    }
    return std::clamp(Ratio, 0.0, 1.0);
}

FAddedMass ScaleAddedMass(const FAddedMass& A, double Ratio)
{
    return {A.Surge * Ratio, A.Sway * Ratio, A.Heave * Ratio, A.Roll * Ratio, A.Pitch * Ratio, A.Yaw * Ratio};
}
} // namespace

FBoatSim::FBoatSim(const FBoatDefinition& Definition)
    : CgOffset(Definition.CentreOfGravity), MassProps{Definition.Mass, Definition.Ixx, Definition.Iyy, Definition.Izz},
      RigGeometry(Definition.Rig), Resistance(Definition.Resistance), AddedMass(Definition.AddedMass),
      WettedAreaAtRest(Definition.AtRest.WettedArea), Damping(Definition.Damping), Drift(Definition.Drift),
      Rudder(Definition.Rudder), Mainsail(Definition.Mainsail)
{
    AppendCorners(HullVertices, Definition.HullTriangles);
    AppendCorners(TopsidesVertices, Definition.TopsidesTriangles);

    const FPoint3 ToCg = Vec3::Scale(CgOffset, -1.0);
    PhysicsMesh = BuildIndexedMesh(TranslateTriangles(Definition.HullTriangles, ToCg));
    for (const FPoint3& V : PhysicsMesh.Vertices)
    {
        MaxVertexDistance = std::max(MaxVertexDistance, Vec3::Length(V));
    }
    HullSections = OffsetHullSections(Definition.HullSections, ToCg);
    Rudder.Root = Vec3::Add(Rudder.Root, ToCg);
    Rudder.Tip = Vec3::Add(Rudder.Tip, ToCg);
    Mainsail.CentreOfEffort = Vec3::Add(Mainsail.CentreOfEffort, ToCg);

    // The pressure integration resizes these to the vertex count and the wave grid reserves its
    // largest size; doing both now keeps every step, the first included, free of allocation.
    const size_t VertexCount = PhysicsMesh.Vertices.size();
    PressureWorkspace.VertexOffsets.resize(VertexCount);
    PressureWorkspace.VertexPoints.resize(VertexCount);
    PressureWorkspace.VertexHeads.resize(VertexCount);
    PressureWorkspace.VertexCells.resize(VertexCount);
    PressureWorkspace.Grid.Values.reserve(size_t{HullWaveGridMaxCount} * HullWaveGridMaxCount * DecayLevelCount);
}

void FBoatSim::Reset(const FBoatPlacement& Placement, double NewWorldTime)
{
    if (!IsFinitePlacement(Placement))
    {
        return;
    }
    // Roll about body x, then pitch about body y (minus the pitch: positive raises the bow), then
    // yaw about z by 90 degrees minus the compass heading, since body x at yaw 0 points east.
    const double Roll = Placement.RollDeg * HalfDegree;
    const double Pitch = Placement.PitchDeg * -HalfDegree;
    const double Yaw = (90.0 - Placement.HeadingDeg) * HalfDegree;
    const FQuatWXYZ QRoll{std::cos(Roll), std::sin(Roll), 0.0, 0.0};
    const FQuatWXYZ QPitch{std::cos(Pitch), 0.0, std::sin(Pitch), 0.0};
    const FQuatWXYZ QYaw{std::cos(Yaw), 0.0, 0.0, std::sin(Yaw)};
    State.Orientation = QuatMultiply(QuatMultiply(QYaw, QPitch), QRoll);
    State.Position = Vec3::Add({Placement.X, Placement.Y, Placement.Z}, RotateVector(State.Orientation, CgOffset));
    State.Velocity = {};
    State.AngularVelocity = {};
    StepCount = 0;
    bGrounded = false;
    bRudderStalled = false;
    if (std::isfinite(NewWorldTime))
    {
        WorldTime = NewWorldTime;
    }
}

void FBoatSim::SetControls(const FBoatControls& NewControls)
{
    if (std::isfinite(NewControls.RudderAngle))
    {
        Controls.RudderAngle = std::clamp(NewControls.RudderAngle, -MaxRudderAngle, MaxRudderAngle);
    }
    if (std::isfinite(NewControls.Sheet))
    {
        Controls.Sheet = std::clamp(NewControls.Sheet, 0.0, 1.0);
    }
    Controls.bSailUp = NewControls.bSailUp;
}

void FBoatSim::Step(const FSeaState& Sea, double T)
{
    if (!std::isfinite(T))
    {
        return;
    }
    const FWrench Weight{{0.0, 0.0, -MassProps.Mass * Gravity}, {}};

    // The pressure rebuilds the step's wave grid, which the rudder and the strip loads then sample:
    // only the cells of the hull vertices and of their points are filled.
    std::array<FPoint3, 2 + 2 * MaxStripSections> ReadPoints;
    const std::array<FPoint3, 2> RudderEnds = RudderGridPoints(Rudder, State);
    ReadPoints[0] = RudderEnds[0];
    ReadPoints[1] = RudderEnds[1];
    std::array<FPoint3, 2 * MaxStripSections> StripPoints;
    const int32_t StripPointCount = StripGridPoints(HullSections, State, StripPoints);
    std::copy(StripPoints.begin(), StripPoints.begin() + StripPointCount, ReadPoints.begin() + 2);
    const FPressureLoads Pressure =
        ComputeHullPressure(PhysicsMesh, State, Sea, T, PressureWorkspace,
                            std::span<const FPoint3>(ReadPoints.data(), 2 + static_cast<size_t>(StripPointCount)));
    const FHullWaveGrid& Grid = PressureWorkspace.Grid;
    const FRudderLoads RudderLoads = ComputeRudderForce(Rudder, State, Sea, Grid, Controls.RudderAngle, T);
    bRudderStalled = RudderLoads.bStalled;

    // A hull lifted out of the water loses its added mass.
    const FAddedMass Added = ScaleAddedMass(AddedMass, ImmersionRatio(Pressure.WettedArea, WettedAreaAtRest));

    const FOrbitalKinematics Water = ComputeOrbitalMotion(Sea, State.Position, T);
    const FPoint3 Relative = WaterRelativeVelocity(State, {}, Water.Velocity);

    const FSailLoads Sail = ComputeSailForce(Mainsail, State, Sea, Controls.bSailUp, Controls.Sheet, T);
    const FWrench WaveDrift = ComputeWaveDrift(Damping, Drift, State, Sea, Relative);
    const FWrench WaveInertia = ComputeWaveInertiaForce(Added, State, Water.Acceleration);
    const FWrench LinearDamping = ComputeDampingWrench(Damping, State, Relative);
    const FWrench Strips = ComputeStripTheoryLoads(HullSections, State, Sea, Grid, T);
    const FWrench HullResistance = ComputeHullResistance(Resistance, State, Sea, Pressure, T);

    // Summed pairwise in this fixed order: a different order changes the last bits of every result.
    FWrench Total = AddWrench(Weight, Pressure.Wrench);
    Total = AddWrench(Total, HullResistance);
    Total = AddWrench(Total, Strips);
    Total = AddWrench(Total, LinearDamping);
    Total = AddWrench(Total, WaveInertia);
    Total = AddWrench(Total, WaveDrift);
    Total = AddWrench(Total, RudderLoads.Wrench);
    Total = AddWrench(Total, Sail.Wrench);

    // The per-vertex contact runs only where the ground can reach the hull.
    bGrounded = false;
    const FPoint3& Cg = State.Position;
    if (MayTouchSeabed(Cg.X, Cg.Y, MaxVertexDistance, Cg.Z - MaxVertexDistance))
    {
        const FContactLoads ContactLoads = ComputeSeabedContact(Contact, PhysicsMesh, State, Sea);
        Total = AddWrench(Total, ContactLoads.Wrench);
        bGrounded = ContactLoads.ContactCount > 0;
    }

    IntegrateRigidBody(State, MassProps, Added, Total, StepSeconds);
    ++StepCount;
    WorldTime = T + StepSeconds;
}

FBoatPose FBoatSim::Pose() const
{
    const FPoint3 Origin = Vec3::Sub(State.Position, RotateVector(State.Orientation, CgOffset));
    const FQuatWXYZ& Q = State.Orientation;
    return {Origin.X, Origin.Y, Origin.Z, Q.W, Q.X, Q.Y, Q.Z};
}

double FBoatSim::SimulatedTime() const
{
    return static_cast<double>(StepCount) * StepSeconds;
}
