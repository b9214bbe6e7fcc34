// The program's global operator new and delete: blocks come from the engine's allocator (its header
// records the size asked for), honour over-alignment, and a block that cannot be had throws
// std::bad_alloc or, in the nothrow forms, gives null, so the simulation core can report it.

#include "CoreMinimal.h"
#include "HAL/Memory.h"
#include "SailCore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace
{
struct alignas(256) FWideBlock
{
    char Bytes[256];
};

TEST(GlobalAllocation, NewAndContainersTakeTheEnginesBlocks)
{
    std::unique_ptr<double[]> Array(new double[25]);
    EXPECT_EQ(FMemory::GetAllocSize(Array.get()), 25 * sizeof(double));
    std::unique_ptr<int64> Single(new int64(7));
    EXPECT_EQ(FMemory::GetAllocSize(Single.get()), sizeof(int64));
    std::vector<float> Vector(1000);
    EXPECT_EQ(FMemory::GetAllocSize(Vector.data()), 1000 * sizeof(float));
}

TEST(GlobalAllocation, OverAlignedNewHonoursTheAlignment)
{
    for (int32 Index = 0; Index < 8; ++Index)
    {
        std::unique_ptr<FWideBlock> Block(new FWideBlock());
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(Block.get()) % 256, 0u);
        EXPECT_EQ(FMemory::GetAllocSize(Block.get()), sizeof(FWideBlock));
    }
    void* Page = ::operator new(100, std::align_val_t(4096), std::nothrow);
    ASSERT_NE(Page, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(Page) % 4096, 0u);
    ::operator delete(Page, std::align_val_t(4096));
}

TEST(GlobalAllocation, ABlockThatCannotBeHadThrowsOrGivesNull)
{
    // Sizes beyond what the block header leaves room for fail before any memory is asked for.
    volatile std::size_t Huge = SIZE_MAX - 8;
    EXPECT_THROW(::operator delete(::operator new(Huge)), std::bad_alloc);
    EXPECT_THROW(::operator delete[](::operator new[](Huge)), std::bad_alloc);
    EXPECT_THROW(::operator delete(::operator new(Huge, std::align_val_t(64)), std::align_val_t(64)), std::bad_alloc);
    EXPECT_EQ(::operator new(Huge, std::nothrow), nullptr);
    EXPECT_EQ(::operator new[](Huge, std::nothrow), nullptr);
    EXPECT_EQ(::operator new(Huge, std::align_val_t(64), std::nothrow), nullptr);
    // An alignment that is not a power of two cannot be honoured.
    EXPECT_EQ(::operator new(16, std::align_val_t(48), std::nothrow), nullptr);
}

TEST(GlobalAllocation, TheSimulationCoreRunsOnIt)
{
    FSeaHandle Sea;
    CreateDefaultSea(Sea);
    FBoatHandle Boat;
    CreateBoat(Boat);
    StepBoat(Boat, Sea, 0.0);
    EXPECT_GT(GetPrimaryWaveCount(Sea), 0);
    EXPECT_GT(GetHullVertexCount(Boat), 0);
    DestroyBoat(Boat);
    DestroySea(Sea);
}
} // namespace
