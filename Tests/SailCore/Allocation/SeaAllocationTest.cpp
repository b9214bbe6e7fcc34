#include "FailingAllocation.h"

#include "SailCore.h"

#include <gtest/gtest.h>

namespace
{
// Allocations that creating the default sea makes when memory is plentiful.
int64_t AllocationsOfOneSea()
{
    FSeaHandle Sea;
    const int64_t Count = AllocationsOf([&] { CreateDefaultSea(Sea); });
    DestroySea(Sea);
    return Count;
}

// Allocations that rebuilding a default sea for seed 2 makes when memory is plentiful.
int64_t AllocationsOfOneRebuild()
{
    FSeaHandle Sea;
    CreateDefaultSea(Sea);
    const int64_t Count = AllocationsOf([&] { ReconfigureSea(Sea, {6.0, 0.0, 2, 0.7}); });
    DestroySea(Sea);
    return Count;
}

void ExpectDefaultSea(const FSeaHandle& Sea)
{
    EXPECT_EQ(GetSeaRevision(Sea), 1);
    EXPECT_EQ(GetSeaSettings(Sea).Seed, 1u);
    EXPECT_EQ(GetPrimaryWaveCount(Sea), 32);
    EXPECT_EQ(GetDetailWaveCount(Sea), 32);
    EXPECT_EQ(GetPrimaryWaves(Sea)[0].Phase, 4.727163472059182);
}
} // namespace

TEST(SeaAllocation, CountsTheSeaAllocations)
{
    // The sea object and its lists at least; otherwise the tests below would test nothing.
    EXPECT_GE(AllocationsOfOneSea(), 4);
}

// Whichever allocation fails, creating a sea throws nothing and leaves the handle empty.
TEST(SeaAllocation, CreateLeavesTheHandleEmptyWhenAnyAllocationFails)
{
    const int64_t Count = AllocationsOfOneSea();
    for (int64_t Successes = 0; Successes < Count; ++Successes)
    {
        for (const bool bDefault : {true, false})
        {
            FSeaHandle Sea;
            FailAllocationsAfter(Successes);
            if (bDefault)
            {
                EXPECT_NO_THROW(CreateDefaultSea(Sea));
            }
            else
            {
                EXPECT_NO_THROW(CreateSea(Sea, {9.0, 45.0, 3, 1.0}));
            }
            StopFailingAllocations();
            EXPECT_EQ(Sea.Sea, nullptr) << "failing allocation " << Successes;
            DestroySea(Sea);
        }
    }
    // With memory back the same handle works.
    FSeaHandle Sea;
    CreateDefaultSea(Sea);
    ASSERT_NE(Sea.Sea, nullptr);
    ExpectDefaultSea(Sea);
    DestroySea(Sea);
}

// A rebuild that cannot allocate is refused and leaves the sea as it was.
TEST(SeaAllocation, ReconfigureKeepsTheSeaWhenTheRebuildFails)
{
    const int64_t Count = AllocationsOfOneRebuild();
    ASSERT_GE(Count, 3);
    FSeaHandle Sea;
    CreateDefaultSea(Sea);
    ASSERT_NE(Sea.Sea, nullptr);
    const FWaveComponent* Waves = GetPrimaryWaves(Sea);
    for (int64_t Successes = 0; Successes < Count; ++Successes)
    {
        FailAllocationsAfter(Successes);
        bool bResult = true;
        EXPECT_NO_THROW(bResult = ReconfigureSea(Sea, {6.0, 0.0, 2, 0.7}));
        StopFailingAllocations();
        EXPECT_FALSE(bResult) << "failing allocation " << Successes;
        ExpectDefaultSea(Sea);
        EXPECT_EQ(GetPrimaryWaves(Sea), Waves);
    }
    EXPECT_TRUE(ReconfigureSea(Sea, {6.0, 0.0, 2, 0.7}));
    EXPECT_EQ(GetSeaRevision(Sea), 2);
    EXPECT_EQ(GetPrimaryWaves(Sea)[0].Phase, 5.71288297462101);
    DestroySea(Sea);
}
