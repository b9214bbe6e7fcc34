// Wind-sea spectrum: the sea's two lists of wave components and its statistics, built from validated
// settings. A JONSWAP spectrum split into a primary band (long waves, physics and drawing) and a detail
// band (short waves, drawing only), 32 geometrically spaced bins each, with cos-2s spread directions
// and phases drawn from one SplitMix64 generator seeded from the settings. Equal settings give
// bit-identical components: keep every operation and draw in the order written.
#pragma once

#include "SailCore.h"

#include <array>
#include <cstdint>
#include <vector>

// Bins per band, and so the length of each non-calm component list.
inline constexpr int32_t WaveBinsPerBand = 32;

// Cumulative distribution of cos^20 of the half direction angle on [-pi, pi]; entry i belongs to the
// direction i * pi / 360 - pi (radians from the mean direction of travel); entry 720 is exactly 1.
using FSpreadingTable = std::array<double, 721>;

// What the sea takes over from the builder.
struct FWaveSpectrum
{
    std::vector<FWaveComponent> Primary; // long waves: physics and drawing; empty when calm
    std::vector<FWaveComponent> Detail;  // short waves: drawing only; empty when calm
    FSeaStats Stats;
};

// Builds both lists and the statistics; the settings must already be validated.
FWaveSpectrum BuildWaveSpectrum(const FSeaSettings& Settings);

// Appends BinCount components on geometric bins from LowOmega to HighOmega (rad/s), unscaled, travelling
// along +x with phase 0; returns the band's variance (sum of S * dOmega / 2, same unscaled units).
double DiscretizeJonswapBand(std::vector<FWaveComponent>& Components, double LowOmega, double HighOmega,
                             int32_t BinCount, double PeakOmega);

// Unscaled JONSWAP shape at Omega (rad/s) for peak PeakOmega; 0 when Omega is not positive.
double JonswapDensity(double Omega, double PeakOmega);

// Cumulative spreading distribution; see FSpreadingTable.
FSpreadingTable BuildSpreadingTable();

// Sets DirX and DirY of every component: stratified samples of the spreading, in an order shuffled by
// the generator (n - 1 draws), turned so the energy-weighted mean direction is MeanHeading (radians
// from +x towards +y). Draws nothing for an empty list.
void AssignWaveDirections(std::vector<FWaveComponent>& Components, uint64_t& GeneratorState,
                          const FSpreadingTable& Table, double MeanHeading);

// One step of SplitMix64; advances the state.
uint64_t SplitMix64Next(uint64_t& State);
// One step mapped to [0, 1) with 53 bits.
double SplitMix64NextUnit(uint64_t& State);
