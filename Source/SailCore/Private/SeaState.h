// The sea object behind an FSeaHandle: validated settings, the wave component lists, statistics, the
// depth-decayed amplitudes the hull wave grid reads, and a revision counter. Immutable between
// rebuilds, so every query is a pure function of its arguments and the object.
// World frame: x east, y north, z up, metres; z = 0 is the still-water level.
#pragma once

#include "SailCore.h"

#include <array>
#include <cstdint>
#include <vector>

// Depths below the instantaneous surface (m) at which DepthDecay tabulates each primary component;
// the hull wave grid's levels use the same table.
inline constexpr int32_t DecayLevelCount = 8;
inline constexpr std::array<double, DecayLevelCount> DecayDepths = {0.0, 0.5, 1.0, 1.75, 2.75, 4.0, 6.0, 9.0};

inline constexpr FSeaSettings DefaultSeaSettings = {6.0, 0.0, 1, 0.7};

struct FValidatedSeaSettings
{
    FSeaSettings Settings; // clamped and wrapped; meaningful only when bValid
    bool bValid = false;   // false when the wind speed, wind bearing or sea factor is not finite
};

// Wind speed held to [0, 40] m/s, bearing wrapped into [0, 360), sea factor held to [0, 1.5].
FValidatedSeaSettings ValidateSeaSettings(const FSeaSettings& Settings);

// Statistics of the wind-sea formulas; the wind is capped at 20 m/s.
FSeaStats ComputeSeaStats(double WindSpeed, double SeaFactor);

struct FSeaState
{
    FSeaSettings Settings; // the validated settings the sea was built from
    FSeaStats Stats;
    std::vector<FWaveComponent> Primary; // 32 components, or empty when calm
    std::vector<FWaveComponent> Detail;  // 32 components (drawing only), or empty when calm
    // DecayLevelCount entries per primary component, in component order:
    // entry l of component i is Amplitude_i * exp(-Wavenumber_i * DecayDepths[l]), m.
    std::vector<double> DepthDecay;
    int64_t Revision = 0; // the create functions set 1; each rebuild adds 1

    // Builds the spectrum for settings that are already validated.
    explicit FSeaState(const FSeaSettings& ValidSettings);
    // Takes the settings unvalidated and the given primary list; no detail list.
    FSeaState(const FSeaSettings& GivenSettings, std::vector<FWaveComponent> PrimaryComponents);

    // False (nothing changes) for invalid settings; true when the validated settings equal the
    // current ones (nothing changes) or after a rebuild, which raises the revision. The rebuild is
    // complete before anything is replaced, so an allocation failure leaves the sea as it was.
    bool Reconfigure(const FSeaSettings& NewSettings);
};

// True wind velocity (m/s, world frame): towards where the wind goes, with the stored, uncapped speed.
FPoint3 ComputeWindVector(const FSeaState& Sea);
