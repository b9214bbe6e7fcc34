/*
 * Hands out delegate handles numbered from 1 by an atomic counter.
 */
#include "Delegates/Delegate.h"

#include <atomic>

FDelegateHandle FDelegateHandle::Generate()
{
    static std::atomic<uint64> NextId{1};
    FDelegateHandle Handle;
    Handle.Id = NextId.fetch_add(1);
    return Handle;
}
