// Fixtures shared by the suites of the core's internal parts: the calm and the default sea, the default
// boat's hull about its centre of gravity, and checks of sea settings and of the fixed island.
#pragma once

#include "BoatDefinition.h"
#include "MeshUtils.h"
#include "SailCore.h"
#include "SeaState.h"

#include <gtest/gtest.h>

#include <cmath>

inline constexpr double RhoG = 10051.81625; // sea water's density times gravity, N/m^3

// No wind and no waves: still water at z = 0.
inline const FSeaState& CalmSea()
{
    static const FSeaState Sea({0.0, 0.0, 1, 0.0});
    return Sea;
}

inline const FSeaState& DefaultSea()
{
    static const FSeaState Sea(DefaultSeaSettings);
    return Sea;
}

// The default boat and its hull mesh in body axes about the centre of gravity, as the boat's step uses it.
struct FDefaultBoat
{
    FBoatDefinition Def = BuildDefaultBoatDefinition();
    FIndexedMesh Mesh = BuildIndexedMesh(TranslateTriangles(
        Def.HullTriangles, {-Def.CentreOfGravity.X, -Def.CentreOfGravity.Y, -Def.CentreOfGravity.Z}));
};

inline const FDefaultBoat& DefaultBoat()
{
    static const FDefaultBoat Boat;
    return Boat;
}

// Every field the same to the bit.
inline void ExpectSameSettings(const FSeaSettings& Actual, const FSeaSettings& Expected)
{
    EXPECT_EQ(Actual.WindSpeed, Expected.WindSpeed);
    EXPECT_EQ(Actual.WindFromDeg, Expected.WindFromDeg);
    EXPECT_EQ(Actual.Seed, Expected.Seed);
    EXPECT_EQ(Actual.SeaFactor, Expected.SeaFactor);
}

// A turn about the vertical axis, radians anticlockwise seen from above.
inline FQuatWXYZ Yaw(double Angle)
{
    return {std::cos(Angle / 2), 0.0, 0.0, std::sin(Angle / 2)};
}

// The island is the same in every sea.
inline void ExpectFixedIslandDesc(const FIslandDesc& Desc)
{
    EXPECT_EQ(Desc.CentreX, 500.0);
    EXPECT_EQ(Desc.CentreY, -250.0);
    EXPECT_EQ(Desc.RadiusX, 130.0);
    EXPECT_EQ(Desc.RadiusY, 90.0);
    EXPECT_EQ(Desc.OuterRadiusX, 325.0);
    EXPECT_EQ(Desc.OuterRadiusY, 225.0);
    EXPECT_EQ(Desc.PeakHeight, 35.0);
    EXPECT_EQ(Desc.SeabedHeight, -40.0);
}
