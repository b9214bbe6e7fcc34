// The hull generator: the hull lines lofted into the closed hull list and the open topsides list,
// with the rudder, mast and tiller points of the rig. Model frame = body frame: x forward, y to
// port, z up, metres, origin on the design waterline at the midship station.
#pragma once

#include "MeshUtils.h"

#include <cstdint>
#include <vector>

struct FHullGeometry
{
    FTriangleList HullTriangles;        // closed, every triangle facing out of the enclosed volume
    FTriangleList TopsidesTriangles;    // open surfaces above the deck line, drawn from both sides
    double CgDropUnit = 0.0;            // length unit for placing the centre of gravity, m
    std::vector<FPoint3> RudderOutline; // rudder blade outline, heel first, head last
    FPoint3 RudderHeel;                 // lower end of the hinge line
    FPoint3 RudderHead;                 // upper end of the hinge line
    double RudderArea = 0.0;            // m^2
    FPoint3 TillerRoot;
    FPoint3 TillerEnd;
    FPoint3 MastFoot;
};

// Pure function of its arguments and the built-in table. Without at least 2 section and 2 lower
// intervals the lists stay empty and the tiller points zero; rudder and mast are still filled.
FHullGeometry GenerateHullMeshes(int32_t SectionIntervals, int32_t LowerIntervals);

// Where the tiller leaves the hinge line (Heel to Head, extended): 0.6 m above the top of the closed
// list at that x, found by repeated station cuts. Keeps the head when the direction has no usable
// height change or the list is not cut there.
FPoint3 PlaceTillerRoot(const FTriangleList& Hull, const FPoint3& Heel, const FPoint3& Head);
