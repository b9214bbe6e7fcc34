#include "SailInstruments.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(SailFrameTime, TheFirstFrameIsTakenAsItIsAndLaterOnesAreFollowedSmoothly)
{
    const struct
    {
        double Smoothed;
        double Delta;
        double Expected;
    } Cases[] = {
        {0.0, 1.0 / 30.0, 1.0 / 30.0},
        {1.0 / 30.0, 1.0 / 60.0, 1.0 / 30.0 + (1.0 / 60.0 - 1.0 / 30.0) * (1.0 - std::exp(-1.0 / 30.0))},
        // A frame without time changes nothing.
        {0.02, 0.0, 0.02},
        {0.02, -0.01, 0.02},
        {0.02, NaN, 0.02},
        {0.0, 0.0, 0.0},
        // A reading that is not positive restarts from the frame.
        {NaN, 0.01, 0.01},
        {-1.0, 0.01, 0.01},
    };
    for (const auto& Case : Cases)
    {
        EXPECT_DOUBLE_EQ(SmoothFrameTime(Case.Smoothed, Case.Delta), Case.Expected)
            << Case.Smoothed << " after " << Case.Delta;
    }
}

TEST(SailFrameTime, AChangeOfFrameRateIsFollowedWithinSeconds)
{
    // From 30 to 60 frames a second: after one second the reading has come e^-2 of the way back, after
    // five it reads 60.
    double Smoothed = 1.0 / 30.0;
    for (int32 Frame = 0; Frame < 60; ++Frame)
    {
        Smoothed = SmoothFrameTime(Smoothed, 1.0 / 60.0);
    }
    EXPECT_NEAR((Smoothed - 1.0 / 60.0) / (1.0 / 30.0 - 1.0 / 60.0), std::exp(-2.0), 0.01);
    for (int32 Frame = 0; Frame < 240; ++Frame)
    {
        Smoothed = SmoothFrameTime(Smoothed, 1.0 / 60.0);
    }
    EXPECT_EQ(std::floor(1.0 / Smoothed + 0.5), 60.0);
}
} // namespace
