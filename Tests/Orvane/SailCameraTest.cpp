#include "SailPawnTestWorld.h"

#include "Camera/CameraComponent.h"
#include "GameFramework/SpringArmComponent.h"
#include "SailConversions.h"

#include <cmath>

namespace
{
constexpr double FrameSeconds = 1.0 / 60.0;

struct FOrbitCase
{
    const char* Line;
    double YawOffset;
    double Pitch;
    float ArmLength;
    const char* Message;
};

// Good requests, applied within the orbit's limits at the next tick of the player's pawn.
const FOrbitCase GoodOrbits[] = {
    {"sail.CameraOrbit 150 -10 14", 150.0, -10.0, 1400.0f, "Camera orbit requested yaw=150 pitch=-10 distance=14"},
    {"sail.CameraOrbit 190 -100 100", -170.0, -80.0, 8000.0f, "Camera orbit requested yaw=190 pitch=-100 distance=100"},
    {"sail.CameraOrbit -180 0 1", 180.0, -5.0, 800.0f, "Camera orbit requested yaw=-180 pitch=0 distance=1"},
    {"sail.CameraOrbit 30.5 -20.25 12.5", 30.5, -20.25, 1250.0f,
     "Camera orbit requested yaw=30.5 pitch=-20.25 distance=12.5"},
};

const char* const BadOrbits[] = {
    "sail.CameraOrbit nan -10 14", "sail.CameraOrbit 150 -10 inf",  "sail.CameraOrbit 150 down 14",
    "sail.CameraOrbit 150 -10",    "sail.CameraOrbit 150 -10 14 3", "sail.CameraOrbit",
};

const char* const BadOrbitWarning =
    "sail.CameraOrbit needs <yaw offset deg> <pitch deg> <distance m>: three finite numbers";

class CameraOrbitCommand : public testing::Test
{
protected:
    void SetUp() override
    {
        ClearCameraOrbitRequest();
        ASSERT_NE(Game.Pawn, nullptr);
    }
    void TearDown() override { ClearCameraOrbitRequest(); }

    void Run(const char* Line)
    {
        Log.Lines.clear();
        IConsoleManager::Get().ProcessUserConsoleInput(Line, Log, Game.World);
    }
    // A known orbit to tell an applied request from one that was not.
    void SetKnownOrbit()
    {
        Game.Pawn->GetCameraArm()->TargetArmLength = 2000.0f;
        Game.Pawn->SetOrbitAngles(20.0, -30.0);
    }
    void ExpectOrbit(double YawOffset, double Pitch, float ArmLength, const char* What)
    {
        EXPECT_EQ(Game.Pawn->CameraYawOffset, YawOffset) << What;
        EXPECT_EQ(Game.Pawn->CameraPitch, Pitch) << What;
        EXPECT_EQ(Game.Pawn->GetCameraArm()->TargetArmLength, ArmLength) << What;
        // Applied to the arm as well, not only remembered.
        const FRotator Arm = Game.Pawn->GetCameraArm()->GetComponentRotation();
        EXPECT_NEAR(Arm.Pitch, Pitch, 1e-9) << What;
        EXPECT_NEAR(std::remainder(Arm.Yaw - (Game.Pawn->GetActorRotation().Yaw + YawOffset), 360.0), 0.0, 1e-9)
            << What;
    }

    FOrvaneLogCapture Log;
    FSailGameTestWorld Game;
};

TEST_F(CameraOrbitCommand, GoodRequestsAreAppliedWithinTheLimits)
{
    for (const FOrbitCase& Case : GoodOrbits)
    {
        SetKnownOrbit();
        Run(Case.Line);
        ASSERT_EQ(Log.Lines.size(), 1u) << Case.Line;
        EXPECT_EQ(Log.Lines[0].Verbosity, ELogVerbosity::Log) << Case.Line;
        EXPECT_EQ(Log.Lines[0].Text, Case.Message);
        ExpectOrbit(20.0, -30.0, 2000.0f, "not before the pawn's tick");
        Game.TickFrames(1, FrameSeconds);
        ExpectOrbit(Case.YawOffset, Case.Pitch, Case.ArmLength, Case.Line);
    }
}

TEST_F(CameraOrbitCommand, BadRequestsWarnAndChangeNothing)
{
    for (const char* Line : BadOrbits)
    {
        SetKnownOrbit();
        Run(Line);
        ASSERT_EQ(Log.Lines.size(), 1u) << Line;
        EXPECT_EQ(Log.Lines[0].Verbosity, ELogVerbosity::Warning) << Line;
        EXPECT_EQ(Log.Lines[0].Text, BadOrbitWarning) << Line;
        Game.TickFrames(1, FrameSeconds);
        ExpectOrbit(20.0, -30.0, 2000.0f, Line);
    }
}

// A bad request leaves an earlier good one pending; a newer good one replaces it; each is taken once.
TEST_F(CameraOrbitCommand, BadRequestKeepsThePendingOneAndEachIsTakenOnce)
{
    SetKnownOrbit();
    Run("sail.CameraOrbit 10 -40 20");
    Run("sail.CameraOrbit 150 -10 14");
    Run("sail.CameraOrbit 150 nan 14");
    Game.TickFrames(1, FrameSeconds);
    ExpectOrbit(150.0, -10.0, 1400.0f, "the newest good request");
    Game.Pawn->SetOrbitAngles(-60.0, -50.0);
    Game.TickFrames(1, FrameSeconds);
    ExpectOrbit(-60.0, -50.0, 1400.0f, "taken once");
}

// Only a locally controlled pawn takes a request; until one does, it waits.
TEST(CameraOrbitRequest, WaitsWhileNoPawnIsLocallyControlled)
{
    ClearCameraOrbitRequest();
    FSailPawnTestWorld Test;
    ASailBoatPawn* Pawn = Test.SpawnPawn();
    Test.BeginPlay();
    SetCameraOrbitRequest(FSailCameraOrbit{150.0, -10.0, 14.0});
    Test.TickFrames(5, FrameSeconds);
    EXPECT_EQ(Pawn->CameraYawOffset, 0.0);
    EXPECT_EQ(Pawn->GetCameraArm()->TargetArmLength, 3500.0f);
    FSailCameraOrbit Taken;
    EXPECT_TRUE(TakeCameraOrbitRequest(Taken));
    EXPECT_EQ(Taken.YawOffset, 150.0);
}

// The player's orbit control wraps the yaw offset and holds the pitch within its limits.
TEST(CameraOrbitControl, OrbitByWrapsTheYawAndHoldsThePitch)
{
    FSailPawnTestWorld Test;
    ASailBoatPawn* Pawn = Test.SpawnPawn();
    Test.BeginPlay();
    struct FCase
    {
        double DeltaYaw;
        double DeltaPitch;
        double YawOffset;
        double Pitch;
    };
    const FCase Steps[] = {{170.0, -70.0, 170.0, -80.0},
                           {20.0, 100.0, -170.0, -5.0},
                           {-10.0, -2.5, 180.0, -7.5},
                           {360.0, 0.0, 180.0, -7.5},
                           {-540.0, 0.0, 0.0, -7.5}};
    for (const FCase& Step : Steps)
    {
        Pawn->OrbitBy(Step.DeltaYaw, Step.DeltaPitch);
        EXPECT_EQ(Pawn->CameraYawOffset, Step.YawOffset);
        EXPECT_EQ(Pawn->CameraPitch, Step.Pitch);
        EXPECT_NEAR(Pawn->GetCameraArm()->GetComponentRotation().Pitch, Step.Pitch, 1e-9);
    }
}

// Where the camera is, in the core frame (m).
FPoint3 CameraPoint(const ASailBoatPawn& Pawn)
{
    return ToSimPosition(Pawn.GetCamera()->GetComponentLocation());
}

// The raised camera looks at the arm's pivot on the boat.
void ExpectCameraLooksAtThePivot(const ASailBoatPawn& Pawn)
{
    const FVector Camera = Pawn.GetCamera()->GetComponentLocation();
    const FVector ToPivot = (Pawn.GetCameraArm()->GetComponentLocation() - Camera).GetSafeNormal();
    const FVector Forward = Pawn.GetCamera()->GetComponentQuat().GetForwardVector();
    EXPECT_NEAR((Forward - ToPivot).Size(), 0.0, 1e-9);
}

// Off the island's north shore, heading north with a long, low camera astern: the unraised camera
// would be inside the hill. The rise comes in at once, so that the camera and the sight line to the boat clear
// the ground; it goes out over about a second when the view clears, and comes back at once.
TEST(CameraRise, CameraRisesOverTheIslandAndSettlesWhenTheViewClears)
{
    FSailPawnTestWorld Test;
    // Without authority the boat stays put while the camera works.
    ASailBoatPawn* Pawn = Test.SpawnPawn(ToEngineLocation(FPoint3{500.0, -150.0, 0.0}), FRotator(0.0, -90.0, 0.0));
    Pawn->SetRole(ROLE_SimulatedProxy);
    Test.BeginPlay();
    const FSeaHandle& Sea = Test.GameState->GetSea();
    Pawn->ApplyCameraOrbit(FSailCameraOrbit{0.0, -5.0, 60.0});

    const double Rise = Pawn->CameraRise;
    ASSERT_GT(Rise, 10.0);
    EXPECT_EQ(Pawn->GetCameraArm()->TargetOffset, FVector(0.0, 0.0, 100.0 * Rise));
    const FPoint3 Camera = CameraPoint(*Pawn);
    EXPECT_GE(Camera.Z, 0.5 + SampleSeabedHeight(Sea, Camera.X, Camera.Y) - 1e-9);
    ExpectCameraLooksAtThePivot(*Pawn);

    // The sight line from the pivot to the raised camera clears the ground by the clearance from the
    // first sample beyond the boat (6.1 m out) on.
    const FPoint3 Pivot = ToSimPosition(Pawn->GetCameraArm()->GetComponentLocation());
    const double Distance = std::hypot(Camera.X - Pivot.X, Camera.Y - Pivot.Y);
    ASSERT_LT(Rise, Distance + Pivot.Z - (Camera.Z - Rise)) << "not held by the 45 degree cap here";
    const double Start = 6.1 / Distance;
    for (int32 Sample = 0; Sample < 32; ++Sample)
    {
        const double U = Start + Sample * (1.0 - Start) / 32;
        const double Ground =
            SampleSeabedHeight(Sea, Pivot.X + (Camera.X - Pivot.X) * U, Pivot.Y + (Camera.Y - Pivot.Y) * U);
        EXPECT_GE(Pivot.Z + (Camera.Z - Pivot.Z) * U, Ground + 0.5 - 1e-9) << "sample " << Sample;
    }

    // Looking from ahead, over open water, nothing asks for a rise: it goes out with a time constant
    // of 1 s and is gone in the end.
    Pawn->SetOrbitAngles(180.0, -5.0);
    EXPECT_EQ(Pawn->CameraRise, Rise) << "no time has passed";
    Test.TickFrames(60, FrameSeconds);
    EXPECT_NEAR(Pawn->CameraRise / Rise, std::exp(-1.0), 1e-5);
    ExpectCameraLooksAtThePivot(*Pawn);
    Test.TickFrames(900, FrameSeconds);
    EXPECT_EQ(Pawn->CameraRise, 0.0);
    EXPECT_EQ(Pawn->GetCameraArm()->TargetOffset, FVector::ZeroVector);
    EXPECT_EQ(Pawn->GetCamera()->GetRelativeRotation(), FRotator::ZeroRotator);

    Pawn->SetOrbitAngles(0.0, -5.0);
    EXPECT_NEAR(Pawn->CameraRise, Rise, 1e-9) << "back at once";
}

// A low camera on a rough sea: every frame the camera stays the clearance above the water under it
// at the time the waves are drawn, and sits exactly there in the frames where the rise comes in.
TEST(CameraRise, LowCameraStaysAboveTheWaves)
{
    FScopedConsoleValue WindSpeed(TEXT("sail.WindSpeed"), TEXT("14"));
    FScopedConsoleValue SeaFactor(TEXT("sail.SeaFactor"), TEXT("1.5"));
    FSailPawnTestWorld Test;
    ASailBoatPawn* Pawn = Test.SpawnPawn(FVector::ZeroVector, FRotator(0.0, 0.0, 0.0));
    Test.BeginPlay();
    Pawn->ApplyCameraOrbit(FSailCameraOrbit{60.0, -5.0, 8.0});
    ASSERT_GT(GetSeaStats(Test.GameState->GetSea()).SignificantWaveHeight, 2.0);

    int32 RisingFrames = 0;
    for (int32 Frame = 0; Frame < 600; ++Frame)
    {
        const double RiseBefore = Pawn->CameraRise;
        Test.Tick(FrameSeconds);
        const FPoint3 Camera = CameraPoint(*Pawn);
        const FSeaHandle& Sea = Test.GameState->GetSea();
        const double Water = SampleSeaElevation(Sea, Camera.X, Camera.Y, Test.GameState->GetClock().DisplayTime());
        ASSERT_GE(Camera.Z, 0.5 + Water - 1e-9) << "frame " << Frame;
        // Above 0.1 m the rise is the need itself; over the open sea the water under the camera sets it.
        if (Pawn->CameraRise > RiseBefore && Pawn->CameraRise > 0.1)
        {
            ASSERT_NEAR(Camera.Z, 0.5 + Water, 1e-9) << "frame " << Frame;
            ++RisingFrames;
        }
    }
    EXPECT_GT(RisingFrames, 50);
}
} // namespace
