// The default boat: hull lists from the generator, mass and inertias from its hydrostatics at rest,
// sections, added masses and damping for the force models, rudder, sail and rig geometry.
#include "BoatDefinition.h"

#include "HullMesh.h"

#include <algorithm>
#include <cmath>

FBoatDefinition BuildDefaultBoatDefinition()
{
    FHullGeometry Geometry = GenerateHullMeshes(34, 16);
    FBoatDefinition Definition;
    Definition.HullTriangles = std::move(Geometry.HullTriangles);
    Definition.TopsidesTriangles = std::move(Geometry.TopsidesTriangles);

    const FHydrostatics AtRest = ComputeHydrostatics(Definition.HullTriangles, 0.0);
    Definition.AtRest = AtRest;
    Definition.Mass = AtRest.Volume * WaterDensity;
    // On the centre plane above the centre of buoyancy, at a transverse metacentric height of 6
    // table units; the factor is the double next below 1.776.
    Definition.CentreOfGravity =
        FPoint3{AtRest.CentreOfBuoyancy.X, 0.0, AtRest.MetacentreZT - 1.7759999999999998 * Geometry.CgDropUnit};

    // Radii of gyration: 0.8 of the largest half-breadth in roll, a quarter of the waterline length
    // in pitch and yaw.
    double HalfBeam = 0.0;
    for (const FHullTriangle& T : Definition.HullTriangles)
    {
        HalfBeam = std::max({HalfBeam, std::abs(T.A.Y), std::abs(T.B.Y), std::abs(T.C.Y)});
    }
    Definition.Ixx = Definition.Mass * HalfBeam * HalfBeam * 0.6400000000000001;
    const double L = AtRest.WaterlineLength;
    Definition.Iyy = (L * Definition.Mass) * (L * 0.0625);
    Definition.Izz = Definition.Iyy;

    Definition.Resistance.WaterlineLength = L;
    Definition.Resistance.DisplacedVolume = AtRest.Volume;
    Definition.HullSections = SampleHullSections(Definition, 20);
    Definition.AddedMass =
        ComputeAddedMass(Definition.HullSections.Sections, Definition.CentreOfGravity, Definition.Mass);
    Definition.Damping =
        ComputeDampingCoefficients(Definition.Mass, Definition.Ixx, Definition.Iyy, Definition.Izz,
                                   Definition.AddedMass, AtRest, Definition.CentreOfGravity.Z, 0.2, 0.1);
    Definition.Drift.DisplacedVolume = AtRest.Volume;

    Definition.Rudder.Root = Geometry.RudderHeel;
    Definition.Rudder.Tip = Geometry.RudderHead;
    Definition.Rudder.Area = Geometry.RudderArea;

    // 0.3 m ahead of the centre of the lateral area, 7.0 m above the design waterline.
    Definition.Mainsail.Area = 110.0;
    Definition.Mainsail.CentreOfEffort = FPoint3{AtRest.LateralCentroid.X + 0.3, 0.0, 7.0};

    Definition.Rig = MakeRigGeometry(Geometry);
    return Definition;
}

FRigGeometry MakeRigGeometry(const FHullGeometry& Geometry)
{
    FRigGeometry Rig;
    Rig.MastX = Geometry.MastFoot.X;
    Rig.MastY = Geometry.MastFoot.Y;
    Rig.MastFootZ = Geometry.MastFoot.Z;
    Rig.MastHeight = 14.0;
    Rig.BoomZ = Rig.MastFootZ + 1.0;
    Rig.BoomLength = 8.0;
    Rig.RudderRoot = Geometry.RudderHeel;
    Rig.RudderTip = Geometry.RudderHead;
    constexpr std::size_t OutlineCapacity = sizeof(Rig.Outline) / sizeof(Rig.Outline[0]);
    const std::size_t OutlineCount = std::min(Geometry.RudderOutline.size(), OutlineCapacity);
    Rig.OutlineCount = static_cast<int32_t>(OutlineCount);
    std::copy_n(Geometry.RudderOutline.begin(), OutlineCount, Rig.Outline);
    Rig.TillerRoot = Geometry.TillerRoot;
    Rig.TillerEnd = Geometry.TillerEnd;
    return Rig;
}

FHullSections SampleHullSections(const FBoatDefinition& Definition, int32_t Count)
{
    FHullSections Result;
    const FHydrostatics H = ComputeHydrostatics(Definition.HullTriangles, 0.0);
    if (!(H.WetMaxX > H.WetMinX))
    {
        return Result;
    }
    const int32_t N = std::clamp(Count, 1, 32);
    Result.Sections.resize(static_cast<std::size_t>(N) + 1);
    for (int32_t I = 0; I <= N; ++I)
    {
        FHullSection& Section = Result.Sections[static_cast<std::size_t>(I)];
        Section.X = (H.WetMaxX - H.WetMinX) * I / N + H.WetMinX;
        // The two end sections keep no depth or breadth.
        if (I > 0 && I < N)
        {
            const FStationCut Cut = StationCut(Definition.HullTriangles, Section.X, 0.0);
            Section.ZMin = Cut.ZMin;
            Section.ZMax = Cut.ZMax;
            Section.HalfBreadth = Cut.HalfBreadth;
        }
    }
    return Result;
}

FAddedMass ComputeAddedMass(const std::vector<FHullSection>& Sections, const FPoint3& CentreOfGravity, double Mass)
{
    FAddedMass Added;
    Added.Surge = 0.05 * Mass;
    if (Sections.size() < 2)
    {
        return Added;
    }
    struct FStrip
    {
        double Sway, Heave, Roll, Pitch, Yaw;
    };
    // Per-metre values of one section: sway mass from its immersed depth, heave mass from its
    // half-breadth; the sway mass acts 4T/(3 pi) below the waterline.
    const auto PerMetre = [&](const FHullSection& S) {
        const double Height = S.ZMax - S.ZMin;
        const double T = Height < -S.ZMin ? Height : (S.ZMin <= 0.0 ? -S.ZMin : 0.0);
        const double Mt = WaterHalfRhoPi * T * T;
        const double Mb = WaterHalfRhoPi * S.HalfBreadth * S.HalfBreadth;
        const double Zg = CentreOfGravity.Z;
        const double Dx = S.X - CentreOfGravity.X;
        return FStrip{Mt, Mb, (Zg * Zg + T * T / 4.0 + 0.8488263631567752 * Zg * T) * Mt, Dx * Dx * Mb, Dx * Dx * Mt};
    };
    for (std::size_t I = 0; I + 1 < Sections.size(); ++I)
    {
        const FStrip F0 = PerMetre(Sections[I]);
        const FStrip F1 = PerMetre(Sections[I + 1]);
        const double Dx = Sections[I + 1].X - Sections[I].X;
        Added.Sway += (F0.Sway + F1.Sway) * Dx * 0.5;
        Added.Heave += (F0.Heave + F1.Heave) * Dx * 0.5;
        Added.Roll += (F0.Roll + F1.Roll) * Dx * 0.5;
        Added.Pitch += (F0.Pitch + F1.Pitch) * Dx * 0.5;
        Added.Yaw += (F0.Yaw + F1.Yaw) * Dx * 0.5;
    }
    return Added;
}

FLinearDamping ComputeDampingCoefficients(double Mass, double Ixx, double Iyy, double Izz, const FAddedMass& Added,
                                          const FHydrostatics& AtRest, double CentreOfGravityZ, double ZetaHeavePitch,
                                          double ZetaRoll)
{
    (void)Izz; // yaw is not damped here
    // 2 zeta sqrt(k M); a negative or not-a-number product gives no damping.
    const auto Critical = [](double Zeta, double Product) {
        return 2.0 * Zeta * std::sqrt(Product > 0.0 ? Product : 0.0);
    };
    FLinearDamping Damping;
    Damping.Heave = Critical(ZetaHeavePitch, (Mass + Added.Heave) * AtRest.WaterplaneArea * WaterRhoG);
    Damping.Pitch = Critical(ZetaHeavePitch, (Iyy + Added.Pitch) * (AtRest.MetacentreZL - CentreOfGravityZ) *
                                                 AtRest.Volume * WaterRhoG);
    Damping.Roll =
        Critical(ZetaRoll, (AtRest.MetacentreZT - CentreOfGravityZ) * AtRest.Volume * WaterRhoG * (Added.Roll + Ixx));
    return Damping;
}

FHullSections OffsetHullSections(const FHullSections& Sections, const FPoint3& Offset)
{
    FHullSections Result = Sections;
    for (FHullSection& S : Result.Sections)
    {
        S.X += Offset.X;
        S.ZMin += Offset.Z;
        S.ZMax += Offset.Z;
    }
    return Result;
}
