#pragma once

// The engine's allocator. Blocks are aligned to at least 16 bytes (or Alignment, a power of two).
// Malloc of 0 bytes returns a valid block; Free of null does nothing; a failed allocation aborts.
// TryMalloc is Malloc that gives null instead of aborting, for callers that report the failure
// themselves (the program's global operator new throws std::bad_alloc with it).

#include "CoreTypes.h"

#include <cstring>

struct FMemory
{
    static void* Malloc(SIZE_T Count, uint32 Alignment = 0);
    // Null when the block cannot be had: no memory, a size beyond what the block's header leaves room
    // for, or an Alignment that is not a power of two.
    static void* TryMalloc(SIZE_T Count, uint32 Alignment = 0);
    // Keeps the first min(old, new) bytes; Realloc(null, n) is Malloc(n), Realloc(p, 0) frees p and
    // returns null.
    static void* Realloc(void* Original, SIZE_T Count, uint32 Alignment = 0);
    static void Free(void* Original);
    // The usable size of a block from Malloc.
    static SIZE_T GetAllocSize(void* Original);

    static void* Memcpy(void* Dest, const void* Src, SIZE_T Count) { return std::memcpy(Dest, Src, Count); }
    static void* Memset(void* Dest, uint8 Value, SIZE_T Count) { return std::memset(Dest, Value, Count); }
};
