/*
 * Checks the boat's facade functions from outside and against the simulation object the handle
 * points to: what creation, reset, control input, stepping and destruction leave behind. A typical
 * test creates a boat, brings it to a known state with a reset or some steps, makes the call in
 * question and then reads pose, telemetry or the stored fields. Tests of rejected input first copy
 * the whole simulation object and compare it with the live one after the call. The tables of reset
 * and control cases reuse one boat from row to row, so a value left over from an earlier row would
 * show up in a later one.
 */
#include "BoatTestSupport.h"

#include "BoatDefinition.h"
#include "BoatSim.h"
#include "RigidBody.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Compares bytes, not values: 0.0 and -0.0 count as different and a NaN equals itself, which is
// what "nothing changed" needs. It relies on the state struct having no padding bytes.
bool SameBits(const FRigidBodyState& A, const FRigidBodyState& B)
{
    return std::memcmp(&A, &B, sizeof A) == 0;
}

// Steps the boat from world time T0 in the sea for Count steps.
void StepFrom(FBoatHandle& Boat, const FSeaHandle& Sea, double T0, int Count)
{
    for (int I = 0; I < Count; ++I)
    {
        // The time comes from the index instead of a running sum, so rounding does not build up.
        // The last step starts at T0 + (Count - 1) * StepLength, and the boat's clock ends one
        // step later.
        StepBoat(Boat, Sea, T0 + I * StepLength);
    }
}
} // namespace

TEST(BoatFacade, NewBoatIsAtTheOriginFacingNorthAtRest)
{
    FOwnedBoat Boat;
    // Fatal, because the handle's pointer is dereferenced further down.
    ASSERT_NE(Boat.Handle.Boat, nullptr);
    EXPECT_EQ(GetSimulatedTime(Boat.Handle), 0.0);
    EXPECT_EQ(GetBoatWorldTime(Boat.Handle), 0.0);
    const FBoatPose Pose = GetBoatPose(Boat.Handle);
    EXPECT_NEAR(Pose.X, 0.0, 1e-15);
    EXPECT_NEAR(Pose.Y, 0.0, 1e-15);
    EXPECT_NEAR(Pose.Z, 0.0, 1e-15);
    // World X is east and Y is north, so facing north is a yaw of 90 degrees: Qw = cos 45 and Qz =
    // sin 45, both sqrt(0.5). With no roll or pitch, Qx and Qy are exactly zero.
    EXPECT_NEAR(Pose.Qw, std::sqrt(0.5), 1e-15);
    EXPECT_EQ(Pose.Qx, 0.0);
    EXPECT_EQ(Pose.Qy, 0.0);
    EXPECT_NEAR(Pose.Qz, std::sqrt(0.5), 1e-15);

    const FBoatSim& Sim = *Boat.Handle.Boat;
    EXPECT_EQ(Sim.Controls.RudderAngle, 0.0);
    EXPECT_EQ(Sim.Controls.Sheet, 0.5);
    EXPECT_TRUE(Sim.Controls.bSailUp);
    EXPECT_EQ(Sim.StepCount, 0);
    EXPECT_FALSE(Sim.bGrounded);
    EXPECT_FALSE(Sim.bRudderStalled);
    const FRigidBodyState& S = Sim.State;
    EXPECT_EQ(Vec3::Length(S.Velocity), 0.0);
    EXPECT_EQ(Vec3::Length(S.AngularVelocity), 0.0);
}

TEST(BoatFacade, ListsAndRigComeFromTheDefaultDefinition)
{
    FOwnedBoat Boat;
    const FBoatDefinition Definition = BuildDefaultBoatDefinition();
    const int32_t HullCount = GetHullVertexCount(Boat.Handle);
    const int32_t TopsidesCount = GetTopsidesVertexCount(Boat.Handle);
    ASSERT_GT(HullCount, 0);
    ASSERT_GT(TopsidesCount, 0);
    EXPECT_EQ(HullCount % 3, 0);
    EXPECT_EQ(TopsidesCount % 3, 0);
    // Each triangle gives three corners in a flat list. A wrong count ends the test here, before
    // the lists are indexed below.
    ASSERT_EQ(static_cast<size_t>(HullCount), Definition.HullTriangles.size() * 3);
    ASSERT_EQ(static_cast<size_t>(TopsidesCount), Definition.TopsidesTriangles.size() * 3);

    // Corners in list order and triangle order, in the frame of the reference origin.
    const FPoint3* Hull = GetHullVertices(Boat.Handle);
    // Samples the first, middle and last triangle, with another coordinate for each corner. For
    // 100 triangles these are 0, 50 and 99, whose corners start at 0, 150 and 297.
    for (const size_t I : {size_t{0}, Definition.HullTriangles.size() / 2, Definition.HullTriangles.size() - 1})
    {
        const FHullTriangle& T = Definition.HullTriangles[I];
        EXPECT_EQ(Hull[3 * I].X, T.A.X);
        EXPECT_EQ(Hull[3 * I + 1].Y, T.B.Y);
        EXPECT_EQ(Hull[3 * I + 2].Z, T.C.Z);
    }
    const FPoint3* Topsides = GetTopsidesVertices(Boat.Handle);
    const FHullTriangle& Last = Definition.TopsidesTriangles.back();
    EXPECT_EQ(Topsides[TopsidesCount - 1].X, Last.C.X);
    EXPECT_EQ(Topsides[TopsidesCount - 1].Z, Last.C.Z);

    const FRigGeometry Rig = CopyRigGeometry(Boat.Handle);
    EXPECT_EQ(Rig.MastHeight, 14.0);
    EXPECT_EQ(Rig.BoomLength, 8.0);
    EXPECT_EQ(Rig.BoomZ, Rig.MastFootZ + 1.0);
    EXPECT_EQ(Rig.OutlineCount, Definition.Rig.OutlineCount);
    EXPECT_EQ(Rig.RudderRoot.Z, Definition.Rig.RudderRoot.Z);
    EXPECT_EQ(Rig.TillerEnd.X, Definition.Rig.TillerEnd.X);

    // The lists stay where they are while the boat sails and is reset.
    FOwnedSea Sea;
    StepFrom(Boat.Handle, Sea.Handle, 0.0, 10);
    ResetBoat(Boat.Handle, {5.0, 5.0, 0.0, 45.0, 0.0, 0.0}, 1.0);
    // Compares the pointers themselves, so a list that was rebuilt with equal contents at another
    // address would fail.
    EXPECT_EQ(GetHullVertices(Boat.Handle), Hull);
    EXPECT_EQ(GetTopsidesVertices(Boat.Handle), Topsides);
    EXPECT_EQ(GetHullVertexCount(Boat.Handle), HullCount);
}

namespace
{
// One placement attitude and the angles expected back. The input heading may lie outside a full
// turn, while the reported one is wrapped: -10 gives 350 and 370 gives 10. Heel is not folded at
// 90 degrees, so a roll of 150 reads 150.
struct FResetCase
{
    double HeadingDeg, RollDeg, PitchDeg;
    double Heading, Heel, Pitch; // what the telemetry reports
};

constexpr FResetCase ResetCases[] = {
    {0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {90.0, 0.0, 0.0, 90.0, 0.0, 0.0},
    {180.0, 0.0, 0.0, 180.0, 0.0, 0.0},
    {350.0, 0.0, 0.0, 350.0, 0.0, 0.0},
    {-10.0, 0.0, 0.0, 350.0, 0.0, 0.0},
    {370.0, 0.0, 0.0, 10.0, 0.0, 0.0},
    {0.0, 10.0, 0.0, 0.0, 10.0, 0.0},
    {0.0, 150.0, 0.0, 0.0, 150.0, 0.0},
    {0.0, -150.0, 0.0, 0.0, -150.0, 0.0},
    {0.0, 0.0, 5.0, 0.0, 0.0, 5.0},
    {270.0, -25.0, 0.0, 270.0, -25.0, 0.0},
    // Roll is applied first: the pitch that follows tilts the port axis, so the heel is
    // asin(sin 20 cos 8); heading and pitch are exact.
    {45.0, 20.0, -8.0, 45.0, 19.79718094414679, -8.0},
};
} // namespace

// Whatever the attitude, the pose is the placed reference origin, and the telemetry reads the attitude back.
TEST(BoatFacade, ResetPlacesTheReferenceOriginWithTheAttitude)
{
    FOwnedBoat Boat;
    FOwnedSea Calm({0.0, 0.0, 1, 0.0});
    for (const FResetCase& Case : ResetCases)
    {
        SCOPED_TRACE(testing::Message() << "heading " << Case.HeadingDeg << " roll " << Case.RollDeg << " pitch "
                                        << Case.PitchDeg);
        ResetBoat(Boat.Handle, {10.0, 20.0, 0.5, Case.HeadingDeg, Case.RollDeg, Case.PitchDeg}, 2.0);
        const FBoatPose Pose = GetBoatPose(Boat.Handle);
        EXPECT_NEAR(Pose.X, 10.0, 1e-12);
        EXPECT_NEAR(Pose.Y, 20.0, 1e-12);
        EXPECT_NEAR(Pose.Z, 0.5, 1e-12);
        EXPECT_NEAR(Pose.Qw * Pose.Qw + Pose.Qx * Pose.Qx + Pose.Qy * Pose.Qy + Pose.Qz * Pose.Qz, 1.0, 1e-15);
        const FBoatTelemetry T = GetBoatTelemetry(Boat.Handle, Calm.Handle);
        EXPECT_NEAR(T.HeadingDeg, Case.Heading, 1e-9);
        // The heading range is half open. For due north a reading just under 360 would also fail
        // the near check above, since that does not wrap.
        EXPECT_GE(T.HeadingDeg, 0.0);
        EXPECT_LT(T.HeadingDeg, 360.0);
        EXPECT_NEAR(T.HeelDeg, Case.Heel, 1e-9);
        EXPECT_NEAR(T.PitchDeg, Case.Pitch, 1e-9);
        // The world time is taken from the reset's argument, while the simulated time restarts at
        // zero.
        EXPECT_EQ(T.WorldTime, 2.0);
        EXPECT_EQ(T.SimTime, 0.0);
    }
}

TEST(BoatFacade, ResetAttitudeMovesTheRightSideDown)
{
    FOwnedBoat Boat;
    // Height of a body point relative to the reference origin under the boat's current attitude.
    // It reads the pose at each call, so it follows the latest reset.
    const auto WorldZ = [&](const FPoint3& Body) {
        const FBoatPose P = GetBoatPose(Boat.Handle);
        return RotateVector({P.Qw, P.Qx, P.Qy, P.Qz}, Body).Z;
    };
    ResetBoat(Boat.Handle, {0.0, 0.0, 0.0, 0.0, 0.0, 0.0}, 0.0);
    const FBoatPose North = GetBoatPose(Boat.Handle);
    const FPoint3 Bow = RotateVector({North.Qw, North.Qx, North.Qy, North.Qz}, {1.0, 0.0, 0.0});
    EXPECT_NEAR(Bow.Y, 1.0, 1e-15);
    ResetBoat(Boat.Handle, {0.0, 0.0, 0.0, 90.0, 0.0, 0.0}, 0.0);
    const FBoatPose East = GetBoatPose(Boat.Handle);
    // Heading runs clockwise from north and yaw counterclockwise from east, so yaw = 90 - heading.
    // East is yaw 0, the identity rotation, and is expected exactly.
    EXPECT_EQ(East.Qw, 1.0);
    EXPECT_EQ(East.Qz, 0.0);
    ResetBoat(Boat.Handle, {0.0, 0.0, 0.0, 180.0, 0.0, 0.0}, 0.0);
    const FBoatPose South = GetBoatPose(Boat.Handle);
    EXPECT_NEAR(RotateVector({South.Qw, South.Qx, South.Qy, South.Qz}, {1.0, 0.0, 0.0}).Y, -1.0, 1e-15);

    ResetBoat(Boat.Handle, {0.0, 0.0, 0.0, 0.0, 10.0, 0.0}, 0.0);
    // Body Y points to port, so -1.5 is on the starboard side. A roll of 10 degrees puts it at
    // -1.5 sin 10, about -0.26, and the port point at +0.26.
    EXPECT_LT(WorldZ({0.0, -1.5, 0.0}), WorldZ({0.0, 1.5, 0.0})); // starboard down
    ResetBoat(Boat.Handle, {0.0, 0.0, 0.0, 0.0, 0.0, 5.0}, 0.0);
    EXPECT_GT(WorldZ({5.0, 0.0, 0.0}), WorldZ({-5.0, 0.0, 0.0})); // bow up
}

TEST(BoatFacade, ResetStopsTheBoatAndSetsTheWorldTime)
{
    FOwnedBoat Boat;
    FOwnedSea Sea;
    ResetBoat(Boat.Handle, {0.0, 0.0, 0.0, 90.0, 0.0, 0.0}, 3.0);
    StepFrom(Boat.Handle, Sea.Handle, 3.0, 120);
    // 120 steps make one second: the world clock goes from 3 to 4, while the simulated time counts
    // only from the reset.
    EXPECT_NEAR(GetBoatWorldTime(Boat.Handle), 4.0, 1e-12);
    EXPECT_NEAR(GetSimulatedTime(Boat.Handle), 1.0, 1e-12);
    // Shows that the boat had speed to lose; otherwise the zero velocities below would prove
    // nothing.
    EXPECT_GT(Vec3::Length(Boat.Handle.Boat->State.Velocity), 0.0);

    // A world time that is not finite keeps the boat's; everything else is reset.
    for (const double WorldTime : {NaN, Inf, -Inf})
    {
        SCOPED_TRACE(WorldTime);
        const double Before = GetBoatWorldTime(Boat.Handle);
        ResetBoat(Boat.Handle, {1.0, 2.0, 0.0, 45.0, 0.0, 0.0}, WorldTime);
        EXPECT_EQ(GetBoatWorldTime(Boat.Handle), Before);
        EXPECT_EQ(GetSimulatedTime(Boat.Handle), 0.0);
        EXPECT_NEAR(GetBoatPose(Boat.Handle).X, 1.0, 1e-12);
        const FBoatSim& Sim = *Boat.Handle.Boat;
        EXPECT_EQ(Vec3::Length(Sim.State.Velocity), 0.0);
        EXPECT_EQ(Vec3::Length(Sim.State.AngularVelocity), 0.0);
        // Sets the boat moving again and advances its clock, so the next value also meets a boat
        // with something to reset.
        StepFrom(Boat.Handle, Sea.Handle, Before, 5);
    }
}

// A placement with any value that is not finite changes nothing at all, the world time included.
TEST(BoatFacade, ResetWithANonFinitePlacementValueChangesNothing)
{
    FOwnedBoat Boat;
    FOwnedSea Sea;
    // Gives the boat a step count, a world time of 0.25 and a changed state, so that a reset
    // wrongly carried out would be visible.
    StepFrom(Boat.Handle, Sea.Handle, 0.0, 30);
    for (int Field = 0; Field < 6; ++Field)
    {
        for (const double Bad : {NaN, Inf, -Inf})
        {
            SCOPED_TRACE(testing::Message() << "field " << Field << " value " << Bad);
            double Values[6] = {1.0, 2.0, 0.0, 30.0, 5.0, 2.0};
            // Just one of the six values is bad. The others, and the world time of 9.0, are finite
            // and differ from the boat's own, so a partial reset would show.
            Values[Field] = Bad;
            // A copy, not a reference: a reference would follow the change and compare the object
            // with itself.
            const FBoatSim Before = *Boat.Handle.Boat;
            ResetBoat(Boat.Handle, {Values[0], Values[1], Values[2], Values[3], Values[4], Values[5]}, 9.0);
            const FBoatSim& After = *Boat.Handle.Boat;
            EXPECT_TRUE(SameBits(After.State, Before.State));
            EXPECT_EQ(After.StepCount, Before.StepCount);
            EXPECT_EQ(After.WorldTime, Before.WorldTime);
        }
    }
}

namespace
{
struct FControlsCase
{
    FBoatControls Before; // set first
    FBoatControls Input;
    FBoatControls Stored;
};

constexpr FControlsCase ControlsCases[] = {
    {{0.0, 0.5, true}, {1.0, 0.5, true}, {0.6108652381980153, 0.5, true}},
    {{0.0, 0.5, true}, {-3.0, 0.5, true}, {-0.6108652381980153, 0.5, true}},
    {{0.0, 0.5, true}, {0.2, -0.2, false}, {0.2, 0.0, false}},
    {{0.0, 0.5, true}, {-0.2, 1.7, true}, {-0.2, 1.0, true}},
    {{0.0, 0.5, true}, {0.6108652381980153, 1.0, true}, {0.6108652381980153, 1.0, true}},
    {{0.25, 0.5, true}, {NaN, 0.3, false}, {0.25, 0.3, false}},
    {{0.25, 0.7, false}, {Inf, -Inf, true}, {0.25, 0.7, true}},
    {{-0.1, 0.7, true}, {-Inf, NaN, false}, {-0.1, 0.7, false}},
};
} // namespace

TEST(BoatFacade, ControlsAreClampedAndNonFiniteValuesKeepTheStoredOnes)
{
    FOwnedBoat Boat;
    FOwnedSea Sea;
    for (const FControlsCase& Case : ControlsCases)
    {
        SCOPED_TRACE(testing::Message() << "rudder " << Case.Input.RudderAngle << " sheet " << Case.Input.Sheet);
        // Stores known finite values first, so the rows with non-finite input have something
        // definite to keep.
        SetBoatControls(Boat.Handle, Case.Before);
        const FBoatPose PoseBefore = GetBoatPose(Boat.Handle);
        SetBoatControls(Boat.Handle, Case.Input);
        const FBoatControls& Stored = Boat.Handle.Boat->Controls;
        // Exact equality: an input beyond the limit must store the limit itself, and one within it
        // must pass unchanged.
        EXPECT_EQ(Stored.RudderAngle, Case.Stored.RudderAngle);
        EXPECT_EQ(Stored.Sheet, Case.Stored.Sheet);
        EXPECT_EQ(Stored.bSailUp, Case.Stored.bSailUp);
        const FBoatTelemetry T = GetBoatTelemetry(Boat.Handle, Sea.Handle);
        EXPECT_NEAR(T.RudderDeg, Case.Stored.RudderAngle * 180.0 / 3.141592653589793, 1e-12);
        EXPECT_EQ(T.Sheet, Case.Stored.Sheet);
        // The controls act through the forces of the next step only.
        const FBoatPose PoseAfter = GetBoatPose(Boat.Handle);
        EXPECT_EQ(std::memcmp(&PoseBefore, &PoseAfter, sizeof PoseAfter), 0);
    }
}

// A step at a time that is not finite leaves the step count, world time, state and flags as they were.
TEST(BoatFacade, StepAtANonFiniteTimeChangesNothing)
{
    FOwnedBoat Boat;
    FOwnedSea Sea;
    // Aground inside the island, so that a real step has set the flag and the boat is moving.
    ResetBoat(Boat.Handle, {500.0, -250.0, 0.0, 0.0, 0.0, 0.0}, 0.0);
    StepBoat(Boat.Handle, Sea.Handle, 0.0);
    ASSERT_TRUE(Boat.Handle.Boat->bGrounded);
    for (const double T : {NaN, Inf, -Inf})
    {
        SCOPED_TRACE(T);
        // Taken after a real step has set the grounded flag, so a rejected step that cleared the
        // flags before checking the time would be caught.
        const FBoatSim Before = *Boat.Handle.Boat;
        StepBoat(Boat.Handle, Sea.Handle, T);
        const FBoatSim& After = *Boat.Handle.Boat;
        EXPECT_TRUE(SameBits(After.State, Before.State));
        EXPECT_EQ(After.StepCount, Before.StepCount);
        EXPECT_EQ(After.WorldTime, Before.WorldTime);
        EXPECT_EQ(After.bGrounded, Before.bGrounded);
        EXPECT_EQ(After.bRudderStalled, Before.bRudderStalled);
    }
}

TEST(BoatFacade, DestroyAcceptsEmptyHandles)
{
    FBoatHandle Empty;
    DestroyBoat(Empty);
    EXPECT_EQ(Empty.Boat, nullptr);
    // A plain handle instead of the owning wrapper, so that the test itself decides when the boat
    // is destroyed.
    FBoatHandle Boat;
    CreateBoat(Boat);
    ASSERT_NE(Boat.Boat, nullptr);
    DestroyBoat(Boat);
    // Destroying clears the caller's pointer, which turns the second call into the empty-handle
    // case tested above.
    EXPECT_EQ(Boat.Boat, nullptr);
    DestroyBoat(Boat); // a second destroy of the same handle does nothing
}

// Two boats and two seas at once are independent objects.
TEST(BoatFacade, BoatsAndSeasAreIndependent)
{
    FOwnedBoat A;
    FOwnedBoat B;
    FOwnedSea Calm({0.0, 0.0, 1, 0.0});
    FOwnedSea Rough({15.0, 270.0, 4, 1.2});
    ResetBoat(B.Handle, {100.0, 0.0, 0.0, 0.0, 0.0, 0.0}, 0.0);
    StepFrom(A.Handle, Calm.Handle, 0.0, 60);
    StepFrom(B.Handle, Rough.Handle, 0.0, 60);
    // In the calm the boat floats in its place at rest; the other moves in the waves and the wind.
    EXPECT_NEAR(GetBoatPose(A.Handle).X, 0.0, 1e-3);
    EXPECT_NEAR(GetBoatPose(A.Handle).Z, 0.0, 1e-2);
    // The wind blows from 270 degrees, the west, so the drift is looked for along X, measured from
    // the boat's start at 100.
    EXPECT_GT(std::abs(GetBoatPose(B.Handle).X - 100.0), 1e-3);
    EXPECT_EQ(GetBoatTelemetry(A.Handle, Calm.Handle).TrueWindSpeed, 0.0);
    // The same boat reports another wind when read against the other sea, though it never sailed
    // there: the true wind comes from the sea passed to the call.
    EXPECT_EQ(GetBoatTelemetry(A.Handle, Rough.Handle).TrueWindSpeed, 15.0);
}
