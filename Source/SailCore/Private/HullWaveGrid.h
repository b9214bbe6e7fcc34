// A small grid of nodes over the water around the hull, aligned with the boat's heading, holding for
// each node the wave elevation decayed to the eight DecayDepths below the instantaneous surface. Hull
// points are sampled from it by bilinear interpolation across nodes and linear interpolation between
// depths: a cheap stand-in for ExactPressureHead at every hull vertex. World frame, metres.
//
// Design note: the value storage is reserved once for the largest grid (64 x 64 nodes), so rebuilding
// every step allocates nothing after the first build. Nodes are walked with angle-addition turns, so a
// build costs three sine-cosine evaluations per wave component.
#pragma once

#include "SailCore.h"
#include "SeaState.h"
#include "WaveKinematics.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

inline constexpr int32_t HullWaveGridMaxCount = 64;

struct FHullWaveGrid
{
    double CentreX = 0.0; // mean x and y of the points the grid was built for, world frame, m
    double CentreY = 0.0;
    double AxisCos = 1.0; // along axis (AxisCos, AxisSin); across axis (-AxisSin, AxisCos)
    double AxisSin = 0.0;
    double AlongOrigin = 0.0; // along and across coordinates of node (0, 0) relative to the centre, m
    double AcrossOrigin = 0.0;
    double AlongStep = 0.5; // node spacing, m
    double AcrossStep = 0.5;
    int32_t AlongCount = 0; // 3 to 64 once built; 0 for a grid never built
    int32_t AcrossCount = 0;
    // DecayLevelCount values per node: node (i along, j across), level l at (j * AlongCount + i) * 8 + l, m.
    std::vector<double> Values;
    // Nodes i in [RowFirst[j], RowEnd[j]) of row j hold values; the others hold quiet NaNs. A full
    // build fills every node.
    std::array<int32_t, HullWaveGridMaxCount> RowFirst{};
    std::array<int32_t, HullWaveGridMaxCount> RowEnd{};
};

// The cell of a point: node (I, J) at its low corner and the bilinear weights of its four nodes.
// I < 0 marks a point with no cell (a grid never built, or coordinates that are not finite).
struct FGridCell
{
    int32_t I = -1;
    int32_t J = -1;
    double W00 = 0.0, W10 = 0.0, W01 = 0.0, W11 = 0.0;
};

// Rebuilds the grid for time T over the world points, aligned with Heading (radians from world +x
// towards +y: the boat's forward axis in the horizontal plane).
void BuildHullWaveGrid(FHullWaveGrid& Grid, const FSeaState& Sea, double T, std::span<const FPoint3> Points,
                       double Heading);

// A build in steps, for a caller that knows every point it will read: lay the grid out over the
// points (no node holds a value yet), mark the cells of the points to be read, and fill only the
// nodes of those cells. A full build costs the same sums over all nodes, where a hull leaves about a
// third of them unread.
void LayOutHullWaveGrid(FHullWaveGrid& Grid, std::span<const FPoint3> Points, double Heading);
void MarkHullWaveGridCells(FHullWaveGrid& Grid, std::span<const FGridCell> Cells);
void FillHullWaveGrid(FHullWaveGrid& Grid, const FSeaState& Sea, double T);

// The cell of a world point, which depends on the grid's layout only; and the same for each point
// into Cells (as many as both hold).
FGridCell LocateInHullWaveGrid(const FHullWaveGrid& Grid, const FPoint3& Point);
void LocateInHullWaveGrid(const FHullWaveGrid& Grid, std::span<const FPoint3> Points, std::span<FGridCell> Cells);
// Each point's sample from its cell as located above, into Out: what SampleHullWaveGrid gives.
void ReadHullWaveGrid(const FHullWaveGrid& Grid, std::span<const FPoint3> Points, std::span<const FGridCell> Cells,
                      std::span<FImmersionHead> Out);

// Immersion and head of a world point, as ExactPressureHead gives them. Points outside the grid take
// its border values. A grid never built, or a point whose grid coordinates are not finite, gives the
// still-water pair (-z, max(-z, 0)).
FImmersionHead SampleHullWaveGrid(const FHullWaveGrid& Grid, const FPoint3& Point);

int32_t HullWaveGridNodeCount(const FHullWaveGrid& Grid);
