/*
 * Checks an elliptical island centred at (500, -250), with semi-axes of 130 along x and 90 along
 * y, and the seabed around it. A point is reduced to a normalised radius, which is 1 on the
 * shoreline, and a profile of that radius gives height and slope. The height, normal, margin
 * height and broad touch test all rest on this profile, so their expected values are worked out
 * from it or from differences of the heights. The profile is 35 high up to radius 0.2, 0 at 1 and
 * -40 from 2.5 outwards.
 */
#include "Island.h"

#include "CoreTestFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// World point on the ray from the centre towards the east at normalised radius R.
double EastAt(double R)
{
    // Holds only with y = -250, where the radius depends on x alone; EastAt(1.5) is 695.
    return 500.0 + 130.0 * R;
}
} // namespace

TEST(Island, DescriptionIsConstant)
{
    ExpectFixedIslandDesc(MakeIslandDesc());
}

namespace
{
// A tolerance of 0 asks for the exact value and is used on the level parts and at the joins, where
// no blend should leave a rounding error.
struct FHeightCase
{
    double X;
    double Y;
    double Height;
    double Tolerance;
};

// The fixture is empty and serves to tie the parameter type to the suite; the other parameterised
// suites do the same.
class IslandHeight : public testing::TestWithParam<FHeightCase>
{
};
} // namespace

TEST_P(IslandHeight, AtKnownPoints)
{
    const FHeightCase Case = GetParam();
    EXPECT_NEAR(SeabedHeight(Case.X, Case.Y), Case.Height, Case.Tolerance) << Case.X << ", " << Case.Y;
}

INSTANTIATE_TEST_SUITE_P(
    Points, IslandHeight,
    testing::Values(FHeightCase{500.0, -250.0, 35.0, 0.0},               // centre
                    FHeightCase{500.0 + 0.2 * 130.0, -250.0, 35.0, 0.0}, // edge of the summit
                    FHeightCase{500.0, -250.0 + 0.19 * 90.0, 35.0, 0.0},
                    FHeightCase{630.0, -250.0, 0.0, 0.0},    // shoreline, east
                    FHeightCase{500.0, -160.0, 0.0, 0.0},    // shoreline, north
                    FHeightCase{370.0, -250.0, 0.0, 0.0},    // shoreline, west
                    FHeightCase{578.0, -250.0, 17.5, 1e-12}, // r = 0.6, half way up
                    FHeightCase{500.0, -250.0 - 0.6 * 90.0, 17.5, 1e-12},
                    FHeightCase{500.0 + 1.75 * 130.0, -250.0, -20.0, 1e-12}, // r = 1.75, half way down
                    FHeightCase{500.0 + 2.5 * 130.0, -250.0, -40.0, 0.0},    // outer ellipse
                    FHeightCase{500.0, -250.0 + 225.0, -40.0, 0.0}, FHeightCase{1000.0, 0.0, -40.0, 0.0},
                    FHeightCase{-1e6, 3e7, -40.0, 0.0}, FHeightCase{0.0, 0.0, -40.0, 0.0}));

namespace
{
// Slope is height per unit of normalised radius and not per metre. At 0.6 the blend is half way,
// (0.6 - 0.2) / 0.8 = 0.5, where a smoothstep is 1.5 times as steep as its mean: -35 / 0.8 * 1.5 =
// -65.625.
struct FProfileCase
{
    double R;
    double Height;
    double Slope;
};

class IslandProfile : public testing::TestWithParam<FProfileCase>
{
};
} // namespace

// Covers odd radii too: a negative one or a not-a-number has to give the summit, and infinity the
// open seabed, both with zero slope.
TEST_P(IslandProfile, SmoothstepsWithLevelJoins)
{
    const FProfileCase Case = GetParam();
    const FIslandHeightSlope Profile = IslandHeightAndSlope(Case.R);
    EXPECT_NEAR(Profile.Height, Case.Height, 1e-12) << Case.R;
    EXPECT_NEAR(Profile.Slope, Case.Slope, 1e-12) << Case.R;
}

INSTANTIATE_TEST_SUITE_P(Radii, IslandProfile,
                         testing::Values(FProfileCase{0.0, 35.0, 0.0}, FProfileCase{-1.0, 35.0, 0.0},
                                         FProfileCase{NaN, 35.0, 0.0}, FProfileCase{0.2, 35.0, 0.0},
                                         FProfileCase{0.6, 17.5, -65.625},                              // -262.5 / 4
                                         FProfileCase{1.0, 0.0, 0.0}, FProfileCase{1.75, -20.0, -40.0}, // -160 / 4
                                         FProfileCase{2.5, -40.0, 0.0}, FProfileCase{1e9, -40.0, 0.0},
                                         FProfileCase{std::numeric_limits<double>::infinity(), -40.0, 0.0}));

TEST(Island, ProfileSlopeIsTheDerivativeOfItsHeight)
{
    const double H = 1e-6;
    // Starting at 0.21 with this step, no sample lands on the joins at 0.2, 1 and 2.5. The
    // curvature jumps there, and a central difference taken at 0.2 would be off by about 8e-5,
    // more than the 1e-6 allowed.
    for (double R = 0.21; R < 2.5; R += 0.0625)
    {
        const double Rate = (IslandHeightAndSlope(R + H).Height - IslandHeightAndSlope(R - H).Height) / (2.0 * H);
        EXPECT_NEAR(IslandHeightAndSlope(R).Slope, Rate, 1e-6) << R;
    }
}

TEST(Island, ProfileFallsMonotonically)
{
    double Previous = IslandHeightAndSlope(0.0).Height;
    for (double R = 0.01; R < 3.0; R += 0.01)
    {
        const double Height = IslandHeightAndSlope(R).Height;
        // Equal heights are allowed because the summit and the outer seabed are level; the 1e-12
        // covers rounding in the blends.
        EXPECT_LE(Height, Previous + 1e-12) << R;
        Previous = Height;
    }
}

namespace
{
struct FNormalCase
{
    double X;
    double Y;
};

class IslandLevelNormal : public testing::TestWithParam<FNormalCase>
{
};
} // namespace

// The shoreline and the outer ellipse count as level because the smoothsteps meet there with zero
// slope. A coordinate that is not a number must give the upright normal as well, so that nothing
// non-finite is passed on.
TEST_P(IslandLevelNormal, PointsStraightUpWhereTheProfileIsLevel)
{
    const FNormalCase Case = GetParam();
    const FPoint3 Normal = SeabedNormal(Case.X, Case.Y);
    EXPECT_EQ(Normal.X, 0.0);
    EXPECT_EQ(Normal.Y, 0.0);
    EXPECT_EQ(Normal.Z, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Points, IslandLevelNormal,
                         testing::Values(FNormalCase{500.0, -250.0}, FNormalCase{510.0, -245.0}, // summit plateau
                                         FNormalCase{630.0, -250.0}, FNormalCase{500.0, -160.0}, // shoreline
                                         FNormalCase{825.0, -250.0},                             // outer ellipse
                                         FNormalCase{1000.0, 0.0}, FNormalCase{-5000.0, 9000.0},
                                         FNormalCase{NaN, 0.0}));

namespace
{
class IslandSlopedNormal : public testing::TestWithParam<FNormalCase>
{
};
} // namespace

// The normal is (-dh/dx, -dh/dy, 1) normalised.
TEST_P(IslandSlopedNormal, IsTheNormalisedHeightGradient)
{
    const FNormalCase Case = GetParam();
    const double H = 1e-5;
    // Central differences over 2e-5 m rebuild the gradient from heights alone, so an error in the
    // chain from radius to x and y inside SeabedNormal would show.
    const double DX = (SeabedHeight(Case.X + H, Case.Y) - SeabedHeight(Case.X - H, Case.Y)) / (2.0 * H);
    const double DY = (SeabedHeight(Case.X, Case.Y + H) - SeabedHeight(Case.X, Case.Y - H)) / (2.0 * H);
    const double Length = std::sqrt(DX * DX + DY * DY + 1.0);
    const FPoint3 Normal = SeabedNormal(Case.X, Case.Y);
    EXPECT_NEAR(Normal.X, -DX / Length, 1e-8);
    EXPECT_NEAR(Normal.Y, -DY / Length, 1e-8);
    EXPECT_NEAR(Normal.Z, 1.0 / Length, 1e-8);
    EXPECT_NEAR(std::sqrt(Normal.X * Normal.X + Normal.Y * Normal.Y + Normal.Z * Normal.Z), 1.0, 1e-15);
    // Makes sure that the point really lies on a slope; on level ground the comparisons above
    // would prove little.
    EXPECT_LT(Normal.Z, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Points, IslandSlopedNormal,
                         testing::Values(FNormalCase{578.0, -250.0}, FNormalCase{460.0, -200.0},
                                         FNormalCase{540.0, -310.0}, FNormalCase{700.0, -250.0},
                                         FNormalCase{350.0, -100.0}, FNormalCase{500.0, -420.0}));

TEST(Island, NormalEastOfTheCentrePointsEastAndUp)
{
    // Here the radius is 0.6, so dh/dx = -65.625 / 130 = -0.505 and the normal is about (0.451, 0,
    // 0.893), well clear of the bounds. Y is exactly 0 because the point shares the centre's y.
    const FPoint3 Normal = SeabedNormal(578.0, -250.0);
    EXPECT_GT(Normal.X, 0.1);
    EXPECT_EQ(Normal.Y, 0.0);
    EXPECT_GT(Normal.Z, 0.5);
}

namespace
{
// ReducedRadius is the point's radius less Margin / 90, but not below 0. A margin of 9 at radius
// 1.5 gives 1.5 - 0.1 = 1.4.
struct FMarginCase
{
    double X;
    double Y;
    double Margin;
    double ReducedRadius; // the radius whose height the margin gives
};

class IslandMargin : public testing::TestWithParam<FMarginCase>
{
};
} // namespace

// A move of one metre changes the radius by at most 1 / 90, reached along the shorter axis.
// Dividing by that axis therefore never gives less than the highest ground within the margin,
// though it can give more.
TEST_P(IslandMargin, UsesTheRadiusReducedOnTheShorterSemiAxis)
{
    const FMarginCase Case = GetParam();
    const double Height = SeabedMarginHeight(Case.X, Case.Y, Case.Margin);
    EXPECT_NEAR(Height, IslandHeightAndSlope(Case.ReducedRadius).Height, 1e-12);
    // Follows from the falling profile: a smaller radius cannot be lower.
    EXPECT_GE(Height, SeabedHeight(Case.X, Case.Y));
}

INSTANTIATE_TEST_SUITE_P(
    Points, IslandMargin,
    testing::Values(FMarginCase{1000.0, 0.0, 10.0, std::hypot(500.0 / 130.0, 250.0 / 90.0) - 10.0 / 90.0},
                    FMarginCase{EastAt(1.5), -250.0, 9.0, 1.4}, FMarginCase{EastAt(0.7), -250.0, 18.0, 0.5},
                    FMarginCase{EastAt(0.3), -250.0, 18.0, 0.1}, // below the summit edge: 35
                    FMarginCase{EastAt(0.1), -250.0, 90.0, 0.0}, // held at 0
                    FMarginCase{EastAt(1.5), -250.0, 0.0, 1.5}));

TEST(Island, MarginThatReachesTheSummitGivesItsHeight)
{
    // The radius drops by 40 / 90 = 0.444 to 0.056, inside the summit edge at 0.2. The next line
    // has a margin far larger than the distance, so the radius is held at 0.
    EXPECT_EQ(SeabedMarginHeight(EastAt(0.5), -250.0, 40.0), 35.0);
    EXPECT_EQ(SeabedMarginHeight(2000.0, 2000.0, 1e9), 35.0);
}

namespace
{
// The expected answer is whether Z is at or below the margin height, with equality counting as a
// touch. As that height can exceed the real ground nearby, true only means that a closer look is
// needed, while false rules contact out.
struct FTouchCase
{
    double X;
    double Y;
    double Margin;
    double Z;
    bool bMayTouch;
};

class IslandBroadTest : public testing::TestWithParam<FTouchCase>
{
};
} // namespace

TEST_P(IslandBroadTest, FindsTheGroundWithinReach)
{
    const FTouchCase Case = GetParam();
    EXPECT_EQ(MayTouchSeabed(Case.X, Case.Y, Case.Margin, Case.Z), Case.bMayTouch)
        << Case.X << ", " << Case.Y << " margin " << Case.Margin << " z " << Case.Z;
}

INSTANTIATE_TEST_SUITE_P(
    Points, IslandBroadTest,
    testing::Values(FTouchCase{1000.0, 0.0, 8.0, -8.0, false}, // open seabed at -40
                    FTouchCase{1000.0, 0.0, 8.0, -45.0, true},
                    FTouchCase{1000.0, 0.0, 8.0, -40.0, true}, // exactly at the ground
                    FTouchCase{0.0, 0.0, 8.0, -39.0, false},
                    FTouchCase{500.0, -250.0, 8.0, 30.0, true}, // on the island
                    FTouchCase{630.0, -250.0, 8.0, -8.0, true}, // at the shoreline
                    // 12 m outside the shoreline the ground lies at -0.44 m; 8 m closer in, at -0.001 m.
                    FTouchCase{642.0, -250.0, 8.0, -0.3, true}, FTouchCase{642.0, -250.0, 0.0, -0.3, false}));
