// The program's global allocation and release operators, supplied by the game: every new and delete
// of the program (the simulation core's containers, the game's plain objects, the standard library's
// and the platform libraries' C++ allocations) goes to the engine's allocator.
//
// A block that cannot be had throws std::bad_alloc, and the nothrow forms give null, as the standard
// operators do: the simulation core relies on it to report a failed creation instead of stopping.
// No new-handler is consulted.

#include "HAL/Memory.h"

#include <cstdint>
#include <new>

namespace
{
void* AllocateOrNull(std::size_t Size, std::size_t Alignment) noexcept
{
    return Alignment <= UINT32_MAX ? FMemory::TryMalloc(Size, static_cast<uint32>(Alignment)) : nullptr;
}

void* AllocateOrThrow(std::size_t Size, std::size_t Alignment)
{
    if (void* Block = AllocateOrNull(Size, Alignment))
    {
        return Block;
    }
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t Size)
{
    return AllocateOrThrow(Size, 0);
}
void* operator new[](std::size_t Size)
{
    return AllocateOrThrow(Size, 0);
}
void* operator new(std::size_t Size, const std::nothrow_t&) noexcept
{
    return AllocateOrNull(Size, 0);
}
void* operator new[](std::size_t Size, const std::nothrow_t&) noexcept
{
    return AllocateOrNull(Size, 0);
}
void* operator new(std::size_t Size, std::align_val_t Alignment)
{
    return AllocateOrThrow(Size, static_cast<std::size_t>(Alignment));
}
void* operator new[](std::size_t Size, std::align_val_t Alignment)
{
    return AllocateOrThrow(Size, static_cast<std::size_t>(Alignment));
}
void* operator new(std::size_t Size, std::align_val_t Alignment, const std::nothrow_t&) noexcept
{
    return AllocateOrNull(Size, static_cast<std::size_t>(Alignment));
}
void* operator new[](std::size_t Size, std::align_val_t Alignment, const std::nothrow_t&) noexcept
{
    return AllocateOrNull(Size, static_cast<std::size_t>(Alignment));
}

// Every release form frees the block whatever size or alignment it names: the block's header knows.
void operator delete(void* Block) noexcept
{
    FMemory::Free(Block);
}
void operator delete[](void* Block) noexcept
{
    FMemory::Free(Block);
}
void operator delete(void* Block, std::size_t) noexcept
{
    FMemory::Free(Block);
}
void operator delete[](void* Block, std::size_t) noexcept
{
    FMemory::Free(Block);
}
void operator delete(void* Block, const std::nothrow_t&) noexcept
{
    FMemory::Free(Block);
}
void operator delete[](void* Block, const std::nothrow_t&) noexcept
{
    FMemory::Free(Block);
}
void operator delete(void* Block, std::align_val_t) noexcept
{
    FMemory::Free(Block);
}
void operator delete[](void* Block, std::align_val_t) noexcept
{
    FMemory::Free(Block);
}
void operator delete(void* Block, std::size_t, std::align_val_t) noexcept
{
    FMemory::Free(Block);
}
void operator delete[](void* Block, std::size_t, std::align_val_t) noexcept
{
    FMemory::Free(Block);
}
void operator delete(void* Block, std::align_val_t, const std::nothrow_t&) noexcept
{
    FMemory::Free(Block);
}
void operator delete[](void* Block, std::align_val_t, const std::nothrow_t&) noexcept
{
    FMemory::Free(Block);
}
