/*
 * Hands out aligned memory blocks on top of std::malloc. TryMalloc asks for more than needed,
 * rounds the address up and writes a header just in front of the block, which Realloc, Free and
 * GetAllocSize read back. Those three therefore accept only blocks made here, and such blocks must
 * not go to std::free directly.
 */
#include "HAL/Memory.h"

#include "Misc/AssertionMacros.h"

#include <cstdint>
#include <cstdlib>

namespace
{
// Each block is preceded by this header, which says where the underlying allocation starts and how
// many bytes the caller asked for. Its 16 bytes keep the default 16-byte alignment of the block.
struct FBlockHeader
{
    void* Underlying;
    SIZE_T Size;
};
static_assert(sizeof(FBlockHeader) == 16, "the header must keep blocks 16-byte aligned");

constexpr SIZE_T DefaultAlignment = 16;

FBlockHeader* HeaderOf(void* Block)
{
    return static_cast<FBlockHeader*>(Block) - 1;
}
} // namespace

void* FMemory::Malloc(SIZE_T Count, uint32 Alignment)
{
    void* Block = TryMalloc(Count, Alignment);
    check(Block != nullptr);
    return Block;
}

void* FMemory::TryMalloc(SIZE_T Count, uint32 Alignment)
{
    const SIZE_T Align = Alignment > DefaultAlignment ? Alignment : DefaultAlignment;
    // A power of two has a single bit set: 32 & 31 is 0, but 24 & 23 is 16. The mask below depends
    // on it. The second test keeps the size sum from wrapping round.
    if ((Align & (Align - 1)) != 0 || Count > SIZE_MAX - Align - sizeof(FBlockHeader))
    {
        return nullptr;
    }
    void* Underlying = std::malloc(Count + Align + sizeof(FBlockHeader));
    if (!Underlying)
    {
        return nullptr;
    }
    const std::uintptr_t Start = reinterpret_cast<std::uintptr_t>(Underlying) + sizeof(FBlockHeader);
    // Rounds up to the next multiple of Align: 0x1010 with 64 becomes 0x1040. Start already lies
    // one header past the allocation, so the header fits in front.
    const std::uintptr_t Aligned = (Start + (Align - 1)) & ~static_cast<std::uintptr_t>(Align - 1);
    void* Block = reinterpret_cast<void*>(Aligned);
    *HeaderOf(Block) = FBlockHeader{Underlying, Count};
    return Block;
}

void* FMemory::Realloc(void* Original, SIZE_T Count, uint32 Alignment)
{
    if (!Original)
    {
        return Malloc(Count, Alignment);
    }
    // Zero size means free here, while Malloc(0) returns a real block.
    if (Count == 0)
    {
        Free(Original);
        return nullptr;
    }
    void* Block = Malloc(Count, Alignment);
    // The block is always moved, and only the smaller of both sizes is copied. The old alignment
    // is not remembered, so callers must pass it again.
    const SIZE_T OldSize = HeaderOf(Original)->Size;
    std::memcpy(Block, Original, OldSize < Count ? OldSize : Count);
    Free(Original);
    return Block;
}

void FMemory::Free(void* Original)
{
    if (Original)
    {
        std::free(HeaderOf(Original)->Underlying);
    }
}

SIZE_T FMemory::GetAllocSize(void* Original)
{
    return Original ? HeaderOf(Original)->Size : 0;
}
