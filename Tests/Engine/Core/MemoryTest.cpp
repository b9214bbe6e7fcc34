/*
 * Checks that FMemory blocks have the alignment and size asked for and keep their contents when
 * reallocated.
 */
#include "HAL/Memory.h"
#include "CoreMinimal.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
TEST(Memory, AlignmentAndSize)
{
    for (const uint32 Alignment : {0u, 8u, 16u, 64u, 4096u})
    {
        for (const SIZE_T Count : {SIZE_T(0), SIZE_T(1), SIZE_T(17), SIZE_T(100000)})
        {
            // A request for 0 bytes must still return a block that can be freed.
            void* Block = FMemory::Malloc(Count, Alignment);
            ASSERT_NE(Block, nullptr);
            const std::uintptr_t Address = reinterpret_cast<std::uintptr_t>(Block);
            // Sixteen is the least alignment, so requests for 0 and 8 are held to it as well.
            EXPECT_EQ(Address % (Alignment > 16 ? Alignment : 16), 0u) << Alignment << " " << Count;
            EXPECT_EQ(FMemory::GetAllocSize(Block), Count);
            FMemory::Memset(Block, 0xab, Count);
            FMemory::Free(Block);
        }
    }
    FMemory::Free(nullptr);
}

TEST(Memory, ReallocKeepsTheContents)
{
    uint8* Block = static_cast<uint8*>(FMemory::Realloc(nullptr, 8));
    for (uint8 Index = 0; Index < 8; ++Index)
    {
        Block[Index] = Index;
    }
    // Growing may move the block, so the result replaces the old pointer.
    Block = static_cast<uint8*>(FMemory::Realloc(Block, 4096, 64));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(Block) % 64, 0u);
    for (uint8 Index = 0; Index < 8; ++Index)
    {
        EXPECT_EQ(Block[Index], Index);
    }
    Block = static_cast<uint8*>(FMemory::Realloc(Block, 2));
    EXPECT_EQ(Block[1], 1);
    // A size of 0 frees the block and returns null, so no Free follows.
    EXPECT_EQ(FMemory::Realloc(Block, 0), nullptr);
}
} // namespace
