/*
 * Answers height, normal and contact queries about the ground from one radial profile over an
 * ellipse. A query turns (X, Y) into a normalised radius and reads height and slope from the
 * profile; the normal carries that slope back to world x and y, and the margin queries shrink the
 * radius first. The functions share only constants, so they can be called in any order.
 */
#include "Island.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double CentreX = 500.0;
constexpr double CentreY = -250.0;
constexpr double InvRadiusX = 1.0 / 130.0;
constexpr double InvRadiusY = 1.0 / 90.0;
constexpr double InvRadiusXSq = 0.000059171597633136094; // 1 / 130^2
constexpr double InvRadiusYSq = 0.0001234567901234568;   // 1 / 90^2
constexpr double SummitEdge = 0.2;                       // normalised radius where the flat summit ends
constexpr double OuterEdge = 2.5;                        // normalised radius where the open seabed begins
constexpr double SummitHeight = 35.0;
constexpr double OpenSeabedHeight = -40.0;
} // namespace

FIslandDesc MakeIslandDesc()
{
    return {CentreX, CentreY, 130.0, 90.0, 325.0, 225.0, SummitHeight, OpenSeabedHeight};
}

double IslandNormalisedRadius(double X, double Y)
{
    return std::hypot((X - CentreX) * InvRadiusX, (Y - CentreY) * InvRadiusY);
}

FIslandHeightSlope IslandHeightAndSlope(double NormalisedRadius)
{
    const double R = NormalisedRadius;
    if (!(R > SummitEdge))
    {
        return {SummitHeight, 0.0};
    }
    if (R >= OuterEdge)
    {
        return {OpenSeabedHeight, 0.0};
    }
    if (R >= 1.0)
    {
        // Smoothstep from the shoreline down to the open seabed: -40 (3s^2 - 2s^3).
        const double S = std::clamp((R - 1.0) * 0.6666666666666666, 0.0, 1.0);
        // The slope is the height's derivative by radius, with dS/dR = 2/3. At R = 1.75, S is 0.5,
        // the height -20 and the slope -40.
        return {S * S * (-120.0 - S * -80.0), (1.0 - S) * S * -160.0};
    }
    // Smoothstep from the shoreline up to the summit: 35 (3s^2 - 2s^3).
    const double S = std::clamp((1.0 - R) * 1.25, 0.0, 1.0);
    return {S * S * (105.0 - S * 70.0), (1.0 - S) * S * -262.5};
}

double SeabedHeight(double X, double Y)
{
    return IslandHeightAndSlope(IslandNormalisedRadius(X, Y)).Height;
}

FPoint3 SeabedNormal(double X, double Y)
{
    const double R = IslandNormalisedRadius(X, Y);
    const double Slope = IslandHeightAndSlope(R).Slope;
    // The flat summit covers the centre, so past this test R exceeds 0.2 and the divisions by R
    // are sound.
    if (Slope == 0.0 || std::isnan(Slope))
    {
        return {0.0, 0.0, 1.0};
    }
    // (-dh/dx, -dh/dy, 1) normalised, with dh/dx = Slope * (x - cx) / (130^2 r) and likewise for y.
    const double A = (CentreX - X) * Slope;
    const double B = (CentreY - Y) * Slope;
    const double P = A * (InvRadiusXSq / R);
    const double Q = B * (InvRadiusYSq / R);
    const double Length = std::sqrt(Q * Q + P * P + 1.0);
    if (!(Length >= 1e-12))
    {
        return {0.0, 0.0, 0.0};
    }
    return {A * (InvRadiusXSq / (Length * R)), B * (InvRadiusYSq / (Length * R)), 1.0 / Length};
}

double SeabedMarginHeight(double X, double Y, double Margin)
{
    // One metre changes the radius by at most 1/90, and the profile never rises outwards. A 9 m
    // margin takes 0.1 off the radius.
    const double Reduced = std::max(IslandNormalisedRadius(X, Y) - Margin * InvRadiusY, 0.0);
    return IslandHeightAndSlope(Reduced).Height;
}

bool MayTouchSeabed(double X, double Y, double Margin, double Z)
{
    return Z <= SeabedMarginHeight(X, Y, Margin);
}
