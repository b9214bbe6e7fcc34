// Invariant checks on triangle lists shared by the hull suites.
#pragma once

#include "MeshUtils.h"

#include <cmath>
#include <map>
#include <string>
#include <tuple>

namespace MeshChecks
{
using FKey = std::tuple<double, double, double>;

inline FKey KeyOf(const FPoint3& P)
{
    // +0 and -0 are the same corner.
    return FKey{P.X + 0.0, P.Y + 0.0, P.Z + 0.0};
}

// Empty when every directed edge appears exactly once and its reverse exactly once; otherwise a
// description of the first offending edge.
inline std::string WatertightFault(const FTriangleList& List)
{
    std::map<std::pair<FKey, FKey>, int> Edges;
    for (const FHullTriangle& T : List)
    {
        ++Edges[{KeyOf(T.A), KeyOf(T.B)}];
        ++Edges[{KeyOf(T.B), KeyOf(T.C)}];
        ++Edges[{KeyOf(T.C), KeyOf(T.A)}];
    }
    for (const auto& [Edge, Count] : Edges)
    {
        const auto Reverse = Edges.find({Edge.second, Edge.first});
        if (Count != 1 || Reverse == Edges.end() || Reverse->second != 1)
        {
            const auto& [X, Y, Z] = Edge.first;
            return "edge from (" + std::to_string(X) + ", " + std::to_string(Y) + ", " + std::to_string(Z) + ") used " +
                   std::to_string(Count) + " times, reverse " +
                   std::to_string(Reverse == Edges.end() ? 0 : Reverse->second);
        }
    }
    return {};
}

inline double TwiceArea(const FHullTriangle& T)
{
    const double Ux = T.B.X - T.A.X, Uy = T.B.Y - T.A.Y, Uz = T.B.Z - T.A.Z;
    const double Vx = T.C.X - T.A.X, Vy = T.C.Y - T.A.Y, Vz = T.C.Z - T.A.Z;
    const double Nx = Uy * Vz - Uz * Vy, Ny = Uz * Vx - Ux * Vz, Nz = Ux * Vy - Uy * Vx;
    return std::sqrt(Nx * Nx + Ny * Ny + Nz * Nz);
}

inline bool IsFinite(const FPoint3& P)
{
    return std::isfinite(P.X) && std::isfinite(P.Y) && std::isfinite(P.Z);
}

// Count of triangles with a non-finite corner or no area.
inline int DegenerateCount(const FTriangleList& List)
{
    int Count = 0;
    for (const FHullTriangle& T : List)
    {
        if (!IsFinite(T.A) || !IsFinite(T.B) || !IsFinite(T.C) || !(TwiceArea(T) > 0.0))
        {
            ++Count;
        }
    }
    return Count;
}

struct FBounds
{
    FPoint3 Min{INFINITY, INFINITY, INFINITY};
    FPoint3 Max{-INFINITY, -INFINITY, -INFINITY};
};

inline FBounds BoundsOf(const FTriangleList& List)
{
    FBounds B;
    for (const FHullTriangle& T : List)
    {
        for (const FPoint3* P : {&T.A, &T.B, &T.C})
        {
            B.Min = FPoint3{std::fmin(B.Min.X, P->X), std::fmin(B.Min.Y, P->Y), std::fmin(B.Min.Z, P->Z)};
            B.Max = FPoint3{std::fmax(B.Max.X, P->X), std::fmax(B.Max.Y, P->Y), std::fmax(B.Max.Z, P->Z)};
        }
    }
    return B;
}
} // namespace MeshChecks
