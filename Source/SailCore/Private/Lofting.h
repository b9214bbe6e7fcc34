// From the hull lines to a regular grid of points on the port side of the hull: section polylines
// in table units, split at the deck line, resampled and lofted along the boat, then moved to the
// model frame (the boat's body frame: x forward, y to port, z up, metres, origin on the design
// waterline at the midship station). Points are (x, half-breadth, z).
#pragma once

#include "HullLines.h"
#include "SailCore.h"

#include <cstdint>
#include <vector>

using FPolyline = std::vector<FPoint3>;

// The split point is the last point of Below and the first of Above.
struct FPolylineSplit
{
    FPolyline Below;
    FPolyline Above;
};

// One section of the loft, table units: V is 0 at the aft end and 1 at the forward end.
struct FLoftSection
{
    double V = 0.0;
    FPolyline Lower; // LowerIntervals + 1 points, keel to deck line
    FPolyline Upper; // UpperIntervals + 1 points, deck line to the top of the side
};

// Levels the design waterline, moves the origin to where it crosses x = 0 and scales to metres.
struct FLinesToModel
{
    double Scale = 0.0; // metres per table unit
    double CosTrim = 0.0;
    double SinTrim = 0.0;
    double WaterlineZ0 = 0.0; // design waterline: z = WaterlineZ0 + WaterlineSlope * x, table units
    double WaterlineSlope = 0.0;
};

struct FHullSectionList
{
    std::vector<FLoftSection> Sections; // aft end, the used stations, forward end
    double ForwardDeckZ = 0.0;          // deck height of the forward end section, table units
};

// A lofted part: Grid[j][i], section j aft to forward, point i keel up.
using FSectionGrid = std::vector<FPolyline>;

// Drawn length of the table: the stem face's last x minus the stern profile's last x.
double DrawnLength(const FHullLinesTable& Table);
FLinesToModel MakeLinesToModel(const FHullLinesTable& Table);
FPoint3 ToModelFrame(const FLinesToModel& Transform, const FPoint3& P);

FPolyline BuildAftEndSection(const FHullLinesTable& Table);
FPolyline BuildForwardEndSection(const FHullLinesTable& Table);

FPolylineSplit SplitPolylineAtHeight(const FPolyline& Points, double Zc);
// x where the points first rise through the design waterline; the first point's x if never.
double FindWaterlineCrossing(const FPolyline& Points, const FLinesToModel& Transform);
// K + 1 points at equal steps of three-dimensional arc length.
FPolyline ResampleByArcLength(const FPolyline& Points, int32_t K);
// N + 1 points: the keel's centre and corner points kept, the rest at equal arc steps.
FPolyline ResampleKeepingKeel(const FPolyline& Points, int32_t N);

// Piecewise-linear V at U = Uq; outside the curve the V of the nearer end.
double InterpolateOffset(const FLineSpan& Curve, double Uq);
// Piecewise-linear x at z = Zq over (x, z) points; outside the curve the x of the nearer end.
double InterpolateXAtHeight(const FLineSpan& Curve, double Zq);
// Monotone cubic (PCHIP) slope at knot Index; knots strictly increasing.
double PchipSlope(const std::vector<double>& Knots, const std::vector<double>& Values, int32_t Index);
// Monotone cubic interpolation, holding the end values outside the knots.
double EvaluatePchip(const std::vector<double>& Knots, const std::vector<double>& Values, double X);

FHullSectionList BuildHullSections(const FHullLinesTable& Table, const FLinesToModel& Transform, int32_t LowerIntervals,
                                   int32_t UpperIntervals);

enum class ELoftPart
{
    Lower,
    Upper,
};

// SectionIntervals + 1 lofted sections of Intervals + 1 points, table units.
FSectionGrid LoftSections(const std::vector<FLoftSection>& Sections, ELoftPart Part, int32_t Intervals,
                          int32_t SectionIntervals);
// Lofted sections of table units in the model frame, point for point.
FSectionGrid SectionsToModelFrame(const FSectionGrid& Sections, const FLinesToModel& Transform);
