/*
 * Checks the surface elevation, slope, orbital velocity and acceleration, and pressure head
 * computed from a sea's wave components. Calm water and a single unit wave give values that can be
 * worked out by hand, while the default sea is compared with finite differences. Depth decay is
 * measured from the momentary surface, not from still water, and motion above the surface takes
 * the surface's values. Results that must share one calculation are compared exactly, the others
 * within a tolerance.
 */
#include "WaveKinematics.h"

#include "CoreTestFixtures.h"
#include "SeaState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// One unit wave travelling east: A = k = omega = 1, phase 0.
const FSeaState& UnitWaveSea()
{
    // The static object is built once and outlives the tests, so the returned reference stays
    // valid. With these values the phase angle at (x, t) is simply x - t.
    static const FSeaState Sea(DefaultSeaSettings, {{1.0, 1.0, 1.0, 1.0, 0.0, 0.0}});
    return Sea;
}

void ExpectPoint(const FPoint3& Actual, const FPoint3& Expected, double Tolerance)
{
    EXPECT_NEAR(Actual.X, Expected.X, Tolerance);
    EXPECT_NEAR(Actual.Y, Expected.Y, Tolerance);
    EXPECT_NEAR(Actual.Z, Expected.Z, Tolerance);
}

// Exact comparison, for results that must come from the same arithmetic; 0.0 and -0.0 still count
// as equal.
void ExpectSamePoint(const FPoint3& Actual, const FPoint3& Expected)
{
    EXPECT_EQ(Actual.X, Expected.X);
    EXPECT_EQ(Actual.Y, Expected.Y);
    EXPECT_EQ(Actual.Z, Expected.Z);
}

class CalmSeaKinematics : public testing::TestWithParam<FPoint3>
{
};
} // namespace

// With no components the elevation is 0, so immersion is just -Z. It goes negative above the
// water, while the head stops at 0: a point at Z = 3 has immersion -3 and head 0.
TEST_P(CalmSeaKinematics, IsStillWater)
{
    const FPoint3 Point = GetParam();
    const FSeaState& Sea = CalmSea();
    EXPECT_EQ(ComputeElevation(Sea, Point.X, Point.Y, 12.5), 0.0);
    const FOrbitalKinematics Motion = ComputeOrbitalMotion(Sea, Point, 12.5);
    ExpectSamePoint(Motion.Velocity, {0.0, 0.0, 0.0});
    ExpectSamePoint(Motion.Acceleration, {0.0, 0.0, 0.0});
    ExpectSamePoint(ComputeSurfaceSlope(Sea, Point.X, Point.Y, 12.5), {0.0, 0.0, 0.0});
    const FImmersionHead Head = ExactPressureHead(Sea, Point, 12.5);
    EXPECT_EQ(Head.Immersion, -Point.Z);
    EXPECT_EQ(Head.Head, Point.Z < 0.0 ? -Point.Z : 0.0);
}

INSTANTIATE_TEST_SUITE_P(Points, CalmSeaKinematics,
                         testing::Values(FPoint3{0.0, 0.0, -1.0}, FPoint3{300.0, -20.0, -7.25}, FPoint3{1.0, 2.0, 0.0},
                                         FPoint3{-40.0, 5.0, 3.0}));

TEST(WaveKinematics, CalmSeaHeadAtOneMetreDepth)
{
    const FImmersionHead Head = ExactPressureHead(CalmSea(), {0.0, 0.0, -1.0}, 0.0);
    EXPECT_EQ(Head.Immersion, 1.0);
    EXPECT_EQ(Head.Head, 1.0);
}

// At x = 0 and t = 0 the angle is 0, so the wave is at its crest and the elevation is 1.
TEST(WaveKinematics, UnitWaveBelowTheCrest)
{
    const FSeaState& Sea = UnitWaveSea();
    EXPECT_EQ(ComputeElevation(Sea, 0.0, 0.0, 0.0), 1.0);
    // 2 m below still water is 3 m below the crest.
    const FOrbitalKinematics Motion = ComputeOrbitalMotion(Sea, {0.0, 0.0, -2.0}, 0.0);
    // The decay is exp(k * (z - elevation)) = exp(-3), about 0.0498; measured from still water it
    // would be exp(-2).
    ExpectSamePoint(Motion.Velocity, {std::exp(-3.0), 0.0, 0.0});
    // The stretching term depends on how fast the surface rises, which is zero at the crest, so
    // the plain vertical acceleration is left.
    ExpectSamePoint(Motion.Acceleration, {0.0, 0.0, -std::exp(-3.0)});
    ExpectSamePoint(ComputeOrbitalVelocity(Sea, {0.0, 0.0, -2.0}, 0.0), Motion.Velocity);
    ExpectSamePoint(ComputeOrbitalAcceleration(Sea, {0.0, 0.0, -2.0}, 0.0), Motion.Acceleration);
    // Head: 2 m of still water plus the crest decayed to 3 m below it.
    const FImmersionHead Head = ExactPressureHead(Sea, {0.0, 0.0, -2.0}, 0.0);
    // Immersion counts the full 3 m to the crest, but the head is about 2.05 m because the crest's
    // pressure fades with depth.
    EXPECT_EQ(Head.Immersion, 3.0);
    EXPECT_NEAR(Head.Head, 2.0 + std::exp(-3.0), 1e-15);
}

namespace
{
// A place, a time and a height for the unit wave; Z has to exceed cos(X - T).
struct FAboveSurfaceCase
{
    double X;
    double T;
    double Z; // above the surface
};

class UnitWaveAboveSurface : public testing::TestWithParam<FAboveSurfaceCase>
{
};
} // namespace

TEST_P(UnitWaveAboveSurface, MovesAsTheSurfaceBelowWithoutStretching)
{
    const FAboveSurfaceCase Case = GetParam();
    const FSeaState& Sea = UnitWaveSea();
    const double Theta = Case.X - Case.T;
    const double Eta = std::cos(Theta);
    // Guards the test data: a point below the surface would follow the decaying branch instead.
    // For X = 2 and T = -1 the surface is at cos(3), about -0.99, so Z = 0.1 qualifies.
    ASSERT_GT(Case.Z, Eta);
    const FOrbitalKinematics Above = ComputeOrbitalMotion(Sea, {Case.X, 0.0, Case.Z}, Case.T);
    const FOrbitalKinematics AtSurface = ComputeOrbitalMotion(Sea, {Case.X, 0.0, Eta}, Case.T);
    // Height above the surface must have no effect at all, so the match is exact and not merely
    // close.
    ExpectSamePoint(Above.Velocity, AtSurface.Velocity);
    ExpectSamePoint(Above.Acceleration, AtSurface.Acceleration);
    // Surface values of a unit wave: u = (cos, 0, sin), a = (sin, 0, -cos) with no stretching term.
    ExpectPoint(Above.Velocity, {std::cos(Theta), 0.0, std::sin(Theta)}, 1e-15);
    // This is the time derivative of (cos, sin) with the angle falling at rate 1. Below the
    // surface the changing decay would add a further term.
    ExpectPoint(Above.Acceleration, {std::sin(Theta), 0.0, -std::cos(Theta)}, 1e-15);
    const FImmersionHead Head = ExactPressureHead(Sea, {Case.X, 0.0, Case.Z}, Case.T);
    EXPECT_NEAR(Head.Immersion, Eta - Case.Z, 1e-15);
    // The head is cut off at exactly 0 even though immersion is negative, so dry points get no
    // suction.
    EXPECT_EQ(Head.Head, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Points, UnitWaveAboveSurface,
                         testing::Values(FAboveSurfaceCase{0.0, 0.0, 5.0}, FAboveSurfaceCase{0.0, 0.5, 1.2},
                                         FAboveSurfaceCase{2.0, -1.0, 0.1}, FAboveSurfaceCase{-3.0, 7.0, 1.0}));

TEST(WaveKinematics, PressureHeadAtAndAboveTheSurface)
{
    for (const FSeaState* Sea : {&UnitWaveSea(), &DefaultSea()})
    {
        for (const double T : {0.0, 1.7, 40.0})
        {
            const double Eta = ComputeElevation(*Sea, 3.0, -4.0, T);
            const FImmersionHead Above = ExactPressureHead(*Sea, {3.0, -4.0, Eta + 0.5}, T);
            EXPECT_NEAR(Above.Immersion, -0.5, 1e-15);
            EXPECT_EQ(Above.Head, 0.0);
            const FImmersionHead On = ExactPressureHead(*Sea, {3.0, -4.0, Eta}, T);
            // Using the elevation the code itself computed makes the difference exactly zero.
            EXPECT_EQ(On.Immersion, 0.0);
            EXPECT_NEAR(On.Head, 0.0, 1e-15);
            // Still-water depth and wave part cancel at the surface up to rounding; the leftover
            // must never become a negative head.
            EXPECT_GE(On.Head, 0.0);
        }
    }
}

// At 120 m the wave part of the head has all but vanished, while immersion still includes the full
// elevation overhead.
TEST(WaveKinematics, DeepHeadTendsToHydrostatic)
{
    const FImmersionHead Head = ExactPressureHead(DefaultSea(), {10.0, 20.0, -120.0}, 3.0);
    EXPECT_NEAR(Head.Head, 120.0, 1e-7);
    EXPECT_NEAR(Head.Immersion, 120.0 + ComputeElevation(DefaultSea(), 10.0, 20.0, 3.0), 1e-12);
}

TEST(WaveKinematics, ElevationIsTheComponentSum)
{
    const std::vector<FWaveComponent> Components = {{0.5, 0.2, 1.4, 0.6, 0.8, 1.0}, {0.25, 1.0, 3.1, -1.0, 0.0, 2.0}};
    const double X = 3.0;
    const double Y = -2.0;
    const double T = 1.5;
    // The angle is k * (x * DirX + y * DirY) - omega * t + phase. The two angles are -1.06 and
    // -5.65, which give about 0.244 + 0.202 = 0.446.
    const double Expected = 0.5 * std::cos(0.2 * (3.0 * 0.6 - 2.0 * 0.8) - 1.4 * 1.5 + 1.0) +
                            0.25 * std::cos(1.0 * (-3.0) - 3.1 * 1.5 + 2.0);
    EXPECT_NEAR(ComputeElevation(Components, X, Y, T), Expected, 1e-15);
    EXPECT_EQ(ComputeElevation(std::span<const FWaveComponent>(), X, Y, T), 0.0);
}

namespace
{
struct FDerivativeCase
{
    FPoint3 Point;
    double T;
};

class DefaultSeaDerivatives : public testing::TestWithParam<FDerivativeCase>
{
};
} // namespace

// The acceleration is the local time derivative of the velocity at the fixed point, stretching
// included, and the slope is the spatial derivative of the elevation.
TEST_P(DefaultSeaDerivatives, MatchFiniteDifferences)
{
    const FDerivativeCase Case = GetParam();
    const FSeaState& Sea = DefaultSea();
    // Central differences have an error of order H^2, while a much smaller step would let rounding
    // dominate. The point must not cross the surface between T - H and T + H, because the formula
    // switches there.
    const double H = 1e-5;
    const FPoint3 Later = ComputeOrbitalVelocity(Sea, Case.Point, Case.T + H);
    const FPoint3 Earlier = ComputeOrbitalVelocity(Sea, Case.Point, Case.T - H);
    const FPoint3 Rate = {(Later.X - Earlier.X) / (2 * H), (Later.Y - Earlier.Y) / (2 * H),
                          (Later.Z - Earlier.Z) / (2 * H)};
    const FPoint3 Acceleration = ComputeOrbitalAcceleration(Sea, Case.Point, Case.T);
    ExpectPoint(Acceleration, Rate, 1e-7);
    // Makes sure the comparison means something: two zero vectors would agree as well.
    EXPECT_GT(std::abs(Acceleration.X) + std::abs(Acceleration.Y) + std::abs(Acceleration.Z), 1e-3);

    const FPoint3 Slope = ComputeSurfaceSlope(Sea, Case.Point.X, Case.Point.Y, Case.T);
    // Elevation depends on X and Y alone, so the slope is tested with two horizontal differences
    // and its Z part must be 0.
    const double DX = (ComputeElevation(Sea, Case.Point.X + H, Case.Point.Y, Case.T) -
                       ComputeElevation(Sea, Case.Point.X - H, Case.Point.Y, Case.T)) /
                      (2 * H);
    const double DY = (ComputeElevation(Sea, Case.Point.X, Case.Point.Y + H, Case.T) -
                       ComputeElevation(Sea, Case.Point.X, Case.Point.Y - H, Case.T)) /
                      (2 * H);
    ExpectPoint(Slope, {DX, DY, 0.0}, 1e-8);
}

INSTANTIATE_TEST_SUITE_P(Points, DefaultSeaDerivatives,
                         testing::Values(FDerivativeCase{{0.0, 0.0, -1.5}, 0.0},
                                         FDerivativeCase{{12.0, -7.0, -0.6}, 3.3},
                                         FDerivativeCase{{-30.0, 44.0, -4.0}, 17.0},
                                         FDerivativeCase{{5.0, 5.0, -0.2}, 101.25}));

TEST(WaveKinematics, AccelerationAloneIsAsWithVelocity)
{
    const FSeaState& Sea = DefaultSea();
    const FPoint3 Point = {4.0, -9.0, -1.0};
    // The last argument asks for the acceleration. Without it the field stays zero, and the
    // velocity must not change by a single bit.
    const FOrbitalKinematics Both = ComputeOrbitalKinematics(Sea.Primary, Point, 2.0, true);
    const FOrbitalKinematics VelocityOnly = ComputeOrbitalKinematics(Sea.Primary, Point, 2.0, false);
    ExpectSamePoint(VelocityOnly.Velocity, Both.Velocity);
    ExpectSamePoint(VelocityOnly.Acceleration, {0.0, 0.0, 0.0});
    // The sea-wide functions return exactly what the primary list gives alone, so detail
    // components take no part in the orbital motion.
    ExpectSamePoint(ComputeOrbitalAcceleration(Sea, Point, 2.0), Both.Acceleration);
    ExpectSamePoint(ComputeOrbitalMotion(Sea, Point, 2.0).Velocity, Both.Velocity);
}

// Lists longer than 64 evaluate each phase again in the second pass; the results must not change.
TEST(WaveKinematics, LongListsGiveTheSameResults)
{
    const FSeaState& Sea = DefaultSea();
    std::vector<FWaveComponent> Short = Sea.Primary;
    Short.insert(Short.end(), Sea.Detail.begin(), Sea.Detail.end());
    // 32 + 32 components sit exactly at the limit of 64, so Short still takes the
    // single-evaluation path; six more make Long 70 and push it over.
    ASSERT_EQ(Short.size(), 64u);
    std::vector<FWaveComponent> Long = Short;
    for (int32_t I = 0; I < 6; ++I)
    {
        Long.push_back({0.0, 2.0, 4.0, 0.6, 0.8, 1.0}); // adds exact zeros to every sum
    }
    // One point lies below still water and the other 2 m above it, to try both decaying and
    // surface motion.
    for (const FPoint3 Point : {FPoint3{1.0, 2.0, -0.7}, FPoint3{-8.0, 3.5, 2.0}})
    {
        const FOrbitalKinematics A = ComputeOrbitalKinematics(Short, Point, 5.5, true);
        const FOrbitalKinematics B = ComputeOrbitalKinematics(Long, Point, 5.5, true);
        // The zero terms come last, so the running sums are rounded as before and the results must
        // match exactly.
        ExpectSamePoint(B.Velocity, A.Velocity);
        ExpectSamePoint(B.Acceleration, A.Acceleration);
    }
}
