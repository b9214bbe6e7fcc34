/*
 * Checks the hydrostatic figures of a triangle hull cut by a level waterline against closed forms.
 * Boxes centred on the origin and a hull with a parabolic waterline allow volume, centres, areas
 * and inertias to be worked out by hand. The waterline search and the load-fraction solver are
 * checked by feeding the waterline they find back into ComputeHydrostatics. Heights are in the
 * frame of the triangle list, so a box 2 high reaches from -1 to 1.
 */
#include "Hydrostatics.h"

#include "BoatDefinition.h"
#include "MeshUtils.h"

#include <gtest/gtest.h>

namespace
{
struct FBoxCase
{
    double L, B, H;
};

TEST(Hydrostatics, HalfImmersedBoxes)
{
    const FBoxCase Cases[] = {{4, 2, 2}, {10, 3, 1.5}, {1, 1, 1}, {12.5, 0.7, 3.2}};
    for (const FBoxCase& C : Cases)
    {
        const FHydrostatics H = ComputeHydrostatics(MakeBoxMesh(C.L, C.B, C.H), 0.0);
        // The inertias grow with the fourth power of length, so their tolerance is scaled by L^3
        // B, which is at least L B^3 for these boxes.
        const double Tol = 1e-12 * C.L * C.L * C.L * C.B;
        SCOPED_TRACE(testing::Message() << C.L << " x " << C.B << " x " << C.H);
        EXPECT_NEAR(H.Volume, C.L * C.B * C.H / 2, 1e-12 * C.L * C.B * C.H);
        EXPECT_NEAR(H.CentreOfBuoyancy.X, 0.0, 1e-12);
        EXPECT_NEAR(H.CentreOfBuoyancy.Y, 0.0, 1e-12);
        EXPECT_NEAR(H.CentreOfBuoyancy.Z, -C.H / 4, 1e-12);
        EXPECT_NEAR(H.WaterplaneArea, C.L * C.B, 1e-12 * C.L * C.B);
        EXPECT_NEAR(H.FlotationX, 0.0, 1e-12);
        EXPECT_NEAR(H.FlotationY, 0.0, 1e-12);
        EXPECT_NEAR(H.WaterplaneInertiaT, C.L * C.B * C.B * C.B / 12, Tol);
        EXPECT_NEAR(H.WaterplaneInertiaL, C.B * C.L * C.L * C.L / 12, Tol);
        // The metacentre lies I / V above the centre of buoyancy. For the 4 x 2 x 2 box that is
        // 2.667 / 8 - 0.5 = -0.167.
        EXPECT_NEAR(H.MetacentreZT, H.WaterplaneInertiaT / H.Volume - C.H / 4, 1e-12 * C.L);
        EXPECT_NEAR(H.WaterlineLength, C.L, 1e-12);
        EXPECT_NEAR(H.WaterlineBeam, C.B, 1e-12);
        EXPECT_NEAR(H.LateralArea, C.L * C.H / 2, 1e-12 * C.L * C.H);
        EXPECT_NEAR(H.LateralCentroid.Z, -C.H / 4, 1e-12);
        EXPECT_EQ(H.LateralCentroid.Y, 0.0);
        // The bottom L B, two half-height sides L H / 2 and two half-height ends B H / 2; the open
        // cut at the waterline is not counted. The first box gives 8 + 8 + 4 = 20.
        EXPECT_NEAR(H.WettedArea, C.L * C.B + C.L * C.H + C.B * C.H, 1e-12 * C.L * C.L);
        EXPECT_NEAR(H.WetMinX, -C.L / 2, 1e-12);
        EXPECT_NEAR(H.WetMaxX, C.L / 2, 1e-12);
        EXPECT_DOUBLE_EQ(H.Draft, C.H / 2);
        EXPECT_EQ(H.WaterlineZ, 0.0);
    }
}

TEST(Hydrostatics, NothingDisplacedGivesZeros)
{
    const FTriangleList Box = MakeBoxMesh(4, 2, 2);
    // An empty list, a waterline below the box and one exactly at its bottom face. The whole
    // record stays zero, so WaterlineZ does not report the -1.5 or -1.0 passed in, and no figure
    // divides by the zero volume.
    for (const FHydrostatics& H :
         {ComputeHydrostatics({}, 0.0), ComputeHydrostatics(Box, -1.5), ComputeHydrostatics(Box, -1.0)})
    {
        EXPECT_EQ(H.Volume, 0.0);
        EXPECT_EQ(H.WaterplaneArea, 0.0);
        EXPECT_EQ(H.WettedArea, 0.0);
        EXPECT_EQ(H.MetacentreZT, 0.0);
        EXPECT_EQ(H.WaterlineZ, 0.0);
        EXPECT_EQ(H.Draft, 0.0);
    }
}

TEST(Hydrostatics, WaterlineAboveTheHullHasNoWaterplane)
{
    const FTriangleList Box = MakeBoxMesh(4, 2, 2);
    // At the top face every corner is on the waterline and counts as wet: still no crossing.
    for (const double Zw : {1.0, 3.0})
    {
        const FHydrostatics H = ComputeHydrostatics(Box, Zw);
        EXPECT_DOUBLE_EQ(H.Volume, 16.0) << Zw;
        EXPECT_EQ(H.WaterplaneArea, 0.0);
        EXPECT_EQ(H.WaterplaneInertiaT, 0.0);
        EXPECT_EQ(H.WaterlineLength, 0.0);
        EXPECT_EQ(H.WaterlineBeam, 0.0);
        // With no waterplane the inertia is zero, so both metacentres fall onto the centre of
        // buoyancy.
        EXPECT_EQ(H.MetacentreZT, H.CentreOfBuoyancy.Z);
        EXPECT_EQ(H.MetacentreZL, H.CentreOfBuoyancy.Z);
        EXPECT_NEAR(H.CentreOfBuoyancy.Z, 0.0, 1e-12);
        EXPECT_DOUBLE_EQ(H.WettedArea, 2 * (8 + 8 + 4));
        EXPECT_DOUBLE_EQ(H.Draft, Zw + 1.0);
        EXPECT_EQ(H.WaterlineZ, Zw);
    }
}

TEST(Hydrostatics, ShiftedWaterlineMeasuresFromTheWaterline)
{
    // A box floating deeper: the record's heights are in the list's frame, not the waterline's.
    const FHydrostatics H = ComputeHydrostatics(MakeBoxMesh(4, 2, 2), 0.5);
    EXPECT_NEAR(H.Volume, 4 * 2 * 1.5, 1e-12);
    EXPECT_NEAR(H.CentreOfBuoyancy.Z, -0.25, 1e-12);
    EXPECT_NEAR(H.LateralCentroid.Z, -0.25, 1e-12);
    // The area-weighted mean of the bottom at -1 and the four walls, whose wet part runs from -1
    // to 0.5 and so centres on -0.25: -12.5 / 26 = -0.481.
    EXPECT_NEAR(H.WettedCentroid.Z, (8 * -1.0 + 2 * 6 * -0.25 + 2 * 3 * -0.25) / (8 + 12 + 6), 1e-12);
    EXPECT_DOUBLE_EQ(H.Draft, 1.5);
}

TEST(Hydrostatics, TestHullWaterplaneMatchesItsParabola)
{
    // Waterline half-breadth (1 - r^2) B / 2: area 2/3 L B, inertia about x L B^3 / 12 * 16/35.
    const double L = 12.0, B = 4.0;
    // The mesh replaces the curved waterline by straight chords, so area and inertia only approach
    // the formulas; hence the fine 400 and the tolerances near 1e-3. Length and beam are reached
    // at mesh points and can be held much tighter.
    const FHydrostatics H = ComputeHydrostatics(MakeTestHullMesh(L, B, 2.0, 1.0, 400, 8), 0.0);
    EXPECT_NEAR(H.WaterplaneArea, 2.0 / 3.0 * L * B, 1e-3 * L * B);
    EXPECT_NEAR(H.WaterplaneInertiaT, L * B * B * B / 12 * 16.0 / 35.0, 2e-3 * L * B * B * B / 12);
    EXPECT_NEAR(H.WaterlineLength, L, 1e-9);
    EXPECT_NEAR(H.WaterlineBeam, B, 1e-9);
    EXPECT_NEAR(H.FlotationY, 0.0, 1e-12);
}

TEST(Hydrostatics, WaterlineForVolume)
{
    const FTriangleList Box = MakeBoxMesh(4, 2, 2);
    EXPECT_EQ(FindWaterlineForVolume({}, 5.0), 0.0);
    // Volumes out of range are held at the ends: zero or less gives the bottom, the full 16 or
    // more gives the top. In between, 2 m^3 over a base of 8 m^2 is 0.25 deep, so the waterline is
    // at -0.75.
    EXPECT_EQ(FindWaterlineForVolume(Box, 0.0), -1.0);
    EXPECT_EQ(FindWaterlineForVolume(Box, -3.0), -1.0);
    EXPECT_EQ(FindWaterlineForVolume(Box, 16.0), 1.0);
    EXPECT_EQ(FindWaterlineForVolume(Box, 100.0), 1.0);
    EXPECT_NEAR(FindWaterlineForVolume(Box, 8.0), 0.0, 1e-12);
    EXPECT_NEAR(FindWaterlineForVolume(Box, 2.0), -0.75, 1e-12);

    const FTriangleList Hull = MakeTestHullMesh(12.0, 4.0, 2.0, 1.0, 40, 8);
    const double Volume = 0.6 * ComputeEnclosedVolume(Hull);
    const double Zw = FindWaterlineForVolume(Hull, Volume);
    EXPECT_NEAR(ComputeHydrostatics(Hull, Zw).Volume, Volume, 1e-9 * Volume);
}

struct FCutCase
{
    double X, Z;
    bool bFound;
    double ZMin, ZMax, HalfBreadth;
};

TEST(Hydrostatics, StationCutOfBox)
{
    const FTriangleList Box = MakeBoxMesh(4, 2, 2);
    // ZMin and ZMax describe the whole section at X, whatever the Z asked for. At z = 2.0, above
    // the box, the section is still found but its half-breadth is 0, whereas an X beyond +-2 finds
    // nothing and leaves zeros.
    const FCutCase Cases[] = {
        {0.3, 0.0, true, -1, 1, 1}, {-1.9, 0.5, true, -1, 1, 1}, {1.0, 2.0, true, -1, 1, 0},
        {2.5, 0.0, false, 0, 0, 0}, {-2.5, 0.0, false, 0, 0, 0}, {0.0, -1.0, true, -1, 1, 1},
    };
    for (const FCutCase& C : Cases)
    {
        const FStationCut Cut = StationCut(Box, C.X, C.Z);
        EXPECT_EQ(Cut.bFound, C.bFound) << C.X << " " << C.Z;
        EXPECT_DOUBLE_EQ(Cut.ZMin, C.ZMin) << C.X << " " << C.Z;
        EXPECT_DOUBLE_EQ(Cut.ZMax, C.ZMax) << C.X << " " << C.Z;
        EXPECT_DOUBLE_EQ(Cut.HalfBreadth, C.HalfBreadth) << C.X << " " << C.Z;
    }
}

TEST(Hydrostatics, StationCutOfTestHullGivesWaterlineHalfBreadth)
{
    const double L = 12.0, B = 4.0;
    const FTriangleList Hull = MakeTestHullMesh(L, B, 2.0, 1.0, 40, 8);
    // At a station x_i = r L / 2 the waterline half-breadth is (1 - r^2) B / 2.
    for (const double R : {-0.5, 0.0, 0.25, 0.7})
    {
        const FStationCut Cut = StationCut(Hull, R * L / 2, 0.0);
        EXPECT_TRUE(Cut.bFound);
        // The tolerance can be this tight because at a station the breadth lies on the parabola
        // itself and not on a chord between stations.
        EXPECT_NEAR(Cut.HalfBreadth, (1 - R * R) * B / 2, 1e-12) << R;
        EXPECT_DOUBLE_EQ(Cut.ZMax, 1.0);
        EXPECT_DOUBLE_EQ(Cut.ZMin, -2.0);
    }
}

TEST(Hydrostatics, LoadFractionMeetsTheTargetHeight)
{
    FBoatDefinition Definition;
    Definition.HullTriangles = MakeBoxMesh(4, 2, 2);
    // The box at load 16400 kg displaces 16 m^3 in full; zB(f) = -1 + f, reference height 1.
    const double Target = 0.4;
    // A fraction f displaces 16 f over a base of 8, a depth of 2 f, so the centre of buoyancy lies
    // half way up at -1 + f.
    const FLoadFraction R = SolveLoadFraction(Definition, 16400.0, Target, 1.0, 1025.0);
    EXPECT_NEAR(R.Height, Target, 1e-9);
    EXPECT_NEAR(R.Load, R.Fraction * 16400.0, 1e-9);
    // Ties the three results together: the waterline found must displace the volume that carries
    // the reported load.
    EXPECT_NEAR(ComputeHydrostatics(Definition.HullTriangles, R.WaterlineZ).Volume, R.Load / 1025.0, 1e-6);
    // The limit itself counts as low.
    EXPECT_EQ(R.bLowFraction, R.Fraction <= 0.47);
}
} // namespace
