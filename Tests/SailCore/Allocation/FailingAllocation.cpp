/*
 * Funnels the replaced forms of new through one function that numbers the requests and refuses
 * those from a chosen number on. The throwing forms turn its null into std::bad_alloc, the nothrow
 * forms return it. Memory comes from malloc, so the delete forms free it.
 */
#include "FailingAllocation.h"

#include <cstdlib>
#include <new>

namespace
{
int64_t Allocations = 0;
int64_t FailFrom = -1; // allocation number from which allocations fail; negative for none

void* TryAllocate(std::size_t Size)
{
    const int64_t Number = Allocations++;
    if (FailFrom >= 0 && Number >= FailFrom)
    {
        return nullptr;
    }
    // malloc(0) may return null, which the callers would take for a failure.
    return std::malloc(Size == 0 ? 1 : Size);
}
} // namespace

void FailAllocationsAfter(int64_t Successes)
{
    // Allocations is the next number to be given: after 7 requests, Successes = 2 sets FailFrom to
    // 9, so 7 and 8 succeed and 9 fails.
    FailFrom = Successes < 0 ? -1 : Allocations + Successes;
}

void StopFailingAllocations()
{
    FailFrom = -1;
}

int64_t AllocationCount()
{
    return Allocations;
}

void* operator new(std::size_t Size)
{
    if (void* Memory = TryAllocate(Size))
    {
        return Memory;
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t Size)
{
    return operator new(Size);
}

void* operator new(std::size_t Size, const std::nothrow_t&) noexcept
{
    return TryAllocate(Size);
}

void* operator new[](std::size_t Size, const std::nothrow_t&) noexcept
{
    return TryAllocate(Size);
}

void operator delete(void* Memory) noexcept
{
    std::free(Memory);
}

void operator delete[](void* Memory) noexcept
{
    std::free(Memory);
}

void operator delete(void* Memory, std::size_t) noexcept
{
    std::free(Memory);
}

void operator delete[](void* Memory, std::size_t) noexcept
{
    std::free(Memory);
}

void operator delete(void* Memory, const std::nothrow_t&) noexcept
{
    std::free(Memory);
}

void operator delete[](void* Memory, const std::nothrow_t&) noexcept
{
    std::free(Memory);
}
