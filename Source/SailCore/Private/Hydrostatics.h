// Hydrostatics of a closed hull triangle list cut by a horizontal waterline, and transverse cuts.
// Hull frame: x forward, y to port, z up, metres; z = 0 is the design waterline.
#pragma once

#include "MeshUtils.h"

struct FBoatDefinition;

struct FHydrostatics
{
    double Volume = 0.0;         // displaced volume below the waterline, m^3
    FPoint3 CentreOfBuoyancy;    // centroid of the displaced volume, m
    double WaterplaneArea = 0.0; // m^2
    double FlotationX = 0.0;     // centroid of the waterplane, m
    double FlotationY = 0.0;
    double WaterlineZ = 0.0;         // the waterline height the record was computed for, m
    double WaterplaneInertiaT = 0.0; // second moment about the fore-and-aft axis through the centroid, m^4
    double WaterplaneInertiaL = 0.0; // second moment about the athwartships axis through the centroid, m^4
    double MetacentreZT = 0.0;       // height of the transverse metacentre, m
    double MetacentreZL = 0.0;       // height of the longitudinal metacentre, m
    double WettedArea = 0.0;         // hull surface below the waterline, m^2
    FPoint3 WettedCentroid;
    double LateralArea = 0.0;     // wet hull projected on the centre plane, m^2
    FPoint3 LateralCentroid;      // its y is always 0
    double WaterlineLength = 0.0; // x extent of the waterline, m
    double WaterlineBeam = 0.0;   // y extent of the waterline, m
    double WetMinX = 0.0;         // smallest and largest x of any wet corner, m
    double WetMaxX = 0.0;
    double Draft = 0.0; // waterline height minus the lowest z of the whole list, m
};

// A cut of the list by the plane x = const.
struct FStationCut
{
    bool bFound = false; // the plane meets some triangle
    double ZMin = 0.0;   // lowest and highest z of the cut, m
    double ZMax = 0.0;
    double HalfBreadth = 0.0; // largest |y| of the cut at the requested height, m
};

// Outcome of SolveLoadFraction.
struct FLoadFraction
{
    double Fraction = 0.0;     // f in [0, 1]
    double Load = 0.0;         // f times the load, kg
    double WaterlineZ = 0.0;   // waterline that displaces that load, m
    double Height = 0.0;       // (1 - f) * reference height + f * zB(f), m
    bool bLowFraction = false; // f <= 0.47
};

// A corner exactly on the waterline counts as wet. Zeros when nothing is displaced.
FHydrostatics ComputeHydrostatics(const FTriangleList& List, double WaterlineZ);
// Waterline height (m) at which the list displaces TargetVolume (m^3), by bisection.
double FindWaterlineForVolume(const FTriangleList& List, double TargetVolume);
// Cut at x = X; HalfBreadth is taken at height Z.
FStationCut StationCut(const FTriangleList& List, double X, double Z);
// The fraction f of a load (kg) at which (1 - f) * ReferenceHeight + f * zB(f) equals TargetHeight,
// zB(f) being the centre-of-buoyancy height of the definition's hull displacing f * Load / Density.
FLoadFraction SolveLoadFraction(const FBoatDefinition& Definition, double Load, double TargetHeight,
                                double ReferenceHeight, double Density);
