#include "SailPawnTestWorld.h"

#include "Components/ProceduralMeshComponent.h"
#include "Components/SceneComponent.h"
#include "GameFramework/SpringArmComponent.h"
#include "SailConsoleValues.h"
#include "SailConversions.h"
#include "SailHUD.h"

#include <cmath>
#include <regex>

namespace
{
constexpr double FrameSeconds = 1.0 / 60.0;

UProceduralMeshComponent* Sail(const ASailBoatPawn& Pawn)
{
    return Cast<UProceduralMeshComponent>(Pawn.FindInnerObject(FName(TEXT("Mainsail"))));
}

bool SameSettings(const FSeaSettings& A, const FSeaSettings& B)
{
    return A.WindSpeed == B.WindSpeed && A.WindFromDeg == B.WindFromDeg && A.Seed == B.Seed &&
           A.SeaFactor == B.SeaFactor;
}

struct FSpawnCase
{
    const char* Name;
    FVector Location;  // cm
    FRotator Rotation; // degrees
    FPoint3 Start;     // m
    double HeadingDeg;
};

const FSpawnCase SpawnCases[] = {
    {"East", {1000.0, -2000.0, 50.0}, {0.0, 0.0, 0.0}, {10.0, 20.0, 0.5}, 90.0},
    {"North", {0.0, 0.0, 0.0}, {0.0, -90.0, 0.0}, {0.0, 0.0, 0.0}, 0.0},
    {"NorthAsAFullTurn", {-500.0, 300.0, 0.0}, {0.0, 270.0, 0.0}, {-5.0, -3.0, 0.0}, 0.0},
    {"PitchAndRollIgnored", {0.0, 0.0, 0.0}, {20.0, 45.0, -30.0}, {0.0, 0.0, 0.0}, 135.0},
};

void PrintTo(const FSpawnCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class PawnSpawn : public testing::TestWithParam<FSpawnCase>
{
};

// The spawn transform becomes the start placement, level whatever the spawn's pitch and roll, and the
// boat begins there.
TEST_P(PawnSpawn, SpawnTransformBecomesTheLevelStartPlacement)
{
    const FSpawnCase& Case = GetParam();
    FSailPawnTestWorld Test;
    ASailBoatPawn* Pawn = Test.SpawnPawn(Case.Location, Case.Rotation);
    Test.BeginPlay();

    const FBoatPlacement& Start = Pawn->StartPlacement;
    EXPECT_NEAR(Start.X, Case.Start.X, 1e-12);
    EXPECT_NEAR(Start.Y, Case.Start.Y, 1e-12);
    EXPECT_NEAR(Start.Z, Case.Start.Z, 1e-12);
    EXPECT_NEAR(Start.HeadingDeg, Case.HeadingDeg, 1e-9);
    EXPECT_LT(Start.HeadingDeg, 360.0);
    EXPECT_EQ(Start.RollDeg, 0.0);
    EXPECT_EQ(Start.PitchDeg, 0.0);

    const FBoatPose Pose = GetBoatPose(Pawn->Driver.Boat);
    EXPECT_NEAR(Pose.X, Case.Start.X, 1e-9);
    EXPECT_NEAR(Pose.Y, Case.Start.Y, 1e-9);
    EXPECT_NEAR(Pose.Z, Case.Start.Z, 1e-9);
    const FBoatTelemetry Telemetry = Pawn->ReadTelemetry();
    EXPECT_NEAR(std::remainder(Telemetry.HeadingDeg - Case.HeadingDeg, 360.0), 0.0, 1e-9);
    EXPECT_NEAR(Telemetry.HeelDeg, 0.0, 1e-9);
    EXPECT_NEAR(Telemetry.PitchDeg, 0.0, 1e-9);

    // Begin-play draws the boat at once: level, at the spawn point, facing the spawn yaw.
    const FTransform Actor = Pawn->GetActorTransform();
    EXPECT_NEAR((Actor.GetLocation() - Case.Location).Size(), 0.0, 1e-7);
    EXPECT_NEAR(std::remainder(Actor.Rotator().Yaw - Case.Rotation.Yaw, 360.0), 0.0, 1e-7);
    EXPECT_NEAR(Actor.Rotator().Pitch, 0.0, 1e-7);
    EXPECT_NEAR(Actor.Rotator().Roll, 0.0, 1e-7);
}

INSTANTIATE_TEST_SUITE_P(Cases, PawnSpawn, testing::ValuesIn(SpawnCases),
                         [](const testing::TestParamInfo<FSpawnCase>& Info) { return std::string(Info.param.Name); });

// A pawn that begins late starts its boat at the world's time and simulates only the steps after it.
TEST(PawnClock, BoatBeginsAtTheWorldClockAndFollowsOnlyLaterSteps)
{
    FSailPawnTestWorld Test;
    Test.GameState->GetClock().Steps = 600;
    ASailBoatPawn* Pawn = Test.SpawnPawn();
    Test.BeginPlay();
    EXPECT_EQ(GetBoatWorldTime(Pawn->Driver.Boat), 600 * StepSeconds);
    EXPECT_EQ(Pawn->Driver.StepsDone, 600);
    EXPECT_EQ(GetSimulatedTime(Pawn->Driver.Boat), 0.0);

    Test.Tick(3.5 * StepSeconds);
    EXPECT_EQ(Test.GameState->GetClock().Steps, 603);
    EXPECT_EQ(Pawn->Driver.StepsDone, 603);
    EXPECT_EQ(GetSimulatedTime(Pawn->Driver.Boat), 3 * StepSeconds);
    EXPECT_EQ(GetBoatWorldTime(Pawn->Driver.Boat), 603 * StepSeconds);
}

// The pawn ticks after the game state even when it was spawned first, and draws the boat at the
// clock's display time: the pose interpolated between the last two states, matched here against a
// driver of its own that follows the same clock in the same sea.
TEST(PawnClock, TicksAfterTheGameStateAndDrawsTheInterpolatedPose)
{
    FSailPawnTestWorld Test(ESailTestGameState::None);
    ASailBoatPawn* Pawn = Test.SpawnPawn(FVector(0.0, 0.0, 0.0), FRotator(0.0, 0.0, 0.0));
    ASailGameState* GameState = Test.World->SpawnActor<ASailGameState>();
    Test.World->SetGameState(GameState);
    Test.BeginPlay();
    Pawn->Controls.RudderAngle = 0.2;
    Pawn->Controls.Sheet = 0.7;

    FOrvaneDriver Reference;
    Reference.ResetAt(Pawn->StartPlacement, GameState->GetClock());
    SetBoatControls(Reference.Boat, Pawn->Controls);

    const double Frames[] = {0.004, 0.0123, 0.031, 0.0021, 0.09, 0.017, 0.0004, 0.05};
    for (const double Delta : Frames)
    {
        Test.Tick(Delta);
        const TArray<AActor*>& Order = Test.World->GetLastTickOrder();
        EXPECT_LT(Order.Find(GameState), Order.Find(Pawn)) << "frame of " << Delta << " s";

        Reference.FollowClock(GameState->GetClock(), GameState->GetSea());
        const FTransform Expected = ToEngineTransform(Reference.Interpolate(GameState->GetClock().StepFraction()));
        const FTransform Actor = Pawn->GetActorTransform();
        EXPECT_NEAR((Actor.GetLocation() - Expected.GetLocation()).Size(), 0.0, 1e-7) << "frame of " << Delta << " s";
        EXPECT_NEAR(Actor.GetRotation().AngularDistance(Expected.GetRotation()), 0.0, 1e-9)
            << "frame of " << Delta << " s";
    }
    EXPECT_EQ(Pawn->Driver.StepsDone, GameState->GetClock().Steps);
    EXPECT_GT(GetSimulatedTime(Pawn->Driver.Boat), 0.0);
}

// The sea height at a point of the line y = 0 where the surface stands 0.3 m high at time T: found by
// bisection between two samples on either side of that height.
double FindSeaHeightPoint(const FSeaHandle& Sea, double T, double Height)
{
    double Low = 0.0;
    for (double X = 0.5; X < 400.0; X += 0.5)
    {
        const bool bBelowAtLow = SampleSeaElevation(Sea, Low, 0.0, T) < Height;
        const bool bBelowAtX = SampleSeaElevation(Sea, X, 0.0, T) < Height;
        if (bBelowAtLow != bBelowAtX)
        {
            double High = X;
            for (int32 Step = 0; Step < 80; ++Step)
            {
                const double Mid = 0.5 * (Low + High);
                ((SampleSeaElevation(Sea, Mid, 0.0, T) < Height) == bBelowAtLow ? Low : High) = Mid;
            }
            return Low;
        }
        Low = X;
    }
    ADD_FAILURE() << "the sea never reaches " << Height << " m on the line";
    return 0.0;
}

// The reset action: back to the start point and heading at the sea's height there now, rudder
// centred, sheet and sail kept, the camera's rise cleared; the boat's time restarts while the world
// clock runs on.
TEST(PawnReset, ResetsAtTheSeaHeightOfTheStartPoint)
{
    FSailPawnTestWorld Test;
    Test.BeginPlay();
    Test.TickFrames(100, FrameSeconds);
    const FSailWorldClock Clock = Test.GameState->GetClock();
    const double T = StepsToSeconds(Clock);
    const double StartX = FindSeaHeightPoint(Test.GameState->GetSea(), T, 0.3);

    // Spawned into the running world: begins at once, 50 cm up.
    ASailBoatPawn* Pawn = Test.SpawnPawn(ToEngineLocation(FPoint3{StartX, 0.0, 0.5}), FRotator(0.0, 30.0, 0.0));
    Pawn->Controls = FBoatControls{0.4, 0.8, false};
    SetBoatControls(Pawn->Driver.Boat, Pawn->Controls);
    Pawn->CameraRise = 3.0;
    Pawn->OnReset();

    const FBoatPose Pose = GetBoatPose(Pawn->Driver.Boat);
    EXPECT_NEAR(Pose.X, StartX, 1e-12);
    EXPECT_NEAR(Pose.Y, 0.0, 1e-12);
    EXPECT_NEAR(Pose.Z, 0.3, 1e-9);
    EXPECT_NEAR(Pose.Z, SampleSeaElevation(Test.GameState->GetSea(), StartX, 0.0, T), 1e-12);
    const FBoatTelemetry Telemetry = Pawn->ReadTelemetry();
    EXPECT_NEAR(Telemetry.HeadingDeg, 120.0, 1e-9);
    EXPECT_EQ(Telemetry.SimTime, 0.0);
    EXPECT_EQ(Telemetry.WorldTime, T);
    EXPECT_EQ(Telemetry.RudderDeg, 0.0);
    EXPECT_EQ(Telemetry.Sheet, 0.8);
    EXPECT_EQ(Pawn->Controls.RudderAngle, 0.0);
    EXPECT_EQ(Pawn->Controls.Sheet, 0.8);
    EXPECT_FALSE(Pawn->Controls.bSailUp);
    EXPECT_EQ(Pawn->CameraRise, 0.0);
    EXPECT_EQ(Test.GameState->GetClock().Steps, Clock.Steps);
    EXPECT_NEAR(Pawn->GetActorLocation().Z, 30.0, 1e-6) << "drawn at once";

    Test.Tick(2.5 * StepSeconds);
    EXPECT_EQ(GetSimulatedTime(Pawn->Driver.Boat), 2 * StepSeconds) << "only the steps after the reset";
}

// Every frame the sail is shown exactly when the newest state's mainsail is not lowered.
TEST(PawnDisplay, SailIsHiddenExactlyWhenLowered)
{
    FSailPawnTestWorld Test;
    ASailBoatPawn* Pawn = Test.SpawnPawn(FVector::ZeroVector, FRotator(0.0, 0.0, 0.0));
    Test.BeginPlay();
    UProceduralMeshComponent* SailMesh = Sail(*Pawn);
    ASSERT_NE(SailMesh, nullptr);

    int32 HiddenFrames = 0;
    int32 ShownFrames = 0;
    for (int32 Frame = 0; Frame < 240; ++Frame)
    {
        Pawn->Controls.bSailUp = (Frame / 40) % 2 == 0;
        Test.Tick(FrameSeconds);
        const bool bLowered = Pawn->ReadTelemetry().MainsailState == static_cast<int32>(EMainsailState::Lowered);
        ASSERT_EQ(SailMesh->GetVisibleFlag(), !bLowered) << "frame " << Frame;
        (bLowered ? HiddenFrames : ShownFrames) += 1;
    }
    EXPECT_GT(HiddenFrames, 100);
    EXPECT_GT(ShownFrames, 100);
}

// Without authority the boat is never stepped: it stays drawn at its start while the camera follows
// the player's orbit, and its one telemetry line is at t=0.0.
TEST(PawnAuthority, WithoutAuthorityTheBoatStaysAtItsStartWhileTheCameraUpdates)
{
    FScopedConsoleValue LogTelemetry(TEXT("sail.LogTelemetry"), TEXT("1"));
    FOrvaneLogCapture Log;
    FSailPawnTestWorld Test;
    const FVector Start(2000.0, 1000.0, 0.0);
    ASailBoatPawn* Pawn = Test.SpawnPawn(Start, FRotator(0.0, 30.0, 0.0));
    Pawn->SetRole(ROLE_SimulatedProxy);
    Test.BeginPlay();
    USpringArmComponent* Arm = Pawn->GetCameraArm();

    for (int32 Frame = 0; Frame < 150; ++Frame)
    {
        Pawn->CameraYawOffset = Frame - 75.0;
        Test.Tick(FrameSeconds);
        ASSERT_NEAR(Arm->GetComponentRotation().Yaw, WrapOrbitDegrees(30.0 + Frame - 75.0), 1e-9) << "frame " << Frame;
    }
    EXPECT_GE(Test.GameState->GetClock().Steps, 299) << "the world clock runs everywhere";
    EXPECT_EQ(GetSimulatedTime(Pawn->Driver.Boat), 0.0);
    EXPECT_EQ(Pawn->Driver.StepsDone, 0);
    EXPECT_NEAR((Pawn->GetActorLocation() - Start).Size(), 0.0, 1e-7);
    EXPECT_NEAR(Pawn->GetActorRotation().Yaw, 30.0, 1e-7);

    const std::vector<std::string> Lines = Log.LinesStartingWith("Telemetry ");
    ASSERT_EQ(Lines.size(), 1u);
    EXPECT_EQ(Lines[0].rfind("Telemetry t=0.0 ", 0), 0u) << Lines[0];
}

class PawnFallback : public testing::TestWithParam<ESailTestGameState>
{
};

// Where the world's game state is not the game's own, the pawn sails in its own sea, made with the
// default settings at begin-play, on its own clock; the sea's console values do not reach it.
TEST_P(PawnFallback, PawnSailsInItsOwnSeaOnItsOwnClock)
{
    FScopedConsoleValue WindSpeed(TEXT("sail.WindSpeed"), TEXT("20"));
    FSailPawnTestWorld Test(GetParam());
    ASailBoatPawn* Pawn = Test.SpawnPawn();
    Test.BeginPlay();
    ASSERT_TRUE(Pawn->FallbackSea);
    EXPECT_EQ(&Pawn->GetSea(), Pawn->FallbackSea.get());
    EXPECT_EQ(&Pawn->GetWorldClock(), &Pawn->OwnClock);
    EXPECT_TRUE(SameSettings(GetSeaSettings(*Pawn->FallbackSea), FSeaSettings{6.0, 0.0, 1, 0.7}));

    FSailWorldClock Expected;
    const float Frames[] = {0.016f, 0.05f, 0.0042f, 0.5f, 0.0f, -0.1f, 0.033f};
    for (const float Delta : Frames)
    {
        Test.Tick(Delta);
        Expected.Advance(static_cast<double>(Delta));
        EXPECT_EQ(Pawn->OwnClock.Steps, Expected.Steps);
        EXPECT_EQ(Pawn->OwnClock.Remainder, Expected.Remainder);
    }
    EXPECT_EQ(Pawn->Driver.StepsDone, Expected.Steps);
    EXPECT_GT(GetSimulatedTime(Pawn->Driver.Boat), 0.0);
    EXPECT_TRUE(SameSettings(GetSeaSettings(*Pawn->FallbackSea), FSeaSettings{6.0, 0.0, 1, 0.7}));
    EXPECT_TRUE(SameSettings(Pawn->SeaSettings, FSeaSettings{6.0, 0.0, 1, 0.7}));
}

INSTANTIATE_TEST_SUITE_P(GameStates, PawnFallback, testing::Values(ESailTestGameState::Other, ESailTestGameState::None),
                         [](const testing::TestParamInfo<ESailTestGameState>& Info) {
                             return std::string(Info.param == ESailTestGameState::Other ? "OtherClass" : "NoGameState");
                         });

// In the game's own world the pawn follows the shared sea and never makes a sea of its own.
TEST(PawnFallback, GameWorldPawnFollowsTheSharedSeaWithoutASeaOfItsOwn)
{
    FScopedConsoleValue WindSpeed(TEXT("sail.WindSpeed"), TEXT("9"));
    FSailPawnTestWorld Test;
    ASailBoatPawn* Pawn = Test.SpawnPawn();
    Test.BeginPlay();
    Test.TickFrames(3, FrameSeconds);
    EXPECT_FALSE(Pawn->FallbackSea);
    EXPECT_EQ(&Pawn->GetSea(), &Test.GameState->GetSea());
    EXPECT_EQ(Pawn->SeaSettings.WindSpeed, 9.0);
    EXPECT_EQ(Pawn->OwnClock.Steps, 0);
}

// Pawns outside any world (helper instances) and pawns destroyed in play release what they made:
// the sanitiser build checks for leaks and double releases.
TEST(PawnLifetime, PawnsOutsideAWorldAndDestroyedInPlayReleaseWhatTheyMade)
{
    UPackage* Package = CreateRootPackage(FName(TEXT("PawnLifetime")));
    ASailBoatPawn* Helper = NewObject<ASailBoatPawn>(Package, TEXT("Helper"));
    NewObject<ASailBoatPawn>(Package, TEXT("Untouched"));
    EXPECT_GT(Helper->ReadSeaStats().SignificantWaveHeight, 0.0) << "reads its own sea";
    EXPECT_TRUE(Helper->FallbackSea);
    delete Package;

    FSailPawnTestWorld Test(ESailTestGameState::None);
    ASailBoatPawn* Pawn = Test.SpawnPawn();
    Test.BeginPlay();
    Test.Tick(FrameSeconds);
    EXPECT_TRUE(Pawn->Destroy());
    Test.Tick(FrameSeconds);
    EXPECT_EQ(Test.World->GetActors().Find(Pawn), INDEX_NONE);
}

// ---- Telemetry ----

const std::regex TelemetryLine(
    "Telemetry t=(-?[0-9]+\\.[0-9]) rudder_deg=-?[0-9]+\\.[0-9] sheet=[0-9]+\\.[0-9]{2} "
    "sail=(lowered|luffing|drawing|stalled) speed_kn=-?[0-9]+\\.[0-9] heading=([0-9]{1,3}) wind_mps=6\\.0 "
    "wind_from=0 sea=0\\.70 instruments=([01]) help=([01]) cam_yaw_offset=(-?[0-9]+\\.[0-9]) cam_len=([0-9]+)");

// One line per simulated second, from the first tick on, in the line's exact format; the flags are
// the HUD's.
TEST(PawnTelemetry, OneLinePerSimulatedSecondWithTheHudFlags)
{
    FScopedConsoleValue LogTelemetry(TEXT("sail.LogTelemetry"), TEXT("1"));
    FOrvaneLogCapture Log;
    FSailGameTestWorld Game;
    ASSERT_NE(Game.Pawn, nullptr);
    ASailHUD* Hud = Cast<ASailHUD>(Game.Controller->MyHUD);
    ASSERT_NE(Hud, nullptr);
    Game.TickFrames(150, FrameSeconds);
    Hud->bShowHelp = false;
    Game.Pawn->SetOrbitAngles(-29.96, -15.0);
    Game.TickFrames(60, FrameSeconds);

    const std::vector<std::string> Lines = Log.LinesStartingWith("Telemetry ");
    ASSERT_EQ(Lines.size(), 4u);
    const char* const Times[] = {"0.0", "1.0", "2.0", "3.0"};
    const char* const Help[] = {"1", "1", "1", "0"};
    const char* const YawOffset[] = {"0.0", "0.0", "0.0", "-30.0"};
    for (size_t Index = 0; Index < Lines.size(); ++Index)
    {
        std::smatch Match;
        ASSERT_TRUE(std::regex_match(Lines[Index], Match, TelemetryLine)) << Lines[Index];
        EXPECT_EQ(Match[1], Times[Index]) << Lines[Index];
        EXPECT_EQ(Match[4], "1") << Lines[Index];
        EXPECT_EQ(Match[5], Help[Index]) << Lines[Index];
        EXPECT_EQ(Match[6], YawOffset[Index]) << Lines[Index];
        EXPECT_EQ(Match[7], "3500") << Lines[Index];
    }
    for (const FOrvaneLogCapture::FLine& Line : Log.Lines)
    {
        EXPECT_EQ(Line.Verbosity, ELogVerbosity::Log);
    }
}

// Only the value 1 switches the line on.
TEST(PawnTelemetry, NoLineUnlessTheVariableIsExactlyOne)
{
    for (const TCHAR* Value : {TEXT("0"), TEXT("2"), TEXT("-1")})
    {
        FScopedConsoleValue LogTelemetry(TEXT("sail.LogTelemetry"), Value);
        FOrvaneLogCapture Log;
        FSailPawnTestWorld Test;
        Test.SpawnPawn();
        Test.BeginPlay();
        Test.TickFrames(130, FrameSeconds);
        EXPECT_TRUE(Log.LinesStartingWith("Telemetry").empty()) << Value;
    }
}

// A reset starts the simulated time again, so the next line comes at once; a pawn without a player
// controller writes both flags as 0. A line the log category suppresses still counts as written.
TEST(PawnTelemetry, ResetWritesALineAtOnceAndSuppressedLinesStillCount)
{
    FScopedConsoleValue LogTelemetry(TEXT("sail.LogTelemetry"), TEXT("1"));
    FOrvaneLogCapture Log;
    FSailPawnTestWorld Test;
    ASailBoatPawn* Pawn = Test.SpawnPawn();
    Test.BeginPlay();

    LogOrvane.SetVerbosity(ELogVerbosity::Warning);
    Test.TickFrames(90, FrameSeconds);
    LogOrvane.SetVerbosity(ELogVerbosity::Log);
    EXPECT_EQ(Pawn->LastTelemetrySecond, 1);
    EXPECT_TRUE(Log.LinesStartingWith("Telemetry").empty());

    Test.TickFrames(20, FrameSeconds);
    EXPECT_TRUE(Log.LinesStartingWith("Telemetry").empty()) << "second 1 had its line";
    Pawn->OnReset();
    Test.Tick(FrameSeconds);
    const std::vector<std::string> Lines = Log.LinesStartingWith("Telemetry");
    ASSERT_EQ(Lines.size(), 1u);
    std::smatch Match;
    ASSERT_TRUE(std::regex_match(Lines[0], Match, TelemetryLine)) << Lines[0];
    EXPECT_EQ(Match[1], "0.0");
    EXPECT_EQ(Match[4], "0");
    EXPECT_EQ(Match[5], "0");
}
} // namespace
