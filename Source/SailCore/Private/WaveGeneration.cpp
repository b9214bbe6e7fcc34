/*
 * Turns sea settings into two lists of wave components whose combined variance matches the
 * significant wave height given by wind speed and sea factor. BuildWaveSpectrum drives the work:
 * it computes the statistics, cuts the spectrum into frequency bins, scales both bands by one
 * factor, and then gives each component a direction and a phase. Amplitudes must exist before
 * directions are assigned, because the mean direction is weighted by energy. A single generator
 * state is passed by reference through all the random steps, so the order of the calls is part of
 * the result.
 */
#include "WaveGeneration.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace
{
constexpr double Pi = 3.141592653589793;
constexpr double HalfPi = 1.5707963267948966;
constexpr double DegToRad = 0.017453292519943295;

constexpr double WindCap = 20.0;                         // m/s
constexpr double HsFactor = 0.022433756685514422;        // 0.22 / g
constexpr double TpFactor = 0.7280773760662408;          // Tp = factor * sqrt(F) * U
constexpr double PeakOmegaFactor = 8.629831819699255;    // 2 pi / TpFactor
constexpr double PrimaryStartFactor = 5.177899091819553; // 0.6 * PeakOmegaFactor
constexpr double CalmHs = 0.005;                         // m
constexpr double Omega16m = 1.9624124055714671;          // deep-water frequency of a 16 m wave, rad/s
constexpr double Omega4m = 3.9248248111429342;
constexpr double Omega03m = 14.331433888792924;
constexpr double PeakEnhancement = 3.3;
constexpr double TwoSigmaSqBelow = 0.009800000000000001; // at and below the peak
constexpr double TwoSigmaSqAbove = 0.0162;
constexpr double InvGravity = 0.10197162129779283;
constexpr double SpreadExponent = 20.0;                // cos^2s with s = 10
constexpr double HalfAngleStep = 0.004363323129985824; // pi / 720
constexpr double DirectionStep = 0.008726646259971648; // pi / 360
constexpr double PhaseScale = 6.975736996017264e-16;   // 2 pi / 2^53

void ScaleAmplitudes(std::vector<FWaveComponent>& Components, double Scale)
{
    for (FWaveComponent& Component : Components)
    {
        Component.Amplitude *= Scale;
    }
}

void AssignPhases(std::vector<FWaveComponent>& Components, uint64_t& GeneratorState)
{
    for (FWaveComponent& Component : Components)
    {
        // The top 53 bits convert to double exactly, and the scale maps them onto a full turn from
        // 0 to 2 pi.
        Component.Phase = static_cast<double>(SplitMix64Next(GeneratorState) >> 11) * PhaseScale;
    }
}

// Spectral shape at Omega including the band's factor 2; JonswapDensity without it.
double BandDensity(double Omega, double PeakOmega)
{
    // Guards the division and the negative fifth power below; written as a negation so that NaN
    // also returns 0.
    if (!(Omega > 0.0))
    {
        return 0.0;
    }
    const double Ratio = PeakOmega / Omega;
    const double Q = Ratio * Ratio;
    const double TwoSigmaSq = Omega > PeakOmega ? TwoSigmaSqAbove : TwoSigmaSqBelow;
    const double Offset = Omega - PeakOmega;
    // R is 1 at the peak and falls towards 0 away from it, so the peak is raised by the full 3.3
    // and distant frequencies by a factor near 1.
    const double R = std::exp((Offset * Offset) / (-TwoSigmaSq * PeakOmega * PeakOmega));
    return 2.0 * std::exp(-1.25 * Q * Q) / std::pow(Omega, 5.0) * std::pow(PeakEnhancement, R);
}
} // namespace

uint64_t SplitMix64Next(uint64_t& State)
{
    // Only this addition changes the state; the mixing below works on a copy. Unsigned overflow
    // wraps by definition, so every seed works, including 0.
    State += 0x9E3779B97F4A7C15ull;
    uint64_t Z = State;
    Z = (Z ^ (Z >> 30)) * 0xBF58476D1CE4E5B9ull;
    Z = (Z ^ (Z >> 27)) * 0x94D049BB133111EBull;
    return Z ^ (Z >> 31);
}

double SplitMix64NextUnit(uint64_t& State)
{
    return static_cast<double>(SplitMix64Next(State) >> 11) * 0x1.0p-53;
}

double JonswapDensity(double Omega, double PeakOmega)
{
    // Halving is exact, so this is the band's density to the bit.
    return 0.5 * BandDensity(Omega, PeakOmega);
}

// The lists are appended to, not cleared. LowOmega must be above zero, since it is a divisor and
// the first bin edge.
double DiscretizeJonswapBand(std::vector<FWaveComponent>& Components, double LowOmega, double HighOmega,
                             int32_t BinCount, double PeakOmega)
{
    const double Ratio = HighOmega / LowOmega;
    const double Count = static_cast<double>(BinCount);
    double Variance = 0.0;
    double LowerEdge = LowOmega;
    for (int32_t Bin = 1; Bin <= BinCount; ++Bin)
    {
        // Each edge is computed from the band's ends, not from the previous edge, so rounding does
        // not build up. From 3.925 to 14.331 rad/s in 32 bins, each edge is about 1.041 times the
        // one before.
        const double UpperEdge = std::pow(Ratio, static_cast<double>(Bin) / Count) * LowOmega;
        const double Omega = std::sqrt(UpperEdge * LowerEdge);
        const double Width = UpperEdge - LowerEdge;
        const double S = BandDensity(Omega, PeakOmega);
        // S already holds the factor 2, so the amplitude is sqrt(S * Width) and the variance, half
        // the amplitude squared, is S * Width / 2. The wavenumber is the deep-water relation
        // omega^2 / g.
        Components.push_back({std::sqrt(S * Width), Omega * Omega * InvGravity, Omega, 1.0, 0.0, 0.0});
        Variance += S * Width * 0.5;
        LowerEdge = UpperEdge;
    }
    return Variance;
}

FSpreadingTable BuildSpreadingTable()
{
    FSpreadingTable Table{};
    double PreviousWeight = std::pow(std::cos(0.0 * HalfAngleStep - HalfPi), SpreadExponent);
    for (size_t I = 1; I < Table.size(); ++I)
    {
        const double HalfAngle = static_cast<double>(I) * HalfAngleStep - HalfPi;
        const double Weight = std::pow(std::cos(HalfAngle), SpreadExponent);
        // Trapezoid rule: the half-angle step is half the direction step, so it already contains
        // the rule's factor of one half.
        Table[I] = Table[I - 1] + (Weight + PreviousWeight) * HalfAngleStep;
        PreviousWeight = Weight;
    }
    const double Total = Table.back();
    for (double& Entry : Table)
    {
        // Dividing the last entry by itself makes it exactly 1, which the table search in
        // AssignWaveDirections relies on.
        Entry /= Total;
    }
    return Table;
}

void AssignWaveDirections(std::vector<FWaveComponent>& Components, uint64_t& GeneratorState,
                          const FSpreadingTable& Table, double MeanHeading)
{
    const size_t Count = Components.size();
    if (Count == 0)
    {
        return;
    }

    // Stratum order, shuffled from the top (Fisher-Yates).
    std::vector<size_t> Strata(Count);
    std::iota(Strata.begin(), Strata.end(), size_t{0});
    for (size_t Bound = Count; Bound >= 2; --Bound)
    {
        const uint64_t Draw = SplitMix64Next(GeneratorState);
        // Bound runs from Count down to 2, which makes Count - 1 draws; another number of draws
        // would shift every later direction and phase.
        std::swap(Strata[Bound - 1], Strata[Draw % Bound]);
    }

    // Inverse of the cumulative table at each stratum centre, by linear interpolation.
    std::vector<double> Angles(Count);
    double SumSin = 0.0;
    double SumCos = 0.0;
    for (size_t K = 0; K < Count; ++K)
    {
        // Each component gets its own equal slice of probability. For 32 components U runs from
        // 1/64 to 63/64, so it never reaches 0 or 1.
        const double U = (static_cast<double>(Strata[K]) + 0.5) / static_cast<double>(Count);
        const size_t First = static_cast<size_t>(std::upper_bound(Table.begin(), Table.end(), U) - Table.begin());
        const size_t J = std::clamp<size_t>(First, 1, Table.size() - 1);
        // Table[J - 1] <= U < Table[J] holds for a table rising from 0 to 1, so the divisor is
        // positive even where neighbouring entries are equal elsewhere.
        const double Fraction = (U - Table[J - 1]) / (Table[J] - Table[J - 1]);
        Angles[K] = (static_cast<double>(J - 1) + Fraction) * DirectionStep - Pi;
        const double Energy = Components[K].Amplitude * Components[K].Amplitude;
        SumSin += Energy * std::sin(Angles[K]);
        SumCos += Energy * std::cos(Angles[K]);
    }

    // Turn the samples so that their energy-weighted mean is the mean heading.
    const double SampledMean = std::atan2(SumSin, SumCos);
    for (size_t K = 0; K < Count; ++K)
    {
        const double Angle = (MeanHeading - SampledMean) + Angles[K];
        Components[K].DirX = std::cos(Angle);
        Components[K].DirY = std::sin(Angle);
    }
}

FWaveSpectrum BuildWaveSpectrum(const FSeaSettings& Settings)
{
    FWaveSpectrum Spectrum;
    const double U = std::min(Settings.WindSpeed, WindCap);
    const double F = Settings.SeaFactor;
    const double C = std::sqrt(F) * U;
    // Hs is 0.22 * F * U^2 / g: a wind of 6 m/s with factor 0.7 gives about 0.565 m.
    const double Hs = U * HsFactor * (U * F);
    Spectrum.Stats = {F, Hs, C * TpFactor};
    // A calm sea keeps its statistics but has no components. Leaving here also avoids dividing by
    // C when it is zero.
    if (!(Hs >= CalmHs))
    {
        return Spectrum;
    }

    const double PeakOmega = PeakOmegaFactor / C;
    Spectrum.Primary.reserve(WaveBinsPerBand);
    Spectrum.Detail.reserve(WaveBinsPerBand);
    const double DetailVariance = DiscretizeJonswapBand(Spectrum.Detail, Omega4m, Omega03m, WaveBinsPerBand, PeakOmega);
    // The band starts at 0.6 of the peak frequency, but no higher than the 16 m wave. C = 5.02
    // gives 1.03 rad/s; C = 2.51 would give 2.06, so 1.96 is used.
    const double PrimaryStart = std::min(PrimaryStartFactor / C, Omega16m);
    const double PrimaryVariance =
        DiscretizeJonswapBand(Spectrum.Primary, PrimaryStart, Omega4m, WaveBinsPerBand, PeakOmega);
    const double TotalVariance = PrimaryVariance + DetailVariance;
    if (!(TotalVariance > 0.0))
    {
        Spectrum.Primary.clear();
        Spectrum.Detail.clear();
        return Spectrum;
    }

    // Scale both bands together so that the total variance is Hs^2 / 16.
    const double Scale = std::sqrt(Hs * Hs * 0.0625 / TotalVariance);
    ScaleAmplitudes(Spectrum.Primary, Scale);
    ScaleAmplitudes(Spectrum.Detail, Scale);

    const FSpreadingTable Table = BuildSpreadingTable();
    const double WindFrom = Settings.WindFromDeg * DegToRad;
    // The bearing is clockwise from north and says where the wind comes from; the result is
    // counter-clockwise from east and says where it goes. A bearing of 0 gives -pi / 2, due south.
    const double Downwind = std::atan2(-std::cos(WindFrom), -std::sin(WindFrom));

    // Draw order: primary shuffle, detail shuffle, primary phases, detail phases.
    uint64_t GeneratorState = Settings.Seed;
    AssignWaveDirections(Spectrum.Primary, GeneratorState, Table, Downwind);
    AssignWaveDirections(Spectrum.Detail, GeneratorState, Table, Downwind);
    AssignPhases(Spectrum.Primary, GeneratorState);
    AssignPhases(Spectrum.Detail, GeneratorState);
    return Spectrum;
}
