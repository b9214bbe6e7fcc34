// Global allocation that can be made to fail, for tests of the core's behaviour when memory runs out.
// This program replaces the global operators new and delete, so it is built apart from the other tests.
#pragma once

#include <cstdint>
#include <utility>

// From now on, the allocation after the next Successes ones fails (and every later one until
// StopFailingAllocations); a negative count fails none.
void FailAllocationsAfter(int64_t Successes);
void StopFailingAllocations();
// Allocations made through the global operators since the program started.
int64_t AllocationCount();

// Allocations that Action makes, counted while memory is plentiful.
template <typename FAction> int64_t AllocationsOf(FAction&& Action)
{
    const int64_t Before = AllocationCount();
    std::forward<FAction>(Action)();
    return AllocationCount() - Before;
}
