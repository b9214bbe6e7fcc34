/*
 * Checks how wind speed, wind bearing, seed and sea factor become two lists of wave components
 * plus sea statistics. Most tests call BuildWaveSpectrum and look at its result; the later ones
 * call its building blocks directly: band discretisation, JONSWAP density, spreading table,
 * direction assignment and the SplitMix64 generator. Wind and factor fix the frequencies and
 * amplitudes, while the seed fixes directions and phases through one generator state, so the order
 * of draws is part of the contract. Many expectations compare doubles with EXPECT_EQ, so even a
 * harmless-looking reordering of arithmetic can fail them.
 */
#include "WaveGeneration.h"

#include "SeaState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// Sums the variance of the surface elevation: a sinusoid of amplitude A has variance A * A / 2,
// and independent components add.
double EnergyOf(const std::vector<FWaveComponent>& Components)
{
    double Energy = 0.0;
    for (const FWaveComponent& Component : Components)
    {
        Energy += Component.Amplitude * Component.Amplitude / 2.0;
    }
    return Energy;
}

// Energy-weighted mean direction of travel, as a unit vector.
FPoint3 MeanDirection(const std::vector<FWaveComponent>& Components)
{
    double X = 0.0;
    double Y = 0.0;
    for (const FWaveComponent& Component : Components)
    {
        // The factor 1/2 of the energy is left out because normalising by Length cancels it.
        const double Energy = Component.Amplitude * Component.Amplitude;
        X += Energy * Component.DirX;
        Y += Energy * Component.DirY;
    }
    // The weighted sum must not be zero, or the division gives NaN; callers therefore pass lists
    // from a sea that has waves.
    const double Length = std::hypot(X, Y);
    return {X / Length, Y / Length, 0.0};
}
} // namespace

TEST(WaveSpectrum, DefaultSeaStatisticsAndBands)
{
    const FWaveSpectrum Spectrum = BuildWaveSpectrum(DefaultSeaSettings);
    // The statistics follow from C = sqrt(factor) * wind. With a wind of 6 and a factor of 0.7, C
    // is about 5.02, the peak frequency 8.6298 / C is about 1.719, and the period 2 pi / 1.719 is
    // about 3.655.
    EXPECT_EQ(Spectrum.Stats.SeaFactor, 0.7);
    EXPECT_EQ(Spectrum.Stats.SignificantWaveHeight, 0.5653306684749634);
    EXPECT_EQ(Spectrum.Stats.PeakPeriod, 3.654919420670647);
    ASSERT_EQ(Spectrum.Primary.size(), 32u);
    ASSERT_EQ(Spectrum.Detail.size(), 32u);
    EXPECT_EQ(Spectrum.Primary.front().Omega, 1.0532259378703839);
    // The detail band runs from 3.9248 to 14.3314 in 32 geometric bins, so its first centre is
    // 3.9248 * (14.3314 / 3.9248)^(1/64), about 4.005.
    EXPECT_EQ(Spectrum.Detail.front().Omega, 4.005058464792961);

    // Frequencies rise through each band and the primary band lies wholly below the detail band.
    for (const std::vector<FWaveComponent>* List : {&Spectrum.Primary, &Spectrum.Detail})
    {
        for (size_t I = 1; I < List->size(); ++I)
        {
            EXPECT_LT((*List)[I - 1].Omega, (*List)[I].Omega);
        }
        for (const FWaveComponent& Component : *List)
        {
            EXPECT_GT(Component.Amplitude, 0.0);
            // Deep-water dispersion ties the two fields together: k = omega^2 / g. Changing one
            // without the other would make waves travel at the wrong speed.
            EXPECT_NEAR(Component.Wavenumber, Component.Omega * Component.Omega / 9.80665, 1e-12);
            EXPECT_NEAR(std::hypot(Component.DirX, Component.DirY), 1.0, 1e-15);
            // Phases lie in the half-open range from 0 to 2 pi, since they are unit draws below 1
            // scaled by 2 pi.
            EXPECT_GE(Component.Phase, 0.0);
            EXPECT_LT(Component.Phase, 2.0 * 3.141592653589793);
        }
    }
    // Bin centres lie strictly inside their band, so the shared edge 3.9248 separates the lists
    // and no frequency is counted twice.
    EXPECT_LT(Spectrum.Primary.back().Omega, 3.9248248111429342);
    EXPECT_GT(Spectrum.Detail.front().Omega, 3.9248248111429342);
    EXPECT_LT(Spectrum.Detail.back().Omega, 14.331433888792924);
}

// Significant height is four times the standard deviation of the elevation, so both lists together
// must hold Hs^2 / 16. For the default Hs of 0.5653 that is about 0.01997. The amplitudes have to
// be scaled to reach it, because the two bands cover just part of the spectrum.
TEST(WaveSpectrum, TotalVarianceIsSixteenthOfHsSquared)
{
    for (const FSeaSettings Settings :
         {DefaultSeaSettings, FSeaSettings{14.0, 200.0, 9, 1.5}, FSeaSettings{2.0, 45.0, 3, 0.3}})
    {
        const FWaveSpectrum Spectrum = BuildWaveSpectrum(Settings);
        const double Hs = Spectrum.Stats.SignificantWaveHeight;
        // The tolerance grows with Hs^2 so that rounding is judged alike in a high sea and a low
        // one.
        EXPECT_NEAR(EnergyOf(Spectrum.Primary) + EnergyOf(Spectrum.Detail), Hs * Hs / 16.0, Hs * Hs * 1e-15)
            << "wind " << Settings.WindSpeed;
    }
}

namespace
{
// X points east and Y north, and the bearing says where the wind comes from, so travel is (-sin,
// -cos) of it. For 225 degrees both parts are +0.7071, towards the north-east.
struct FMeanDirectionCase
{
    double WindFromDeg;
    double ExpectedX; // direction of travel, downwind
    double ExpectedY;
};

class WaveSpectrumMeanDirection : public testing::TestWithParam<FMeanDirectionCase>
{
};
} // namespace

TEST_P(WaveSpectrumMeanDirection, EachListTravelsDownwind)
{
    const FMeanDirectionCase Case = GetParam();
    const FWaveSpectrum Spectrum = BuildWaveSpectrum({6.0, Case.WindFromDeg, 1, 0.7});
    // Each list is checked by itself, so a lean in one cannot be hidden by an opposite lean in the
    // other. Shuffled directions on unequal amplitudes would by themselves miss downwind by far
    // more than 1e-14.
    for (const std::vector<FWaveComponent>* List : {&Spectrum.Primary, &Spectrum.Detail})
    {
        const FPoint3 Mean = MeanDirection(*List);
        EXPECT_NEAR(Mean.X, Case.ExpectedX, 1e-14);
        EXPECT_NEAR(Mean.Y, Case.ExpectedY, 1e-14);
    }
}

INSTANTIATE_TEST_SUITE_P(Bearings, WaveSpectrumMeanDirection,
                         testing::Values(FMeanDirectionCase{0.0, 0.0, -1.0},  // from the north: due south
                                         FMeanDirectionCase{90.0, -1.0, 0.0}, // from the east: due west
                                         FMeanDirectionCase{225.0, 0.7071067811865476, 0.7071067811865476}));

TEST(WaveSpectrum, DirectionsAreSpreadAboutTheMean)
{
    // cos^20 of the half angle is narrow: with 32 strata no sample lies 70 degrees or more from
    // downwind (due south here), and the central strata lie within a few degrees of it.
    const FWaveSpectrum Spectrum = BuildWaveSpectrum(DefaultSeaSettings);
    for (const std::vector<FWaveComponent>* List : {&Spectrum.Primary, &Spectrum.Detail})
    {
        double MinDirY = 0.0;
        for (const FWaveComponent& Component : *List)
        {
            // The cosine of 70 degrees is about 0.342, so this bound keeps each direction within
            // roughly 70 degrees of due south.
            EXPECT_LT(Component.DirY, -0.34);
            MinDirY = std::min(MinDirY, Component.DirY);
        }
        // At least one component must lie within about 5.7 degrees of due south, as the arc cosine
        // of 0.995 is that angle.
        EXPECT_LT(MinDirY, -0.995);
    }
}

namespace
{
// Pins one phase: the seed, which list to read, the position in it, and the exact value expected
// there.
struct FPhaseCase
{
    uint64_t Seed;
    bool bPrimary;
    size_t Index;
    double Phase;
};

class WaveSpectrumPhase : public testing::TestWithParam<FPhaseCase>
{
};
} // namespace

TEST_P(WaveSpectrumPhase, ComeFromTheSeededGeneratorExactly)
{
    const FPhaseCase Case = GetParam();
    // The phases do not depend on the wind, as long as there are waves.
    for (const FSeaSettings Settings :
         {FSeaSettings{6.0, 0.0, Case.Seed, 0.7}, FSeaSettings{17.0, 123.0, Case.Seed, 1.2}})
    {
        const FWaveSpectrum Spectrum = BuildWaveSpectrum(Settings);
        const std::vector<FWaveComponent>& List = Case.bPrimary ? Spectrum.Primary : Spectrum.Detail;
        // Stops the test before the indexing below if the list is short, since Index goes up to
        // 31.
        ASSERT_EQ(List.size(), 32u);
        EXPECT_EQ(List[Case.Index].Phase, Case.Phase);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, WaveSpectrumPhase,
                         testing::Values(FPhaseCase{1, true, 0, 4.727163472059182},
                                         FPhaseCase{1, true, 31, 5.987188693862922},
                                         FPhaseCase{1, false, 0, 3.7506786249764645},
                                         FPhaseCase{2, true, 0, 5.71288297462101}));

// Replays the generator beside the builder to fix the order in which draws are used up.
TEST(WaveSpectrum, PhasesAreTheGeneratorDrawsAfterTheShuffles)
{
    const FWaveSpectrum Spectrum = BuildWaveSpectrum({6.0, 0.0, 77, 0.7});
    uint64_t State = 77;
    // Shuffling 32 entries takes 31 draws, and both lists are shuffled before the first phase is
    // drawn: 31 + 31 = 62. An extra draw anywhere earlier would shift all the phases.
    for (int32_t Draw = 0; Draw < 62; ++Draw)
    {
        SplitMix64Next(State);
    }
    // State carries on from the primary list into the detail list, so the order of these two
    // matters.
    for (const std::vector<FWaveComponent>* List : {&Spectrum.Primary, &Spectrum.Detail})
    {
        for (const FWaveComponent& Component : *List)
        {
            EXPECT_NEAR(Component.Phase, SplitMix64NextUnit(State) * 6.283185307179586, 1e-15);
        }
    }
}

namespace
{
struct FCalmCase
{
    FSeaSettings Settings;
    FSeaStats Stats;
};

class WaveSpectrumCalm : public testing::TestWithParam<FCalmCase>
{
};
} // namespace

// Below the calm limit both lists are empty, yet the statistics still report the computed values
// instead of being reset.
TEST_P(WaveSpectrumCalm, HasNoComponentsButKeepsItsStatistics)
{
    const FCalmCase Case = GetParam();
    const FWaveSpectrum Spectrum = BuildWaveSpectrum(Case.Settings);
    EXPECT_TRUE(Spectrum.Primary.empty());
    EXPECT_TRUE(Spectrum.Detail.empty());
    EXPECT_EQ(Spectrum.Stats.SeaFactor, Case.Stats.SeaFactor);
    EXPECT_EQ(Spectrum.Stats.SignificantWaveHeight, Case.Stats.SignificantWaveHeight);
    EXPECT_EQ(Spectrum.Stats.PeakPeriod, Case.Stats.PeakPeriod);
}

// In the first case Hs is about 0.02243 * 0.7 * 0.5^2 = 0.0039, under the 0.005 limit but not
// zero. Zero wind or a zero factor makes C zero, and height and period must then come out as 0
// rather than from a division by zero.
INSTANTIATE_TEST_SUITE_P(
    Winds, WaveSpectrumCalm,
    testing::Values(FCalmCase{{0.5, 0.0, 1, 0.7}, {0.7, 0.003925907419965024, 0.30457661838922057}},
                    FCalmCase{{0.0, 0.0, 1, 0.0}, {0.0, 0.0, 0.0}}, FCalmCase{{0.0, 0.0, 1, 0.7}, {0.7, 0.0, 0.0}},
                    FCalmCase{{25.0, 10.0, 1, 0.0}, {0.0, 0.0, 0.0}}));

TEST(WaveSpectrum, CalmBoundaryIsHsOfFiveMillimetres)
{
    // Just above and below 0.005 m of significant height for a factor of 1.
    EXPECT_TRUE(BuildWaveSpectrum({0.4720, 0.0, 1, 1.0}).Primary.empty());
    EXPECT_EQ(BuildWaveSpectrum({0.4723, 0.0, 1, 1.0}).Primary.size(), 32u);
}

// Winds of 20 and 30 must give identical seas, bit for bit, which holds if the speed is limited
// before anything is derived from it.
TEST(WaveSpectrum, WindAboveTwentyIsCapped)
{
    const FWaveSpectrum Twenty = BuildWaveSpectrum({20.0, 0.0, 1, 0.7});
    const FWaveSpectrum Thirty = BuildWaveSpectrum({30.0, 0.0, 1, 0.7});
    // Equal sizes come first because the loop indexes both spectra with one counter; it also reads
    // Detail by the primary list's length, which relies on both lists having 32 entries.
    ASSERT_EQ(Twenty.Primary.size(), Thirty.Primary.size());
    ASSERT_EQ(Twenty.Detail.size(), Thirty.Detail.size());
    EXPECT_EQ(Twenty.Stats.SignificantWaveHeight, Thirty.Stats.SignificantWaveHeight);
    for (size_t I = 0; I < Twenty.Primary.size(); ++I)
    {
        EXPECT_EQ(Twenty.Primary[I].Amplitude, Thirty.Primary[I].Amplitude);
        EXPECT_EQ(Twenty.Primary[I].Omega, Thirty.Primary[I].Omega);
        EXPECT_EQ(Twenty.Primary[I].DirX, Thirty.Primary[I].DirX);
        EXPECT_EQ(Twenty.Primary[I].Phase, Thirty.Primary[I].Phase);
        EXPECT_EQ(Twenty.Detail[I].Amplitude, Thirty.Detail[I].Amplitude);
    }
}

// First and Again share a seed and must match exactly; Other differs in the seed alone.
TEST(WaveSpectrum, SeedChangesDirectionsAndPhasesOnly)
{
    const FWaveSpectrum First = BuildWaveSpectrum({8.0, 30.0, 5, 0.9});
    const FWaveSpectrum Again = BuildWaveSpectrum({8.0, 30.0, 5, 0.9});
    const FWaveSpectrum Other = BuildWaveSpectrum({8.0, 30.0, 6, 0.9});
    int32_t ChangedDirections = 0;
    int32_t ChangedPhases = 0;
    for (size_t I = 0; I < First.Primary.size(); ++I)
    {
        const FWaveComponent& A = First.Primary[I];
        const FWaveComponent& B = Again.Primary[I];
        const FWaveComponent& C = Other.Primary[I];
        EXPECT_EQ(A.Amplitude, B.Amplitude);
        EXPECT_EQ(A.DirX, B.DirX);
        EXPECT_EQ(A.DirY, B.DirY);
        EXPECT_EQ(A.Phase, B.Phase);
        // Amplitude, wavenumber and frequency come from wind and factor without drawing from the
        // generator, so another seed leaves them bit-identical.
        EXPECT_EQ(A.Amplitude, C.Amplitude);
        EXPECT_EQ(A.Wavenumber, C.Wavenumber);
        EXPECT_EQ(A.Omega, C.Omega);
        ChangedDirections += A.DirX != C.DirX ? 1 : 0;
        ChangedPhases += A.Phase != C.Phase ? 1 : 0;
    }
    // Directions are dealt from a fixed set of strata, so another shuffle may by chance leave a
    // component where it was; more than 24 of 32 changes is enough. Phases are fresh 53-bit draws,
    // so all 32 are expected to differ.
    EXPECT_GT(ChangedDirections, 24);
    EXPECT_EQ(ChangedPhases, 32);
}

namespace
{
struct FPrimaryStartCase
{
    double WindSpeed;
    double SeaFactor;
};

class WaveSpectrumPrimaryStart : public testing::TestWithParam<FPrimaryStartCase>
{
};
} // namespace

// The primary band starts at 0.6 of the peak frequency, but never above the frequency of a 16 m wave.
TEST_P(WaveSpectrumPrimaryStart, IsSixTenthsOfPeakOrTheSixteenMetreEdge)
{
    const FPrimaryStartCase Case = GetParam();
    const double C = std::sqrt(Case.SeaFactor) * Case.WindSpeed;
    // 5.1779 is 0.6 * 8.6298, the peak's numerator. At wind 6 and factor 0.7 the start is about
    // 1.031; at wind 2 and factor 0.7 it would be 3.094, so the 1.9624 edge is taken instead.
    const double Start = std::min(5.177899091819553 / C, 1.9624124055714671);
    const double Peak = 8.629831819699255 / C;
    std::vector<FWaveComponent> Expected;
    DiscretizeJonswapBand(Expected, Start, 3.9248248111429342, 32, Peak);
    const FWaveSpectrum Spectrum = BuildWaveSpectrum({Case.WindSpeed, 0.0, 1, Case.SeaFactor});
    ASSERT_EQ(Spectrum.Primary.size(), 32u);
    // Exact equality holds because the expected band goes through the same function with the same
    // start; a start computed in another order could differ in the last bit.
    EXPECT_EQ(Spectrum.Primary.front().Omega, Expected.front().Omega);
    EXPECT_EQ(Spectrum.Primary.back().Omega, Expected.back().Omega);
    // The first bin's centre is the band's start times the 64th root of the band's ratio.
    EXPECT_NEAR(Spectrum.Primary.front().Omega, Start * std::pow(3.9248248111429342 / Start, 1.0 / 64.0), 1e-14);
}

INSTANTIATE_TEST_SUITE_P(Winds, WaveSpectrumPrimaryStart,
                         testing::Values(FPrimaryStartCase{6.0, 0.7}, // strong: below the 16 m edge
                                         FPrimaryStartCase{15.0, 1.0},
                                         FPrimaryStartCase{2.0, 0.7}, // weak: at the 16 m edge
                                         FPrimaryStartCase{1.5, 1.5}));

TEST(WaveSpectrum, WeakWindStartsAtTheSixteenMetreEdge)
{
    std::vector<FWaveComponent> AtEdge;
    // The peak here is about 5.157, above the whole primary band. Bin centres depend on the band
    // edges and bin count alone, so the first frequency is unaffected.
    DiscretizeJonswapBand(AtEdge, 1.9624124055714671, 3.9248248111429342, 32,
                          8.629831819699255 / (std::sqrt(0.7) * 2.0));
    EXPECT_EQ(BuildWaveSpectrum({2.0, 0.0, 1, 0.7}).Primary.front().Omega, AtEdge.front().Omega);
    // The band's ratio is 2, so the first bin ends at 2^(1/32) times its start and its geometric
    // centre is about 1.9838.
    EXPECT_NEAR(AtEdge.front().Omega, std::sqrt(1.9624124055714671 * 1.9624124055714671 * std::pow(2.0, 1.0 / 32.0)),
                1e-14);
}

// Uses a ratio of 4 and 8 bins, so each edge is 4^(1/8), about 1.189, times the one before. The
// first bin runs from 1 to 1.189 with its centre at about 1.0905.
TEST(WaveSpectrum, BandBinsAreGeometricAndCarryTheDensity)
{
    const double Low = 1.0;
    const double High = 4.0;
    const double Peak = 1.7;
    std::vector<FWaveComponent> Band;
    const double Variance = DiscretizeJonswapBand(Band, Low, High, 8, Peak);
    ASSERT_EQ(Band.size(), 8u);
    double Sum = 0.0;
    for (size_t I = 0; I < Band.size(); ++I)
    {
        const double LowerEdge = std::pow(4.0, static_cast<double>(I) / 8.0);
        const double UpperEdge = std::pow(4.0, static_cast<double>(I + 1) / 8.0);
        const double Width = UpperEdge - LowerEdge;
        EXPECT_NEAR(Band[I].Omega, std::sqrt(LowerEdge * UpperEdge), 1e-15);
        // A bin's variance A^2 / 2 equals density times width, hence A^2 = 2 * S * width.
        EXPECT_NEAR(Band[I].Amplitude * Band[I].Amplitude, 2.0 * JonswapDensity(Band[I].Omega, Peak) * Width, 1e-15);
        // Discretising leaves the direction at +X and the phase at 0; these are filled in by later
        // steps.
        EXPECT_EQ(Band[I].DirX, 1.0);
        EXPECT_EQ(Band[I].DirY, 0.0);
        EXPECT_EQ(Band[I].Phase, 0.0);
        Sum += Band[I].Amplitude * Band[I].Amplitude * 0.5;
    }
    EXPECT_NEAR(Variance, Sum, 1e-15);
}

// The density is a relative shape without an overall constant, so amplitudes built from it need
// scaling to the wanted height. Zero and negative frequencies give 0, which avoids dividing by
// omega^5 at zero.
TEST(WaveSpectrum, JonswapDensityShape)
{
    const double Peak = 1.5;
    EXPECT_EQ(JonswapDensity(0.0, Peak), 0.0);
    EXPECT_EQ(JonswapDensity(-1.0, Peak), 0.0);
    // At the peak: exp(-1.25) / wp^5 * 3.3.
    EXPECT_NEAR(JonswapDensity(Peak, Peak), std::exp(-1.25) / std::pow(Peak, 5.0) * 3.3, 1e-15);
    // The enhancement is wider above the peak than below it.
    const double Offset = 0.2;
    const double PlainAbove = std::exp(-1.25 * std::pow(Peak / (Peak + Offset), 4.0)) / std::pow(Peak + Offset, 5.0);
    const double PlainBelow = std::exp(-1.25 * std::pow(Peak / (Peak - Offset), 4.0)) / std::pow(Peak - Offset, 5.0);
    // The divisors 0.0162 and 0.0098 below are 2 * 0.09^2 and 2 * 0.07^2. Scaled is about 0.0178,
    // which gives an enhancement of about 1.49 above the peak and 1.21 below it.
    const double Scaled = Offset * Offset / (Peak * Peak);
    EXPECT_NEAR(JonswapDensity(Peak + Offset, Peak) / PlainAbove, std::pow(3.3, std::exp(-Scaled / 0.0162)), 1e-12);
    EXPECT_NEAR(JonswapDensity(Peak - Offset, Peak) / PlainBelow, std::pow(3.3, std::exp(-Scaled / 0.0098)), 1e-12);
}

// The table is cumulative: it starts at exactly 0, ends at exactly 1 and never falls, so it can be
// inverted to turn a fraction into an angle.
TEST(WaveSpectrum, SpreadingTableIsANormalisedSymmetricDistribution)
{
    const FSpreadingTable Table = BuildSpreadingTable();
    EXPECT_EQ(Table.front(), 0.0);
    EXPECT_EQ(Table.back(), 1.0);
    for (size_t I = 1; I < Table.size(); ++I)
    {
        // Equal neighbours are allowed, because far from the mean the increments are too small to
        // change the running sum.
        EXPECT_GE(Table[I], Table[I - 1]);
        EXPECT_NEAR(Table[I] + Table[Table.size() - 1 - I], 1.0, 1e-14);
    }
    EXPECT_NEAR(Table[360], 0.5, 1e-15);
}

TEST(WaveSpectrum, DirectionsUseEveryStratumOnce)
{
    // With equal amplitudes the sampled directions are the spreading quantiles at the stratum centres.
    constexpr size_t Count = 16;
    std::vector<FWaveComponent> List(Count, FWaveComponent{1.0, 1.0, 1.0, 1.0, 0.0, 0.0});
    uint64_t State = 3;
    const FSpreadingTable Table = BuildSpreadingTable();
    AssignWaveDirections(List, State, Table, 0.0);
    uint64_t Expected = 3;
    // A shuffle of 16 entries draws 15 times. Writing Draw + 1 < Count also avoids unsigned
    // wrap-around should Count be 0.
    for (size_t Draw = 0; Draw + 1 < Count; ++Draw)
    {
        SplitMix64Next(Expected);
    }
    EXPECT_EQ(State, Expected);
    std::vector<double> Angles;
    for (const FWaveComponent& Component : List)
    {
        Angles.push_back(std::atan2(Component.DirY, Component.DirX));
    }
    std::sort(Angles.begin(), Angles.end());
    // Symmetric spreading with symmetric strata: the sorted angles mirror each other about 0.
    for (size_t I = 0; I < Count; ++I)
    {
        EXPECT_NEAR(Angles[I], -Angles[Count - 1 - I], 1e-12);
    }
    for (size_t I = 1; I < Count; ++I)
    {
        // Strictly rising angles prove that no stratum was handed out twice.
        EXPECT_LT(Angles[I - 1], Angles[I]);
    }
}

// An empty list must leave the state alone; a Count - 1 computed on an unsigned zero would wrap to
// a huge number of draws.
TEST(WaveSpectrum, EmptyListDrawsNothing)
{
    std::vector<FWaveComponent> Empty;
    uint64_t State = 42;
    AssignWaveDirections(Empty, State, BuildSpreadingTable(), 1.0);
    EXPECT_EQ(State, 42u);
}

TEST(SplitMix64, MatchesTheReferenceSequence)
{
    // Reference outputs of SplitMix64 from state 0.
    uint64_t State = 0;
    EXPECT_EQ(SplitMix64Next(State), 0xE220A8397B1DCDAFull);
    EXPECT_EQ(SplitMix64Next(State), 0x6E789E6AA1B965F4ull);
    EXPECT_EQ(SplitMix64Next(State), 0x06C45D188009454Full);
    // The state moves on by the same odd constant per call, with the product wrapping modulo 2^64.
    EXPECT_EQ(State, 3u * 0x9E3779B97F4A7C15ull);
}

TEST(SplitMix64, UnitValueUsesTheTop53Bits)
{
    uint64_t A = 1;
    uint64_t B = 1;
    const double Unit = SplitMix64NextUnit(A);
    // Shifting right by 11 leaves 53 bits, as many as a double holds exactly. Dividing by 2^53
    // keeps the largest result at 1 - 2^-53, so 1 itself is never reached.
    EXPECT_EQ(Unit, static_cast<double>(SplitMix64Next(B) >> 11) / 9007199254740992.0);
    EXPECT_GE(Unit, 0.0);
    EXPECT_LT(Unit, 1.0);
}
