#pragma once

// Sine and cosine of an angle in degrees, reduced into one turn first so that large angles keep their
// precision; shared by the vector's and the rotator's rotations.

#include "Math/MathUtility.h"

#include <cmath>

inline void SinCosDegrees(double Degrees, double& OutSin, double& OutCos)
{
    const double Radians = std::fmod(Degrees, 360.0) * (UE_PI / 180.0);
    OutSin = std::sin(Radians);
    OutCos = std::cos(Radians);
}
