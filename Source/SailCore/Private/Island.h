// The fixed ground under the sea: an elliptic island with a flat 35 m summit falling by a smoothstep to
// the shoreline ellipse, and a seabed falling by another from the shoreline to -40 m at 2.5 times the
// shoreline radii. Independent of the sea's settings. World frame, metres.
#pragma once

#include "SailCore.h"

struct FIslandHeightSlope
{
    double Height = 0.0; // m
    double Slope = 0.0;  // d Height / d NormalisedRadius, m
};

// The constant island description {500, -250, 130, 90, 325, 225, 35, -40}.
FIslandDesc MakeIslandDesc();

// Normalised elliptic radius of world (X, Y): 1 on the shoreline.
double IslandNormalisedRadius(double X, double Y);

// Height profile and its derivative over the normalised radius; the summit when r is not a number.
FIslandHeightSlope IslandHeightAndSlope(double NormalisedRadius);

// Ground height (m) at world (X, Y).
double SeabedHeight(double X, double Y);

// Upward unit normal of the ground at world (X, Y).
FPoint3 SeabedNormal(double X, double Y);

// Ground height at the radius reduced by Margin (m) measured on the shorter semi-axis: at least the
// highest ground within Margin of the point.
double SeabedMarginHeight(double X, double Y, double Margin);

// Broad test: whether ground within Margin of (X, Y) can reach up to height Z.
bool MayTouchSeabed(double X, double Y, double Margin, double Z);
