#include "SailCameraRules.h"

#include <gtest/gtest.h>

namespace
{
TEST(SailZoom, EachWheelNotchScalesTheArmByOnePointOneWithinItsLimits)
{
    const struct
    {
        double Arm;
        double Wheel;
        double Expected;
    } Cases[] = {
        {3500.0, 1.0, 3500.0 / 1.1}, // a notch up shortens the arm
        {3500.0, -1.0, 3850.0},      {3500.0, 2.0, 3500.0 / 1.21},
        {3500.0, 0.0, 3500.0},       {800.0, 1.0, 800.0}, // already at the nearest
        {8000.0, -1.0, 8000.0},                           // already at the farthest
        {850.0, 1.0, 800.0},         {7900.0, -1.0, 8000.0},
    };
    for (const auto& Case : Cases)
    {
        EXPECT_NEAR(ZoomArmLength(Case.Arm, Case.Wheel), Case.Expected, 1e-9) << Case.Arm << " by " << Case.Wheel;
    }
}
} // namespace
