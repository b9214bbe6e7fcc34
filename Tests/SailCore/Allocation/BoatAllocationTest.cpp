#include "FailingAllocation.h"

#include "../BoatTestSupport.h"
#include "SailCore.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// Allocations that creating a boat makes when memory is plentiful.
int64_t AllocationsOfOneBoat()
{
    FBoatHandle Boat;
    const int64_t Count = AllocationsOf([&] { CreateBoat(Boat); });
    DestroyBoat(Boat);
    return Count;
}
} // namespace

// Whichever allocation fails, creating a boat throws nothing and leaves the handle empty. The boat
// makes thousands of allocations, so the failures are spread evenly over them, the first and last included.
TEST(BoatAllocation, CreateLeavesTheHandleEmptyWhenAnAllocationFails)
{
    const int64_t Count = AllocationsOfOneBoat();
    ASSERT_GE(Count, 10);
    const int64_t Stride = std::max<int64_t>(1, Count / 300);
    for (int64_t Successes = 0; Successes < Count; Successes += Stride)
    {
        for (const int64_t Fail : {Successes, std::max<int64_t>(0, Count - 1 - Successes / Stride)})
        {
            FBoatHandle Boat;
            FailAllocationsAfter(Fail);
            EXPECT_NO_THROW(CreateBoat(Boat));
            StopFailingAllocations();
            EXPECT_EQ(Boat.Boat, nullptr) << "failing allocation " << Fail << " of " << Count;
            DestroyBoat(Boat);
        }
    }
    FBoatHandle Boat;
    CreateBoat(Boat);
    ASSERT_NE(Boat.Boat, nullptr);
    EXPECT_GT(GetHullVertexCount(Boat), 0);
    DestroyBoat(Boat);
}

// Once a boat exists, stepping it and reading it allocate nothing: in open water, aground, with the
// sail up and down, from the very first step.
TEST(BoatAllocation, StepsAndQueriesAllocateNothing)
{
    FSeaHandle Sea;
    CreateSea(Sea, {20.0, 40.0, 3, 1.5});
    FBoatHandle Boat;
    CreateBoat(Boat);
    ASSERT_NE(Sea.Sea, nullptr);
    ASSERT_NE(Boat.Boat, nullptr);

    const int64_t Before = AllocationCount();
    double T = 0.0;
    for (const FBoatPlacement& Placement :
         {FBoatPlacement{0.0, 0.0, 0.0, 0.0, 0.0, 0.0}, FBoatPlacement{500.0, -150.0, 0.0, 180.0, 10.0, 0.0},
          FBoatPlacement{-50.0, 20.0, 3.0, 45.0, 120.0, 30.0}})
    {
        ResetBoat(Boat, Placement, T);
        for (int I = 0; I < 240; ++I)
        {
            SetBoatControls(Boat, {(I % 7 - 3) * 0.2, (I % 5) * 0.25, I % 3 != 0});
            StepBoat(Boat, Sea, T);
            T += StepLength;
            const FBoatTelemetry Telemetry = GetBoatTelemetry(Boat, Sea);
            const FBoatPose Pose = GetBoatPose(Boat);
            EXPECT_TRUE(Telemetry.SimTime >= 0.0 && Pose.Qw == Pose.Qw);
        }
    }
    EXPECT_EQ(AllocationCount() - Before, 0);
    DestroyBoat(Boat);
    DestroySea(Sea);
}
