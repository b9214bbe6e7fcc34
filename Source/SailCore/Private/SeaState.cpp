/*
 * Turns wind and sea settings into a sea that can be sampled: wave components, summary statistics
 * and a table of amplitudes already decayed with depth. Settings pass through ValidateSeaSettings
 * before Reconfigure uses them, while the constructors take theirs as given. The decay table is
 * derived from the primary components, so the two must be replaced together. Revision rises when
 * Reconfigure swaps in a new sea, which lets a holder of derived data notice the change.
 */
#include "SeaState.h"

#include "WaveGeneration.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
constexpr double MaxWindSpeed = 40.0; // m/s
constexpr double MaxSeaFactor = 1.5;
constexpr double SpectrumWindCap = 20.0; // m/s, as the spectrum caps it
constexpr double HsFactor = 0.022433756685514422;
constexpr double TpFactor = 0.7280773760662408;
constexpr double DegToRad = 0.017453292519943295;

double HoldWithin(double Value, double Low, double High)
{
    if (Value < Low)
    {
        return Low;
    }
    return Value > High ? High : Value;
}

// Wraps a bearing into [0, 360): 0, -0 and 360 all give 0.
double WrapBearing(double Degrees)
{
    // fmod keeps the sign of its argument, so -90 becomes 270 after the addition. A result of 0 is
    // lifted to 360 and brought back by the last step, which also turns -0 into 0 and catches tiny
    // negatives that round up to 360.
    double Wrapped = std::fmod(Degrees, 360.0);
    if (!(Wrapped > 0.0))
    {
        Wrapped += 360.0;
    }
    if (Wrapped >= 360.0)
    {
        Wrapped -= 360.0;
    }
    return Wrapped;
}

// Equal unless one is less or greater than the other, so -0 equals 0.
bool SameValue(double A, double B)
{
    return !(A < B) && !(A > B);
}

bool SameSettings(const FSeaSettings& A, const FSeaSettings& B)
{
    return SameValue(A.WindSpeed, B.WindSpeed) && SameValue(A.WindFromDeg, B.WindFromDeg) && A.Seed == B.Seed &&
           SameValue(A.SeaFactor, B.SeaFactor);
}

std::vector<double> BuildDepthDecay(const std::vector<FWaveComponent>& Primary)
{
    std::vector<double> DepthDecay;
    DepthDecay.reserve(Primary.size() * DecayLevelCount);
    for (const FWaveComponent& Component : Primary)
    {
        for (const double Depth : DecayDepths)
        {
            // Entries are grouped by component, then by depth in DecayDepths order. Amplitude 0.5
            // and wavenumber 0.1 at depth 10 give 0.5 * exp(-1), about 0.184.
            DepthDecay.push_back(Component.Amplitude * std::exp(-(Component.Wavenumber * Depth)));
        }
    }
    return DepthDecay;
}
} // namespace

FValidatedSeaSettings ValidateSeaSettings(const FSeaSettings& Settings)
{
    FValidatedSeaSettings Result;
    if (!std::isfinite(Settings.WindSpeed) || !std::isfinite(Settings.WindFromDeg) ||
        !std::isfinite(Settings.SeaFactor))
    {
        // Non-finite input is handed back unchanged without setting bValid; clamping could not
        // repair a NaN, which fails both comparisons in HoldWithin.
        Result.Settings = Settings;
        return Result;
    }
    Result.Settings.WindSpeed = HoldWithin(Settings.WindSpeed, 0.0, MaxWindSpeed);
    Result.Settings.WindFromDeg = WrapBearing(Settings.WindFromDeg);
    Result.Settings.Seed = Settings.Seed;
    Result.Settings.SeaFactor = HoldWithin(Settings.SeaFactor, 0.0, MaxSeaFactor);
    Result.bValid = true;
    return Result;
}

FSeaStats ComputeSeaStats(double WindSpeed, double SeaFactor)
{
    // Above the cap the statistics stop growing: 30 m/s gives the same as 20. At 10 m/s and factor
    // 1 the last two values are about 2.24 and 7.28.
    const double U = std::min(WindSpeed, SpectrumWindCap);
    return {SeaFactor, U * HsFactor * U * SeaFactor, std::sqrt(SeaFactor) * U * TpFactor};
}

FSeaState::FSeaState(const FSeaSettings& ValidSettings) : Settings(ValidSettings)
{
    FWaveSpectrum Spectrum = BuildWaveSpectrum(ValidSettings);
    Stats = Spectrum.Stats;
    Primary = std::move(Spectrum.Primary);
    Detail = std::move(Spectrum.Detail);
    DepthDecay = BuildDepthDecay(Primary);
}

// DepthDecay is computed from the member Primary, not the moved-from argument, so Primary must
// stay declared before it in the class.
FSeaState::FSeaState(const FSeaSettings& GivenSettings, std::vector<FWaveComponent> PrimaryComponents)
    : Settings(GivenSettings), Stats(ComputeSeaStats(GivenSettings.WindSpeed, GivenSettings.SeaFactor)),
      Primary(std::move(PrimaryComponents)), DepthDecay(BuildDepthDecay(Primary))
{
}

bool FSeaState::Reconfigure(const FSeaSettings& NewSettings)
{
    const FValidatedSeaSettings Validated = ValidateSeaSettings(NewSettings);
    if (!Validated.bValid)
    {
        return false;
    }
    // Compared after clamping and wrapping, so a wind of 50 matches a held 40 and a bearing of 360
    // matches 0. Equal settings keep the present components and Revision.
    if (SameSettings(Validated.Settings, Settings))
    {
        return true;
    }
    // The new sea is completed before any member is touched, so an exception while building leaves
    // the current one intact.
    FSeaState Rebuilt(Validated.Settings);
    Settings = Rebuilt.Settings;
    Stats = Rebuilt.Stats;
    Primary = std::move(Rebuilt.Primary);
    Detail = std::move(Rebuilt.Detail);
    DepthDecay = std::move(Rebuilt.DepthDecay);
    ++Revision;
    return true;
}

FPoint3 ComputeWindVector(const FSeaState& Sea)
{
    const double Speed = Sea.Settings.WindSpeed;
    const double WindFrom = Sea.Settings.WindFromDeg * DegToRad;
    // The bearing says where the wind comes from, clockwise from north, hence the minus signs: 10
    // m/s from 90 degrees blows along -x.
    return {-Speed * std::sin(WindFrom), -Speed * std::cos(WindFrom), 0.0};
}
