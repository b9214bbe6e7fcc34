// Slender-body strip loads: the hull is cut into strips between its sections; each immersed strip
// gets a sideways cross-flow drag and an added-mass momentum term where its immersed depth grows
// downstream. Body axes (x forward, y to port, z up) relative to the centre of gravity; the wrench is
// in world axes about the centre of gravity.
#pragma once

#include "BoatDefinition.h"
#include "HullWaveGrid.h"
#include "RigidBody.h"
#include "SeaState.h"

#include <array>
#include <cstdint>

inline constexpr int32_t MaxHullStrips = 32;
inline constexpr int32_t MaxStripSections = MaxHullStrips + 1;

// Fixed-size so the loads allocate nothing; rebuilt every step.
struct FHullStrips
{
    int32_t Count = 0;                                // 0 to 32
    std::array<int32_t, MaxHullStrips> DepthIndex{};  // the strip lies between sections j and j + 1
    std::array<double, MaxHullStrips> StripArea{};    // immersed lateral area, m^2
    std::array<FPoint3, MaxHullStrips> StripCentre{}; // centre of the immersed part, body axes, m; y = 0
    std::array<double, MaxStripSections> Depth{};     // immersed depth of each section, m
};

using FStripVelocities = std::array<FPoint3, MaxHullStrips>;

// Sections relative to the centre of gravity; Grid is the wave grid built for this step.
FWrench ComputeStripTheoryLoads(const FHullSections& Sections, const FRigidBodyState& State, const FSeaState& Sea,
                                const FHullWaveGrid& Grid, double T);
// Builds its own grid over the section ends and runs the grid form; no strips for fewer than 2 sections.
FWrench ComputeStripTheoryLoads(const FHullSections& Sections, const FRigidBodyState& State, const FSeaState& Sea,
                                double T);

// World positions of the bottom and the top of each used section, in that order: the points where
// the strips read the wave grid. Returns how many it wrote, 0 for fewer than 2 sections.
int32_t StripGridPoints(const FHullSections& Sections, const FRigidBodyState& State,
                        std::array<FPoint3, 2 * MaxStripSections>& Out);

// Only the first 33 sections are used.
FHullStrips ComputeHullStrips(const FHullSections& Sections, const FRigidBodyState& State, const FSeaState& Sea,
                              const FHullWaveGrid& Grid);
// Orbital velocity (world axes, m/s) at every fourth strip centre and the last, interpolated between.
FStripVelocities SampleStripOrbitalVelocities(const FHullStrips& Strips, const FRigidBodyState& State,
                                              const FSeaState& Sea, double T);
// Velocities are each strip centre's velocity through the water, body axes.
FWrench SumStripLoads(const FHullSections& Sections, const FHullStrips& Strips, const FRigidBodyState& State,
                      const FStripVelocities& RelativeVelocities);
