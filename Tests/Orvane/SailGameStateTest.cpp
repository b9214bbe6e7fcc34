// The game state in a headless world: the shared sea and world clock it owns, and the console values it
// applies to the sea on the authority.

#include "SailGameState.h"
#include "SailConsoleValues.h"
#include "SailTestWorld.h"

#include "Engine/World.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
const double NaN = std::numeric_limits<double>::quiet_NaN();

// Console values persist across worlds: every test starts from and returns to the defaults.
class GameStateWorld : public ::testing::Test
{
protected:
    void SetUp() override { SetConsoleValues(6.0, 0.0, 0.7); }
    // gtest also runs this after a failed ASSERT, so a test that stops early does not leave its
    // wind to the next one.
    void TearDown() override { SetConsoleValues(6.0, 0.0, 0.7); }

    // Writes the console variables only. A game state takes them up at begin-play or at its next
    // tick, so the order of this call, the world's creation and RunFrame decides what a test sees.
    static void SetConsoleValues(double WindSpeed, double WindFrom, double SeaFactor)
    {
        SetConsoleFloat(*CVarSailWindSpeed, WindSpeed);
        SetConsoleFloat(*CVarSailWindFrom, WindFrom);
        SetConsoleFloat(*CVarSailSeaFactor, SeaFactor);
    }

    // Wind speed and direction are compared within a tolerance, the seed and the sea factor
    // exactly.
    static void ExpectSettings(const FSeaSettings& Actual, const FSeaSettings& Expected, const char* What)
    {
        EXPECT_NEAR(Actual.WindSpeed, Expected.WindSpeed, 1e-5) << What;
        EXPECT_NEAR(Actual.WindFromDeg, Expected.WindFromDeg, 1e-4) << What;
        EXPECT_EQ(Actual.Seed, Expected.Seed) << What;
        EXPECT_EQ(Actual.SeaFactor, Expected.SeaFactor) << What; // whole hundredths, exactly
    }
};

TEST_F(GameStateWorld, OwnsTheDefaultSeaAndAClockOfTheFrameDeltas)
{
    FSailTestWorld Test({});
    ASailGameState* GameState = Test.GetGameState();
    ASSERT_NE(GameState, nullptr);
    EXPECT_EQ(GetSailGameState(Test.GetPlayerPawn()), GameState);
    ExpectSettings(GameState->ReadSeaSettings(), FSeaSettings{6.0, 0.0, 1, 0.7}, "a new world's sea");
    // Taken after begin-play, so an equal revision after the frames means that no tick rebuilt the
    // sea.
    const int64_t Revision = GetSeaRevision(GameState->GetSea());

    // The clock takes the engine's single-precision deltas, widened, in fixed steps; bad deltas are
    // ignored and a long frame is cut to eight steps.
    const double Deltas[] = {1.0 / 60.0, 1.0 / 60.0, 0.0125, 1.0 / 240.0, 0.0, -0.5, 2.0, 1.0 / 30.0};
    FSailWorldClock Expected;
    for (const double Delta : Deltas)
    {
        Test.RunFrame(Delta);
        // The round trip through float matters because the remainders are compared exactly: 1/60
        // becomes about 0.01666666754, and the plain double would leave another remainder.
        Expected.Advance(static_cast<double>(static_cast<float>(Delta)));
        EXPECT_EQ(GameState->GetClock().Steps, Expected.Steps) << Delta;
        EXPECT_EQ(GameState->GetClock().Remainder, Expected.Remainder) << Delta;
    }
    EXPECT_EQ(GetSeaRevision(GameState->GetSea()), Revision) << "the default console values never rebuild the sea";
    ExpectSettings(GameState->ReadSeaSettings(), FSeaSettings{6.0, 0.0, 1, 0.7}, "after the frames");
}

TEST_F(GameStateWorld, AppliesAWindSpeedOnTheAuthorityAtTheNextTick)
{
    // The world begins with the default wind, so the 20 m/s set below can only arrive through a
    // tick.
    FSailTestWorld Test({});
    ASailGameState* GameState = Test.GetGameState();
    ASSERT_NE(GameState, nullptr);
    ASSERT_TRUE(GameState->HasAuthority());
    const int64_t Revision = GetSeaRevision(GameState->GetSea());

    SetConsoleFloat(*CVarSailWindSpeed, 20.0);
    EXPECT_EQ(GameState->ReadSeaSettings().WindSpeed, 6.0) << "nothing changes before the tick";
    Test.RunFrame(1.0 / 60.0);
    ExpectSettings(GameState->ReadSeaSettings(), FSeaSettings{20.0, 0.0, 1, 0.7}, "after the tick");
    // A changed revision shows that the sea itself was rebuilt, not just its settings.
    EXPECT_NE(GetSeaRevision(GameState->GetSea()), Revision);
    EXPECT_GT(GetSeaStats(GameState->GetSea()).SignificantWaveHeight, 1.0) << "a 20 m/s sea is rough";
}

TEST_F(GameStateWorld, BeginPlayAppliesTheConsoleValuesAlready)
{
    // Set before the world is made, and no frame is run, so the values read below can only come
    // from begin-play.
    SetConsoleValues(12.0, 90.0, 0.3);
    FSailTestWorld Test({});
    ASSERT_NE(Test.GetGameState(), nullptr);
    ExpectSettings(Test.GetGameState()->ReadSeaSettings(), FSeaSettings{12.0, 90.0, 1, 0.3}, "at begin-play");
}

TEST_F(GameStateWorld, WithoutAuthorityKeepsItsSeaAndStillAdvancesTheClock)
{
    FSailTestWorld Test({});
    ASailGameState* GameState = Test.GetGameState();
    ASSERT_NE(GameState, nullptr);
    // The role changes after begin-play, so the sea kept is the one made with the default 6 m/s.
    GameState->SetRole(ROLE_SimulatedProxy);
    SetConsoleFloat(*CVarSailWindSpeed, 20.0);
    for (int32 Frame = 0; Frame < 6; ++Frame)
    {
        Test.RunFrame(1.0 / 60.0);
    }
    EXPECT_EQ(GameState->ReadSeaSettings().WindSpeed, 6.0);
    // Six frames of 1/60 s are 0.1 s, which is 12 steps of 1/120 s. The clock runs on although the
    // wind is not applied.
    EXPECT_EQ(GameState->GetClock().Steps, 12);
}

// Each row is applied after the one before, so a field a row does not change shows the value kept.
TEST_F(GameStateWorld, KeepsOrClampsEachConsoleValueOnItsOwn)
{
    struct FCase
    {
        const char* What;
        double WindSpeed, WindFrom, SeaFactor;
        FSeaSettings Expected;
    };
    // Speed is held to 0 to 40 and the sea factor to 0 to 1.5, while the direction wraps: 370
    // becomes 10, -10 becomes 350 and 725 becomes 5. The factor is rounded to hundredths, 0.333 to
    // 0.33. In the last row only the direction changes; speed 0 and factor 0.33 are kept from the
    // rows before.
    const FCase Cases[] = {
        {"in range", 8.0, 20.0, 0.5, {8.0, 20.0, 1, 0.5}},
        {"not a number keeps every field", NaN, NaN, NaN, {8.0, 20.0, 1, 0.5}},
        {"above the ranges", 50.0, 370.0, 2.0, {40.0, 10.0, 1, 1.5}},
        {"below the ranges", -3.0, -10.0, -0.2, {0.0, 350.0, 1, 0.0}},
        {"one field not a number", NaN, 725.0, 0.333, {0.0, 5.0, 1, 0.33}},
        {"infinities are not numbers to clamp",
         std::numeric_limits<double>::infinity(),
         45.0,
         -std::numeric_limits<double>::infinity(),
         {0.0, 45.0, 1, 0.33}},
    };
    // One world serves all the rows, so the order of the rows is part of what they expect.
    FSailTestWorld Test({});
    ASailGameState* GameState = Test.GetGameState();
    ASSERT_NE(GameState, nullptr);
    for (const FCase& Case : Cases)
    {
        // Typed at the console: the variables parse "nan" and "inf" as they are.
        for (const auto& [Variable, Value] :
             {std::pair{&CVarSailWindSpeed, Case.WindSpeed}, std::pair{&CVarSailWindFrom, Case.WindFrom},
              std::pair{&CVarSailSeaFactor, Case.SeaFactor}})
        {
            (*Variable)->Set(*FString::Printf(TEXT("%g"), Value), ECVF_SetByConsole);
        }
        Test.RunFrame(1.0 / 60.0);
        ExpectSettings(GameState->ReadSeaSettings(), Case.Expected, Case.What);
    }
}

TEST_F(GameStateWorld, AWorldWithAnotherGameStateHasNoSailGameState)
{
    // Another game mode brings its own game state, so the world has one but the lookup for the
    // sail class gives null. A null context object gives null too.
    FSailTestWorld Test({TEXT("GameMode GameModeBase")});
    ASSERT_NE(Test.World, nullptr);
    EXPECT_NE(Test.World->GetGameState(), nullptr);
    EXPECT_EQ(Test.GetGameState(), nullptr);
    EXPECT_EQ(GetSailGameState(Test.GetPlayerPawn()), nullptr);
    EXPECT_EQ(GetSailGameState(nullptr), nullptr);
}
} // namespace
