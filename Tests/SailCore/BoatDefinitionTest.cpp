/*
 * Pins the numbers that define the boat, from the defaults of an empty definition to the
 * hydrostatics, masses, damping and rig of the default one. Tests of the built boat read one
 * shared definition; the others feed small hand-made sections or hydrostatics to a single
 * function, so that the expected value can be worked out by hand. Values that are copied or set
 * directly are compared exactly, while computed ones mostly get a tolerance or the few units in
 * the last place of EXPECT_DOUBLE_EQ.
 */
#include "BoatDefinition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Built on the first call and kept for the rest of the run; it is const, so no test can change it
// for the next.
const FBoatDefinition& DefaultBoat()
{
    static const FBoatDefinition Definition = BuildDefaultBoatDefinition();
    return Definition;
}

TEST(BoatDefinition, ConstructorValues)
{
    const FBoatDefinition D;
    EXPECT_TRUE(D.HullTriangles.empty());
    EXPECT_TRUE(D.TopsidesTriangles.empty());
    EXPECT_EQ(D.Mass, 1.0);
    EXPECT_EQ(D.Ixx, 1.0);
    EXPECT_EQ(D.Iyy, 1.0);
    EXPECT_EQ(D.Izz, 1.0);
    EXPECT_EQ(D.CentreOfGravity.X, 0.0);
    EXPECT_EQ(D.Resistance.WaterlineLength, 1.0);
    EXPECT_EQ(D.Resistance.DisplacedVolume, 0.0);
    EXPECT_EQ(D.Resistance.FormFactor, 0.3);
    EXPECT_EQ(D.Resistance.ResiduaryCoeff, 0.02);
    EXPECT_EQ(D.Resistance.ResiduaryBase, 0.1);
    EXPECT_TRUE(D.HullSections.Sections.empty());
    EXPECT_EQ(D.HullSections.CrossFlowDrag, 1.0);
    EXPECT_EQ(D.HullSections.MaxCrossFlowSlope, 0.36397);
    EXPECT_EQ(D.AddedMass.Surge, 0.0);
    EXPECT_EQ(D.AddedMass.Yaw, 0.0);
    EXPECT_EQ(D.Damping.Heave, 0.0);
    EXPECT_EQ(D.Drift.DisplacedVolume, 0.0);
    EXPECT_EQ(D.Drift.MinEncounterFactor, 0.3);
    EXPECT_EQ(D.Drift.MaxForceFraction, 0.05);
    EXPECT_EQ(D.Rudder.Area, 1.0);
    EXPECT_EQ(D.Rudder.StallAngle, 0.35);
    EXPECT_EQ(D.Rudder.StallBlend, 0.17);
    EXPECT_EQ(D.Rudder.ParasiticDrag, 0.01);
    EXPECT_EQ(D.Rudder.SpanEfficiency, 0.9);
    EXPECT_EQ(D.Rudder.FlatPlateDrag, 1.2);
    EXPECT_EQ(D.Rudder.WakeFraction, 0.2);
    EXPECT_EQ(D.Rudder.SideFlowFactor, 0.5);
    EXPECT_EQ(D.Mainsail.Area, 0.0);
    EXPECT_EQ(D.Rig.OutlineCount, 0);
    EXPECT_EQ(D.Rig.MastHeight, 0.0);
    // The last of the sixteen points: the unused tail of the outline is zeroed too.
    EXPECT_EQ(D.Rig.Outline[15].Z, 0.0);
    EXPECT_EQ(D.AtRest.Volume, 0.0);
    EXPECT_EQ(D.AtRest.Draft, 0.0);
}

// Name labels a failure, since the loop over the table checks every row with the same expression.
struct FReference
{
    const char* Name;
    double Value;
    double Expected;
};

TEST(BoatDefinition, DefaultBoatReferenceValues)
{
    const FBoatDefinition& D = DefaultBoat();
    const FHydrostatics& H = D.AtRest;
    const FReference Cases[] = {
        {"Volume", H.Volume, 34.77},
        {"CentreOfBuoyancy.X", H.CentreOfBuoyancy.X, -1.219},
        {"CentreOfBuoyancy.Z", H.CentreOfBuoyancy.Z, -0.5841},
        {"WaterplaneArea", H.WaterplaneArea, 38.67},
        {"MetacentreZT", H.MetacentreZT, 0.8989},
        {"MetacentreZL", H.MetacentreZL, 7.388},
        {"WettedArea", H.WettedArea, 66.44},
        {"LateralArea", H.LateralArea, 22.10},
        {"LateralCentroid.X", H.LateralCentroid.X, -1.492},
        {"WaterlineLength", H.WaterlineLength, 11.28},
        {"WaterlineBeam", H.WaterlineBeam, 4.616},
        {"WetMinX", H.WetMinX, -6.883},
        {"WetMaxX", H.WetMaxX, 4.400},
        {"Draft", H.Draft, 2.255},
        {"Mass", D.Mass, 35635},
        {"CentreOfGravity.X", D.CentreOfGravity.X, -1.219},
        {"CentreOfGravity.Z", D.CentreOfGravity.Z, -0.3254},
        {"Ixx", D.Ixx, 1.256e5},
        {"Iyy", D.Iyy, 2.835e5},
        {"Izz", D.Izz, 2.835e5},
        {"AddedMass.Surge", D.AddedMass.Surge, 1782},
        {"AddedMass.Sway", D.AddedMass.Sway, 7.045e4},
        {"AddedMass.Heave", D.AddedMass.Heave, 6.090e4},
        {"AddedMass.Roll", D.AddedMass.Roll, 4.125e4},
        {"AddedMass.Pitch", D.AddedMass.Pitch, 3.499e5},
        {"AddedMass.Yaw", D.AddedMass.Yaw, 6.687e5},
        {"Damping.Heave", D.Damping.Heave, 7.748e4},
        {"Damping.Pitch", D.Damping.Pitch, 5.227e5},
        {"Damping.Roll", D.Damping.Roll, 5.343e4},
        {"CentreOfEffort.X", D.Mainsail.CentreOfEffort.X, -1.192},
    };
    for (const FReference& C : Cases)
    {
        // Relative tolerance: rounding to four digits shifts a value by at most 5e-4 of itself.
        // Volume may be off by about 0.017; abs keeps the tolerance positive for negative
        // references such as -1.219.
        EXPECT_NEAR(C.Value, C.Expected, 5e-4 * std::abs(C.Expected)) << C.Name;
    }
    EXPECT_EQ(H.WaterlineZ, 0.0);
    EXPECT_NEAR(H.CentreOfBuoyancy.Y, 0.0, 1e-12);
    // The boat weighs as much as the water it displaces, at density 1025, so it floats at its rest
    // waterline. The exact comparisons here and below require these fields to follow from the same
    // hydrostatics.
    EXPECT_EQ(D.Mass, H.Volume * 1025.0);
    EXPECT_EQ(D.Mainsail.Area, 110.0);
    EXPECT_EQ(D.Mainsail.CentreOfEffort.Y, 0.0);
    EXPECT_EQ(D.Mainsail.CentreOfEffort.Z, 7.0);
    EXPECT_EQ(D.Resistance.WaterlineLength, H.WaterlineLength);
    EXPECT_EQ(D.Resistance.DisplacedVolume, H.Volume);
    EXPECT_EQ(D.Drift.DisplacedVolume, H.Volume);
    EXPECT_EQ(D.HullTriangles.size(), 2454u);
    EXPECT_EQ(D.TopsidesTriangles.size(), 747u);
}

TEST(BoatDefinition, CentreOfGravityGivesTheMetacentricHeight)
{
    const FBoatDefinition& D = DefaultBoat();
    EXPECT_EQ(D.CentreOfGravity.Y, 0.0);
    // With the centre of gravity at the X of the centre of buoyancy, weight and buoyancy give no
    // pitching moment at rest.
    EXPECT_EQ(D.CentreOfGravity.X, D.AtRest.CentreOfBuoyancy.X);
    const double CgDropUnit = 41.18918918918919 / 59.75;
    // The unit is about 0.6894, and 1.776 of it gives the 1.2243 that the next check pins as a
    // plain number. The reference table agrees: 0.8989 + 0.3254 = 1.2243.
    EXPECT_NEAR(D.AtRest.MetacentreZT - D.CentreOfGravity.Z, 1.7759999999999998 * CgDropUnit, 1e-12);
    EXPECT_NEAR(D.AtRest.MetacentreZT - D.CentreOfGravity.Z, 1.2243012552301256, 1e-12);
}

TEST(BoatDefinition, RudderAndRigFromTheGenerator)
{
    const FBoatDefinition& D = DefaultBoat();
    EXPECT_DOUBLE_EQ(D.Rudder.Area, 1.4963466740804652);
    EXPECT_EQ(D.Rudder.Root.Z, D.Rig.RudderRoot.Z);
    EXPECT_EQ(D.Rudder.Tip.X, D.Rig.RudderTip.X);
    EXPECT_DOUBLE_EQ(D.Rig.RudderRoot.X, -6.599224555640987);
    EXPECT_DOUBLE_EQ(D.Rig.RudderTip.Z, 0.6189415534254815);
    EXPECT_DOUBLE_EQ(D.Rig.MastX, 0.6014443946913179);
    EXPECT_EQ(D.Rig.MastY, 0.0);
    EXPECT_DOUBLE_EQ(D.Rig.MastFootZ, 0.8246900375213333);
    EXPECT_EQ(D.Rig.MastHeight, 14.0);
    EXPECT_EQ(D.Rig.BoomZ, D.Rig.MastFootZ + 1.0);
    EXPECT_EQ(D.Rig.BoomLength, 8.0);
    ASSERT_EQ(D.Rig.OutlineCount, 15);
    // The outline starts at the X of the rudder's root, and its fifteenth and last point lies at
    // the Z of the tip.
    EXPECT_EQ(D.Rig.Outline[0].X, D.Rig.RudderRoot.X);
    EXPECT_EQ(D.Rig.Outline[14].Z, D.Rig.RudderTip.Z);
    EXPECT_NEAR(D.Rig.TillerRoot.Z, 1.361916, 1e-6);
    EXPECT_EQ(D.Rig.TillerEnd.X, D.Rig.TillerRoot.X + 1.6);
}

// Longer outlines are cut, not refused: of 20 points the first 16 stay, in order. An empty outline
// gives a count of 0.
TEST(BoatDefinition, RigOutlineHoldsAtMostSixteenPoints)
{
    for (const std::size_t Count : {0u, 1u, 16u, 20u})
    {
        FHullGeometry Geometry;
        for (std::size_t I = 0; I < Count; ++I)
        {
            // X carries the point's index, so a dropped or reordered point shows up in the
            // comparison below.
            Geometry.RudderOutline.push_back(FPoint3{static_cast<double>(I), 0.0, 1.0});
        }
        const FRigGeometry Rig = MakeRigGeometry(Geometry);
        const std::size_t Kept = std::min<std::size_t>(Count, 16);
        ASSERT_EQ(Rig.OutlineCount, static_cast<int32_t>(Kept)) << Count;
        for (std::size_t I = 0; I < Kept; ++I)
        {
            EXPECT_EQ(Rig.Outline[I].X, static_cast<double>(I));
        }
    }
}

struct FSectionCountCase
{
    int32_t Count;
    std::size_t Sections;
};

// Count is a number of intervals held to 1 ... 32, and the sections are one more: 20 gives 21, -4
// gives 2, 40 gives 33.
TEST(BoatDefinition, SampledSectionsSpanTheWetLength)
{
    const FBoatDefinition& D = DefaultBoat();
    const FSectionCountCase Cases[] = {{20, 21}, {0, 2}, {-4, 2}, {1, 2}, {32, 33}, {40, 33}};
    for (const FSectionCountCase& C : Cases)
    {
        const FHullSections S = SampleHullSections(D, C.Count);
        // Must stop the test on a mismatch, because front() and back() of an empty list are
        // undefined.
        ASSERT_EQ(S.Sections.size(), C.Sections) << C.Count;
        EXPECT_EQ(S.CrossFlowDrag, 1.0);
        EXPECT_EQ(S.MaxCrossFlowSlope, 0.36397);
        EXPECT_EQ(S.Sections.front().X, D.AtRest.WetMinX);
        EXPECT_DOUBLE_EQ(S.Sections.back().X, D.AtRest.WetMaxX);
        // The hull closes to a point at both ends of the wet length, so the end sections have no
        // height or breadth.
        for (const FHullSection* End : {&S.Sections.front(), &S.Sections.back()})
        {
            EXPECT_EQ(End->ZMin, 0.0);
            EXPECT_EQ(End->ZMax, 0.0);
            EXPECT_EQ(End->HalfBreadth, 0.0);
        }
        // Inner sections only; with two sections the loop does not run. Each one must reach below
        // and above the waterline at Z = 0.
        for (std::size_t I = 1; I + 1 < S.Sections.size(); ++I)
        {
            const FHullSection& H = S.Sections[I];
            EXPECT_GT(H.X, S.Sections[I - 1].X);
            EXPECT_LT(H.ZMin, 0.0);
            EXPECT_GT(H.ZMax, 0.0);
            EXPECT_GT(H.HalfBreadth, 0.0);
            EXPECT_LE(H.HalfBreadth, D.AtRest.WaterlineBeam / 2);
        }
    }
    EXPECT_EQ(D.HullSections.Sections.size(), 21u);

    FBoatDefinition Empty;
    EXPECT_TRUE(SampleHullSections(Empty, 20).Sections.empty());
    FBoatDefinition Lifted;
    // Raised by 3, more than the draft of 2.255, the hull no longer touches the water and there is
    // nothing to sample.
    Lifted.HullTriangles = TranslateTriangles(D.HullTriangles, {0, 0, 3});
    EXPECT_TRUE(SampleHullSections(Lifted, 20).Sections.empty());
}

// The sections are 1 m apart with T = 1 and half-breadth 0.5. Sway is 1025 pi / 2 = 1610.07, heave
// a quarter of it through the half-breadth squared. Pitch and yaw are heave and sway times the
// squared arm 0.5 * 0.5. Surge is 5 % of the mass, 1000.
TEST(BoatDefinition, AddedMassOfTwoSections)
{
    const std::vector<FHullSection> Two = {{-0.5, -1, 1, 0.5}, {0.5, -1, 1, 0.5}};
    const FAddedMass A = ComputeAddedMass(Two, {0, 0, 0}, 1000.0);
    EXPECT_EQ(A.Surge, 50.0);
    EXPECT_DOUBLE_EQ(A.Sway, 1610.066234964769);
    EXPECT_DOUBLE_EQ(A.Heave, 402.5165587411922);
    EXPECT_DOUBLE_EQ(A.Roll, 402.5165587411922);
    EXPECT_DOUBLE_EQ(A.Pitch, 100.62913968529806);
    EXPECT_DOUBLE_EQ(A.Yaw, 402.5165587411922);
    // Fewer than two sections leave no length to integrate over, so only surge, which needs just
    // the mass, remains.
    for (const std::vector<FHullSection>& Few : {std::vector<FHullSection>{}, std::vector<FHullSection>{Two[0]}})
    {
        const FAddedMass F = ComputeAddedMass(Few, {0, 0, 0}, 1000.0);
        EXPECT_EQ(F.Surge, 50.0);
        EXPECT_EQ(F.Sway + F.Heave + F.Roll + F.Pitch + F.Yaw, 0.0);
    }
}

struct FDepthCase
{
    double ZMin, ZMax, Depth;
};

TEST(BoatDefinition, ImmersedDepthIsHeldToTheSection)
{
    // Sway mass per metre rho pi / 2 T^2, T = -ZMin held to 0 ... ZMax - ZMin.
    const FDepthCase Cases[] = {{-1, 1, 1}, {-2, -0.5, 1.5}, {0.5, 2, 0}, {0, 1, 0}, {-3, 0, 3}};
    // For -2 ... -0.5 the depth 2 is held to the section's height 1.5, giving 2.25 times the unit
    // sway; for 0.5 ... 2 the section is out of the water and -0.5 is held to 0.
    for (const FDepthCase& C : Cases)
    {
        // Two equal sections 1 m apart make the total equal to the value per metre.
        const std::vector<FHullSection> Two = {{0, C.ZMin, C.ZMax, 0}, {1, C.ZMin, C.ZMax, 0}};
        EXPECT_DOUBLE_EQ(ComputeAddedMass(Two, {0, 0, 0}, 0.0).Sway, 1610.066234964769 * C.Depth * C.Depth)
            << C.ZMin << " " << C.ZMax;
    }
}

TEST(BoatDefinition, DampingOfAnUnstableOrBrokenBoatIsZero)
{
    FHydrostatics H;
    H.Volume = 10.0;
    H.WaterplaneArea = 20.0;
    H.MetacentreZT = 0.5;
    H.MetacentreZL = 5.0;
    const FAddedMass None;
    // Centre of gravity above both metacentres: no restoring, no damping in pitch and roll.
    const FLinearDamping High = ComputeDampingCoefficients(1e4, 1e4, 1e5, 1e5, None, H, 6.0, 0.2, 0.1);
    EXPECT_GT(High.Heave, 0.0);
    EXPECT_EQ(High.Pitch, 0.0);
    EXPECT_EQ(High.Roll, 0.0);
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    // NaN compares false with everything, so a test for negative values alone would let it
    // through; the result must still be zero, not NaN.
    const FLinearDamping Broken = ComputeDampingCoefficients(NaN, NaN, NaN, 1e5, None, H, 0.0, 0.2, 0.1);
    EXPECT_EQ(Broken.Heave, 0.0);
    EXPECT_EQ(Broken.Pitch, 0.0);
    EXPECT_EQ(Broken.Roll, 0.0);
    // Heave: 2 zeta sqrt(k m) with k = rho g A_wp.
    const FLinearDamping Low = ComputeDampingCoefficients(1e4, 1e4, 1e5, 1e5, None, H, 0.0, 0.2, 0.1);
    // 10051.81625 is rho g, 1025 * 9.80665, and 0.4 is twice the ratio 0.2; the result is about
    // 17935.
    EXPECT_DOUBLE_EQ(Low.Heave, 0.4 * std::sqrt(1e4 * 20.0 * 10051.81625));
    // Roll uses the same formula with k = rho g V times the metacentric height, here 0.5 - 0, and
    // twice the ratio 0.1: about 4484.
    EXPECT_DOUBLE_EQ(Low.Roll, 0.2 * std::sqrt(0.5 * 10.0 * 10051.81625 * 1e4));
}

TEST(BoatDefinition, OffsetSectionsMovePositionsOnly)
{
    FHullSections S;
    S.Sections = {{1, -2, 3, 0.5}, {2, -1, 2, 0.7}};
    S.CrossFlowDrag = 0.8;
    // The offset's Y of 5 has nothing to act on, as a section stores no Y; the half-breadth is a
    // size and stays. The drag 0.8 differs from the default 1.0, so it shows that the value is
    // carried over.
    const FHullSections Moved = OffsetHullSections(S, {-1, 5, 0.25});
    ASSERT_EQ(Moved.Sections.size(), 2u);
    EXPECT_EQ(Moved.Sections[0].X, 0.0);
    EXPECT_EQ(Moved.Sections[0].ZMin, -1.75);
    EXPECT_EQ(Moved.Sections[1].ZMax, 2.25);
    EXPECT_EQ(Moved.Sections[1].HalfBreadth, 0.7);
    EXPECT_EQ(Moved.CrossFlowDrag, 0.8);
    EXPECT_EQ(Moved.MaxCrossFlowSlope, 0.36397);
}
} // namespace
