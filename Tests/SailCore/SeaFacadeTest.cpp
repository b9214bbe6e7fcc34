/*
 * Drives a sea through its handle: create, read back, sample, reconfigure and destroy. Settings
 * are validated and stored, wave lists are built from them, and the sampling calls sum the primary
 * list; the tests compare these stages with one another and with pinned numbers. A revision number
 * starts at 1 and rises when a reconfigure rebuilds the lists, which also limits how long a
 * pointer into them may be used. The table-driven suites pair an input with the state expected to
 * be read back.
 */
#include "SailCore.h"

#include "BoatTestSupport.h"
#include "CoreTestFixtures.h"
#include "Island.h"
#include "SeaState.h"
#include "WaveKinematics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <span>

namespace
{
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Compares with exact equality, because equal settings must reproduce equal waves. The raw
// pointers carry no length, so both arrays must hold at least Count entries before this is called.
void ExpectSameWaves(const FWaveComponent* A, const FWaveComponent* B, int32_t Count)
{
    for (int32_t I = 0; I < Count; ++I)
    {
        EXPECT_EQ(A[I].Amplitude, B[I].Amplitude);
        EXPECT_EQ(A[I].Omega, B[I].Omega);
        EXPECT_EQ(A[I].DirX, B[I].DirX);
        EXPECT_EQ(A[I].DirY, B[I].DirY);
        EXPECT_EQ(A[I].Phase, B[I].Phase);
    }
}
} // namespace

TEST(SeaFacade, DefaultSeaIsTheDefaultSettings)
{
    FOwnedSea Default;
    FOwnedSea Created(DefaultSeaSettings);
    ASSERT_NE(Default.Handle.Sea, nullptr);
    ExpectSameSettings(GetSeaSettings(Default.Handle), {6.0, 0.0, 1, 0.7});
    EXPECT_EQ(GetSeaRevision(Default.Handle), 1);
    const FSeaStats Stats = GetSeaStats(Default.Handle);
    EXPECT_EQ(Stats.SeaFactor, 0.7);
    EXPECT_EQ(Stats.SignificantWaveHeight, 0.5653306684749634);
    EXPECT_EQ(Stats.PeakPeriod, 3.654919420670647);
    // These counts are asserted, not just expected: the lines below index the lists and read 32
    // entries, which would run past the end of shorter ones.
    ASSERT_EQ(GetPrimaryWaveCount(Default.Handle), 32);
    ASSERT_EQ(GetDetailWaveCount(Default.Handle), 32);
    EXPECT_EQ(GetPrimaryWaves(Default.Handle)[0].Phase, 4.727163472059182);
    EXPECT_EQ(GetDetailWaves(Default.Handle)[0].Phase, 3.7506786249764645);
    ExpectSameWaves(GetPrimaryWaves(Default.Handle), GetPrimaryWaves(Created.Handle), 32);
    ExpectSameWaves(GetDetailWaves(Default.Handle), GetDetailWaves(Created.Handle), 32);
}

namespace
{
struct FCreateCase
{
    FSeaSettings Input;
    FSeaSettings Stored;
};

class SeaFacadeCreate : public testing::TestWithParam<FCreateCase>
{
};
} // namespace

// Bad input does not make creation fail: a sea still exists, at revision 1, and holds either the
// adjusted input or the full defaults.
TEST_P(SeaFacadeCreate, StoresValidatedSettingsOrTheDefaults)
{
    const FCreateCase Case = GetParam();
    FOwnedSea Sea(Case.Input);
    ASSERT_NE(Sea.Handle.Sea, nullptr);
    ExpectSameSettings(GetSeaSettings(Sea.Handle), Case.Stored);
    EXPECT_EQ(GetSeaRevision(Sea.Handle), 1);
}

// One non-finite field discards the whole set: in the second row the finite wind 12.0, seed 9 and
// factor 0.2 are lost along with the infinite bearing. Finite values are adjusted one by one
// instead: wind -5 becomes 0 and 45 becomes 40, bearing -30 becomes 330 and 725 becomes 5 (725 -
// 720), factor 2.0 becomes 1.5 and -1.0 becomes 0.
INSTANTIATE_TEST_SUITE_P(Settings, SeaFacadeCreate,
                         testing::Values(FCreateCase{{NaN, 0.0, 1, 0.7}, {6.0, 0.0, 1, 0.7}},
                                         FCreateCase{{12.0, Inf, 9, 0.2}, {6.0, 0.0, 1, 0.7}},
                                         FCreateCase{{12.0, 10.0, 9, -Inf}, {6.0, 0.0, 1, 0.7}},
                                         FCreateCase{{-5.0, -30.0, 7, 2.0}, {0.0, 330.0, 7, 1.5}},
                                         FCreateCase{{45.0, 725.0, 7, -1.0}, {40.0, 5.0, 7, 0.0}},
                                         FCreateCase{{9.0, 270.0, 3, 1.1}, {9.0, 270.0, 3, 1.1}}));

TEST(SeaFacade, CalmSeaHasNoWavesAndStillWater)
{
    // No wind and a zero factor leave both lists empty, so a sum over them is exactly 0.0 and no
    // tolerance is needed below.
    FOwnedSea Sea({0.0, 0.0, 1, 0.0});
    EXPECT_EQ(GetPrimaryWaveCount(Sea.Handle), 0);
    EXPECT_EQ(GetDetailWaveCount(Sea.Handle), 0);
    const FSeaStats Stats = GetSeaStats(Sea.Handle);
    EXPECT_EQ(Stats.SignificantWaveHeight, 0.0);
    EXPECT_EQ(Stats.PeakPeriod, 0.0);
    for (const double X : {-1000.0, 0.0, 37.5, 5e6})
    {
        EXPECT_EQ(SampleSeaElevation(Sea.Handle, X, -X, X * 0.25), 0.0);
        const FPoint3 Velocity = SampleOrbitalVelocity(Sea.Handle, {X, 1.0, -2.0}, 3.0);
        EXPECT_EQ(Velocity.X, 0.0);
        EXPECT_EQ(Velocity.Y, 0.0);
        EXPECT_EQ(Velocity.Z, 0.0);
    }
}

TEST(SeaFacade, SamplesComeFromThePrimaryWaves)
{
    FOwnedSea Sea;
    const std::span<const FWaveComponent> Primary(GetPrimaryWaves(Sea.Handle), GetPrimaryWaveCount(Sea.Handle));
    for (const double T : {0.0, 2.5, 600.0})
    {
        double Expected = 0.0;
        for (const FWaveComponent& Wave : Primary)
        {
            // A component adds A cos(k (x DirX + y DirY) - omega t + phase), here at x = 10, y =
            // -3.
            Expected += Wave.Amplitude *
                        std::cos(Wave.Wavenumber * (10.0 * Wave.DirX + -3.0 * Wave.DirY) - Wave.Omega * T + Wave.Phase);
        }
        EXPECT_NEAR(SampleSeaElevation(Sea.Handle, 10.0, -3.0, T), Expected, 1e-15);
        const FPoint3 Velocity = SampleOrbitalVelocity(Sea.Handle, {10.0, -3.0, -1.0}, T);
        const FPoint3 ExpectedVelocity = ComputeOrbitalKinematics(Primary, {10.0, -3.0, -1.0}, T, false).Velocity;
        EXPECT_EQ(Velocity.X, ExpectedVelocity.X);
        EXPECT_EQ(Velocity.Y, ExpectedVelocity.Y);
        EXPECT_EQ(Velocity.Z, ExpectedVelocity.Z);
    }
    // The default sea's elevation stays within a few significant heights.
    for (double X = -200.0; X <= 200.0; X += 7.0)
    {
        // X doubles as the time, so the sweep moves through space and time together. The bound is
        // about 1.13, twice the significant height.
        EXPECT_LT(std::abs(SampleSeaElevation(Sea.Handle, X, X * 0.5, X)), 2.0 * 0.5653306684749634);
    }
}

namespace
{
struct FReconfigureCase
{
    FSeaSettings Settings;
    bool bResult;
    // 1 means that nothing was rebuilt, whether the settings were refused or equal to the stored
    // ones after validation; 2 means one rebuild.
    int64_t Revision;
    FSeaSettings Stored;
};

class SeaFacadeReconfigure : public testing::TestWithParam<FReconfigureCase>
{
};
} // namespace

TEST_P(SeaFacadeReconfigure, RefusesInvalidAndCountsRebuilds)
{
    const FReconfigureCase Case = GetParam();
    FOwnedSea Sea;
    const FWaveComponent* Before = GetPrimaryWaves(Sea.Handle);
    // Copied by value, so the later comparison would notice a list rewritten in place. The pointer
    // is followed again only when the revision stayed at 1, since a rebuild may move or free the
    // old list.
    const FWaveComponent FirstBefore = Before[0];
    EXPECT_EQ(ReconfigureSea(Sea.Handle, Case.Settings), Case.bResult);
    EXPECT_EQ(GetSeaRevision(Sea.Handle), Case.Revision);
    ExpectSameSettings(GetSeaSettings(Sea.Handle), Case.Stored);
    if (Case.Revision == 1)
    {
        // Unchanged: the same lists, still valid.
        EXPECT_EQ(GetPrimaryWaves(Sea.Handle), Before);
        EXPECT_EQ(GetPrimaryWaveCount(Sea.Handle), 32);
        EXPECT_EQ(Before[0].Phase, FirstBefore.Phase);
    }
}

// Validation comes before the comparison: bearing 360 wraps to 0, equals the stored value and
// returns true without a rebuild. A refused call takes none of the new fields, such as seed 4 in
// the fourth row.
INSTANTIATE_TEST_SUITE_P(Settings, SeaFacadeReconfigure,
                         testing::Values(FReconfigureCase{{6.0, 0.0, 1, 0.7}, true, 1, {6.0, 0.0, 1, 0.7}},
                                         FReconfigureCase{{6.0, 360.0, 1, 0.7}, true, 1, {6.0, 0.0, 1, 0.7}},
                                         FReconfigureCase{{6.0, 0.0, 1, Inf}, false, 1, {6.0, 0.0, 1, 0.7}},
                                         FReconfigureCase{{NaN, 90.0, 4, 0.1}, false, 1, {6.0, 0.0, 1, 0.7}},
                                         FReconfigureCase{{6.0, 0.0, 2, 0.7}, true, 2, {6.0, 0.0, 2, 0.7}},
                                         FReconfigureCase{{50.0, -90.0, 1, 0.7}, true, 2, {40.0, 270.0, 1, 0.7}}));

TEST(SeaFacade, ReconfigureToCalmAndBack)
{
    FOwnedSea Sea;
    FOwnedSea Reference;
    ASSERT_TRUE(ReconfigureSea(Sea.Handle, {0.0, 0.0, 1, 0.0}));
    EXPECT_EQ(GetPrimaryWaveCount(Sea.Handle), 0);
    EXPECT_EQ(GetDetailWaveCount(Sea.Handle), 0);
    EXPECT_EQ(SampleSeaElevation(Sea.Handle, 3.0, 4.0, 5.0), 0.0);
    ASSERT_TRUE(ReconfigureSea(Sea.Handle, DefaultSeaSettings));
    // Revision 1 goes to 2 for the calm sea and to 3 on the way back: rebuilds are counted, and
    // returning to earlier settings does not restore the earlier number.
    EXPECT_EQ(GetSeaRevision(Sea.Handle), 3);
    ASSERT_EQ(GetPrimaryWaveCount(Sea.Handle), 32);
    ASSERT_EQ(GetDetailWaveCount(Sea.Handle), 32);
    ExpectSameWaves(GetPrimaryWaves(Sea.Handle), GetPrimaryWaves(Reference.Handle), 32);
    ExpectSameWaves(GetDetailWaves(Sea.Handle), GetDetailWaves(Reference.Handle), 32);
}

namespace
{
struct FWindCase
{
    FSeaSettings Settings;
    FPoint3 Wind;
};

class SeaFacadeWind : public testing::TestWithParam<FWindCase>
{
};
} // namespace

// The bearing names where the wind comes from, with 0 along +Y and 90 along +X, so the vector is
// -speed * (sin, cos). Bearing 270 at speed 30 gives +30 in X.
TEST_P(SeaFacadeWind, BlowsAwayFromItsBearing)
{
    const FWindCase Case = GetParam();
    FOwnedSea Sea(Case.Settings);
    const FPoint3 Wind = GetWindVector(Sea.Handle);
    EXPECT_NEAR(Wind.X, Case.Wind.X, 1e-14);
    EXPECT_NEAR(Wind.Y, Case.Wind.Y, 1e-14);
    EXPECT_EQ(Wind.Z, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Bearings, SeaFacadeWind,
                         testing::Values(FWindCase{{6.0, 90.0, 1, 0.7}, {-6.0, 0.0, 0.0}},
                                         FWindCase{{6.0, 0.0, 1, 0.7}, {0.0, -6.0, 0.0}},
                                         FWindCase{{30.0, 270.0, 1, 0.7}, {30.0, 0.0, 0.0}},
                                         FWindCase{{NaN, 270.0, 1, 0.7}, {0.0, -6.0, 0.0}})); // the defaults

TEST(SeaFacade, IslandAndSeabedDoNotDependOnTheSea)
{
    FOwnedSea Rough({20.0, 135.0, 99, 1.5});
    FOwnedSea Calm({0.0, 0.0, 1, 0.0});
    for (const FSeaHandle* Handle : {&Rough.Handle, &Calm.Handle})
    {
        ExpectFixedIslandDesc(GetIslandDesc(*Handle));
        // Going along +X from (500, -250) the ground falls from 35 to 17.5 after 78 and to 0 after
        // 130; the distant point lies at -40.
        EXPECT_EQ(SampleSeabedHeight(*Handle, 500.0, -250.0), 35.0);
        EXPECT_EQ(SampleSeabedHeight(*Handle, 630.0, -250.0), 0.0);
        EXPECT_EQ(SampleSeabedHeight(*Handle, 1000.0, 0.0), -40.0);
        EXPECT_NEAR(SampleSeabedHeight(*Handle, 578.0, -250.0), 17.5, 1e-12);
    }
    const FIslandDesc Empty = GetIslandDesc(FSeaHandle{}); // the handle is not read
    EXPECT_EQ(Empty.PeakHeight, 35.0);
}

TEST(SeaFacade, DestroyLeavesTheHandleEmptySoASecondDestroyIsHarmless)
{
    FSeaHandle Handle;
    CreateDefaultSea(Handle);
    ASSERT_NE(Handle.Sea, nullptr);
    DestroySea(Handle);
    EXPECT_EQ(Handle.Sea, nullptr);
    DestroySea(Handle);
    EXPECT_EQ(Handle.Sea, nullptr);

    FSeaHandle Empty;
    DestroySea(Empty);
    EXPECT_EQ(Empty.Sea, nullptr);
}

TEST(SeaFacade, SeasAreIndependent)
{
    FOwnedSea A;
    FOwnedSea B;
    // B is the control: state shared between the seas would change its revision or its settings.
    ASSERT_TRUE(ReconfigureSea(A.Handle, {10.0, 45.0, 5, 1.0}));
    EXPECT_EQ(GetSeaRevision(A.Handle), 2);
    EXPECT_EQ(GetSeaRevision(B.Handle), 1);
    ExpectSameSettings(GetSeaSettings(B.Handle), DefaultSeaSettings);
}

TEST(SeaFacade, NonFiniteSamplePointsDoNotCrash)
{
    FOwnedSea Sea;
    EXPECT_TRUE(std::isnan(SampleSeaElevation(Sea.Handle, NaN, 0.0, 0.0)));
    EXPECT_FALSE(std::isfinite(SampleSeaElevation(Sea.Handle, 0.0, Inf, 0.0)));
    const FPoint3 Velocity = SampleOrbitalVelocity(Sea.Handle, {0.0, 0.0, NaN}, 1.0);
    EXPECT_TRUE(std::isfinite(Velocity.X)); // a depth that is not a number counts as the surface
    EXPECT_FALSE(std::isfinite(SampleOrbitalVelocity(Sea.Handle, {0.0, 0.0, 0.0}, Inf).X));
    // The seabed answers with finite heights even here: NaN gives the peak height and an infinite
    // distance gives the deep floor.
    EXPECT_EQ(SampleSeabedHeight(Sea.Handle, NaN, 0.0), 35.0);
    EXPECT_EQ(SampleSeabedHeight(Sea.Handle, Inf, -Inf), -40.0);
}
