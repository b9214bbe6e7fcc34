/*
 * Checks the type that holds one sea: its settings, statistics, two wave lists and a table of
 * amplitudes damped with depth. ValidateSeaSettings clamps and wraps raw input or refuses it; a
 * constructed sea derives the rest from its settings, and Reconfigure rebuilds when the validated
 * input differs from what is stored. The tests therefore compare a reconfigured sea with a freshly
 * constructed one, field by field. Constructing with a given component list skips validation and
 * the generation of waves.
 */
#include "SeaState.h"

#include "CoreTestFixtures.h"
#include "WaveGeneration.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The size check is an ASSERT because the loop indexes both vectors by the length of A.
void ExpectSameComponents(const std::vector<FWaveComponent>& A, const std::vector<FWaveComponent>& B)
{
    ASSERT_EQ(A.size(), B.size());
    for (size_t I = 0; I < A.size(); ++I)
    {
        EXPECT_EQ(A[I].Amplitude, B[I].Amplitude);
        EXPECT_EQ(A[I].Wavenumber, B[I].Wavenumber);
        EXPECT_EQ(A[I].Omega, B[I].Omega);
        EXPECT_EQ(A[I].DirX, B[I].DirX);
        EXPECT_EQ(A[I].DirY, B[I].DirY);
        EXPECT_EQ(A[I].Phase, B[I].Phase);
    }
}

// Revision is not compared: it counts rebuilds, so a sea that was reconfigured back to its first
// settings differs in it from a fresh one.
void ExpectSameSea(const FSeaState& A, const FSeaState& B)
{
    ExpectSameSettings(A.Settings, B.Settings);
    EXPECT_EQ(A.Stats.SignificantWaveHeight, B.Stats.SignificantWaveHeight);
    EXPECT_EQ(A.Stats.PeakPeriod, B.Stats.PeakPeriod);
    ExpectSameComponents(A.Primary, B.Primary);
    ExpectSameComponents(A.Detail, B.Detail);
    EXPECT_EQ(A.DepthDecay, B.DepthDecay);
}

struct FValidationCase
{
    FSeaSettings Input;
    FSeaSettings Expected;
};

class SeaSettingsValidation : public testing::TestWithParam<FValidationCase>
{
};
} // namespace

TEST_P(SeaSettingsValidation, ClampsAndWraps)
{
    const FValidationCase Case = GetParam();
    const FValidatedSeaSettings Result = ValidateSeaSettings(Case.Input);
    ASSERT_TRUE(Result.bValid);
    ExpectSameSettings(Result.Settings, Case.Expected);
    // 0.0 and -0.0 compare equal, so only the sign bit reveals a negative zero, which bearings
    // -0.0 and -720 could otherwise leave behind.
    EXPECT_FALSE(std::signbit(Result.Settings.WindFromDeg));
    EXPECT_GE(Result.Settings.WindFromDeg, 0.0);
    EXPECT_LT(Result.Settings.WindFromDeg, 360.0);
}

// Bearings land in [0, 360). The case -1e-20 is the awkward one: adding 360 rounds to exactly
// 360.0, which has to fold back to 0. For 1e300 the expected value comes from std::fmod, which is
// exact even for such huge arguments. The seed is kept as it is, from 0 up to the largest 64-bit
// value, while finite extremes of wind and factor such as 1e308 and -1e308 are clamped to 40 and
// 0.
INSTANTIATE_TEST_SUITE_P(Settings, SeaSettingsValidation,
                         testing::Values(FValidationCase{{-5.0, -30.0, 7, 2.0}, {0.0, 330.0, 7, 1.5}},
                                         FValidationCase{{45.0, 725.0, 7, -1.0}, {40.0, 5.0, 7, 0.0}},
                                         FValidationCase{{6.0, 0.0, 1, 0.7}, {6.0, 0.0, 1, 0.7}},
                                         FValidationCase{{6.0, 360.0, 1, 0.7}, {6.0, 0.0, 1, 0.7}},
                                         FValidationCase{{6.0, -0.0, 1, 0.7}, {6.0, 0.0, 1, 0.7}},
                                         FValidationCase{{6.0, -720.0, 1, 0.7}, {6.0, 0.0, 1, 0.7}},
                                         FValidationCase{{6.0, -1e-20, 1, 0.7}, {6.0, 0.0, 1, 0.7}},
                                         FValidationCase{{6.0, 359.5, 1, 0.7}, {6.0, 359.5, 1, 0.7}},
                                         FValidationCase{{6.0, 1e300, 1, 0.7}, {6.0, std::fmod(1e300, 360.0), 1, 0.7}},
                                         FValidationCase{{40.0, 90.0, std::numeric_limits<uint64_t>::max(), 1.5},
                                                         {40.0, 90.0, std::numeric_limits<uint64_t>::max(), 1.5}},
                                         FValidationCase{{1e308, 0.0, 0, -1e308}, {40.0, 0.0, 0, 0.0}}));

namespace
{
class SeaSettingsNotFinite : public testing::TestWithParam<FSeaSettings>
{
};
} // namespace

// Infinity is refused, not clamped to the nearest limit as a huge finite number is. One such field
// in wind, bearing or factor is enough.
TEST_P(SeaSettingsNotFinite, AreInvalid)
{
    EXPECT_FALSE(ValidateSeaSettings(GetParam()).bValid);
}

INSTANTIATE_TEST_SUITE_P(Settings, SeaSettingsNotFinite,
                         testing::Values(FSeaSettings{NaN, 0.0, 1, 0.7}, FSeaSettings{Inf, 0.0, 1, 0.7},
                                         FSeaSettings{6.0, Inf, 1, 0.7}, FSeaSettings{6.0, -Inf, 1, 0.7},
                                         FSeaSettings{6.0, NaN, 1, 0.7}, FSeaSettings{6.0, 0.0, 1, NaN},
                                         FSeaSettings{6.0, 0.0, 1, -Inf}));

TEST(SeaState, DefaultSeaHoldsBothListsAndTheDecayTable)
{
    const FSeaState Sea(DefaultSeaSettings);
    EXPECT_EQ(Sea.Stats.SignificantWaveHeight, 0.5653306684749634);
    EXPECT_EQ(Sea.Stats.PeakPeriod, 3.654919420670647);
    ASSERT_EQ(Sea.Primary.size(), 32u);
    EXPECT_EQ(Sea.Detail.size(), 32u);
    ASSERT_EQ(Sea.DepthDecay.size(), 256u);
    for (size_t I = 0; I < Sea.Primary.size(); ++I)
    {
        const FWaveComponent& Component = Sea.Primary[I];
        // The table stores eight levels per component in a row, at index I * 8 + Level, hence 32 *
        // 8 = 256 entries. Level 0 is depth 0, where the factor exp(0) is 1, so it equals the
        // amplitude exactly.
        EXPECT_EQ(Sea.DepthDecay[I * 8], Component.Amplitude);
        for (size_t Level = 1; Level < 8; ++Level)
        {
            EXPECT_NEAR(Sea.DepthDecay[I * 8 + Level],
                        Component.Amplitude * std::exp(-Component.Wavenumber * DecayDepths[Level]), 1e-17);
            EXPECT_LT(Sea.DepthDecay[I * 8 + Level], Sea.DepthDecay[I * 8 + Level - 1]);
        }
    }
    ExpectSameComponents(Sea.Primary, BuildWaveSpectrum(DefaultSeaSettings).Primary);
}

TEST(SeaState, DecayDepthsAreTheEightLevels)
{
    // The steps widen from 0.5 at the surface to 3.0 at the bottom, so the table is finest where
    // the damping changes fastest. DepthDecay holds only damped amplitudes, so its levels mean
    // nothing without these depths.
    const std::array<double, 8> Expected = {0.0, 0.5, 1.0, 1.75, 2.75, 4.0, 6.0, 9.0};
    EXPECT_EQ(DecayDepths, Expected);
}

TEST(SeaState, CalmSeaHoldsNothing)
{
    const FSeaState Sea({0.0, 0.0, 1, 0.0});
    EXPECT_TRUE(Sea.Primary.empty());
    EXPECT_TRUE(Sea.Detail.empty());
    EXPECT_TRUE(Sea.DepthDecay.empty());
    EXPECT_EQ(Sea.Stats.SignificantWaveHeight, 0.0);
    EXPECT_EQ(Sea.Stats.PeakPeriod, 0.0);
}

TEST(SeaState, ExplicitComponentsAreTakenAsGiven)
{
    // The fields run amplitude, wavenumber, omega, direction X and Y, phase; both directions have
    // unit length.
    const std::vector<FWaveComponent> Components = {{0.5, 0.2, 1.4, 0.6, 0.8, 1.0}, {0.1, 1.0, 3.1, -1.0, 0.0, 0.0}};
    const FSeaState Sea({55.0, 400.0, 3, 2.0}, Components);
    EXPECT_EQ(Sea.Settings.WindSpeed, 55.0); // not validated
    EXPECT_EQ(Sea.Settings.WindFromDeg, 400.0);
    ExpectSameComponents(Sea.Primary, Components);
    EXPECT_TRUE(Sea.Detail.empty());
    // Statistics still come from the given wind and factor, not from the two components.
    const FSeaStats Stats = ComputeSeaStats(55.0, 2.0);
    EXPECT_EQ(Sea.Stats.SeaFactor, 2.0);
    EXPECT_EQ(Sea.Stats.SignificantWaveHeight, Stats.SignificantWaveHeight);
    EXPECT_EQ(Sea.Stats.PeakPeriod, Stats.PeakPeriod);
    ASSERT_EQ(Sea.DepthDecay.size(), 16u);
    // The second component's row starts at 8 with its bare amplitude and ends at 15, the level for
    // depth 9.0; its wavenumber of 1.0 makes that factor exp(-9).
    EXPECT_EQ(Sea.DepthDecay[8], 0.1);
    EXPECT_NEAR(Sea.DepthDecay[15], 0.1 * std::exp(-9.0), 1e-18);
}

namespace
{
struct FStatsCase
{
    double WindSpeed;
    double SeaFactor;
    double Hs;
    double Tp;
};

class SeaStats : public testing::TestWithParam<FStatsCase>
{
};
} // namespace

TEST_P(SeaStats, FollowTheWindSeaFormulas)
{
    const FStatsCase Case = GetParam();
    const FSeaStats Stats = ComputeSeaStats(Case.WindSpeed, Case.SeaFactor);
    EXPECT_EQ(Stats.SeaFactor, Case.SeaFactor);
    // The tolerance is relative, so in the calm row it shrinks to zero and the result must be
    // exactly 0.0.
    EXPECT_NEAR(Stats.SignificantWaveHeight, Case.Hs, Case.Hs * 1e-15);
    EXPECT_NEAR(Stats.PeakPeriod, Case.Tp, Case.Tp * 1e-15);
}

// In these rows the height goes with the square of the wind times the factor, and the period with
// the wind times the factor's square root. From wind 6 to 0.5, a twelfth, the height falls to
// 1/144 and the period to 1/12. Wind 30 counts as 20: 0.5653 * (20 / 6)^2 / 0.7 = 8.97.
INSTANTIATE_TEST_SUITE_P(Winds, SeaStats,
                         testing::Values(FStatsCase{6.0, 0.7, 0.5653306684749634, 3.654919420670647},
                                         FStatsCase{0.5, 0.7, 0.003925907419965024, 0.30457661838922057},
                                         // The wind is capped at 20 m/s.
                                         FStatsCase{30.0, 1.0, 8.973502674205769, 14.561547521324816},
                                         FStatsCase{0.0, 1.5, 0.0, 0.0}));

namespace
{
struct FReconfigureCase
{
    const char* Name;
    FSeaSettings Settings;
    bool bResult;
    int64_t Revision; // after reconfiguring a default sea of revision 1
};

class SeaReconfigure : public testing::TestWithParam<FReconfigureCase>
{
};
} // namespace

TEST_P(SeaReconfigure, RebuildsOnlyWhenTheValidatedSettingsDiffer)
{
    const FReconfigureCase Case = GetParam();
    FSeaState Sea(DefaultSeaSettings);
    Sea.Revision = 1;
    const FSeaState Before(DefaultSeaSettings);
    EXPECT_EQ(Sea.Reconfigure(Case.Settings), Case.bResult) << Case.Name;
    EXPECT_EQ(Sea.Revision, Case.Revision) << Case.Name;
    if (Case.Revision == 1)
    {
        ExpectSameSea(Sea, Before);
    }
    else
    {
        // A rebuild must leave nothing of the old sea behind: the result equals a new sea made
        // from the validated settings, for example with factor 9.0 clamped to 1.5.
        ExpectSameSea(Sea, FSeaState(ValidateSeaSettings(Case.Settings).Settings));
    }
}

// A refused row takes none of its fields: the infinite bearing comes with seed 2, yet the sea
// stays at seed 1.
INSTANTIATE_TEST_SUITE_P(Settings, SeaReconfigure,
                         testing::Values(FReconfigureCase{"same", {6.0, 0.0, 1, 0.7}, true, 1},
                                         FReconfigureCase{"360 is 0", {6.0, 360.0, 1, 0.7}, true, 1},
                                         FReconfigureCase{"-0 is 0", {6.0, -0.0, 1, 0.7}, true, 1},
                                         FReconfigureCase{"infinite factor", {6.0, 0.0, 1, Inf}, false, 1},
                                         FReconfigureCase{"NaN wind", {NaN, 0.0, 1, 0.7}, false, 1},
                                         FReconfigureCase{"infinite bearing", {6.0, -Inf, 2, 0.7}, false, 1},
                                         FReconfigureCase{"seed 2", {6.0, 0.0, 2, 0.7}, true, 2},
                                         FReconfigureCase{"clamped factor", {6.0, 0.0, 1, 9.0}, true, 2},
                                         FReconfigureCase{"calm", {0.0, 0.0, 1, 0.0}, true, 2},
                                         FReconfigureCase{"wind from the east", {6.0, 90.0, 1, 0.7}, true, 2}));

TEST(SeaState, ReconfigureCountsEveryRebuildAndRestoresTheSameSea)
{
    FSeaState Sea(DefaultSeaSettings);
    Sea.Revision = 1;
    const std::vector<FWaveComponent> Original = Sea.Primary;
    ASSERT_TRUE(Sea.Reconfigure({0.0, 0.0, 1, 0.0}));
    EXPECT_TRUE(Sea.Primary.empty());
    EXPECT_TRUE(Sea.Detail.empty());
    EXPECT_TRUE(Sea.DepthDecay.empty());
    ASSERT_TRUE(Sea.Reconfigure({0.0, 0.0, 1, 0.0})); // unchanged
    ASSERT_TRUE(Sea.Reconfigure({6.0, 0.0, 2, 0.7}));
    ASSERT_TRUE(Sea.Reconfigure({6.0, 720.0, 1, 0.7}));
    // Calm makes it 2, the repeated calm call changes nothing, seed 2 makes it 3, and bearing 720,
    // which wraps to 0 and so restores the defaults, makes it 4.
    EXPECT_EQ(Sea.Revision, 4);
    ExpectSameSea(Sea, FSeaState(DefaultSeaSettings));
    ExpectSameComponents(Sea.Primary, Original);
}

namespace
{
struct FWindCase
{
    FSeaSettings Settings;
    FPoint3 Expected;
};

class SeaWindVector : public testing::TestWithParam<FWindCase>
{
};
} // namespace

// The result is -speed * (sin, cos) of the bearing. From 225 at speed 10 both sine and cosine are
// -0.7071, so the wind goes towards +7.07 in X and in Y.
TEST_P(SeaWindVector, BlowsTowardsWhereTheWindGoes)
{
    const FWindCase Case = GetParam();
    const FPoint3 Wind = ComputeWindVector(FSeaState(ValidateSeaSettings(Case.Settings).Settings));
    EXPECT_NEAR(Wind.X, Case.Expected.X, 1e-14);
    EXPECT_NEAR(Wind.Y, Case.Expected.Y, 1e-14);
    EXPECT_EQ(Wind.Z, 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Bearings, SeaWindVector,
    testing::Values(FWindCase{{6.0, 0.0, 1, 0.7}, {0.0, -6.0, 0.0}}, FWindCase{{6.0, 90.0, 1, 0.7}, {-6.0, 0.0, 0.0}},
                    FWindCase{{10.0, 225.0, 1, 0.7}, {7.0710678118654755, 7.0710678118654755, 0.0}},
                    // Not capped, unlike the spectrum's wind.
                    FWindCase{{30.0, 180.0, 1, 0.7}, {0.0, 30.0, 0.0}},
                    FWindCase{{0.0, 45.0, 1, 0.7}, {0.0, 0.0, 0.0}}));
