#pragma once

// GetTypeHash: the hash the sets and maps use. Floating-point keys hash their exact bits, with -0 taken
// as +0 so that keys that compare equal hash equally; NaN keys never compare equal and are never found.

#include "CoreTypes.h"

#include <bit>
#include <type_traits>

inline constexpr uint32 HashCombine(uint32 A, uint32 B)
{
    // Boost's combiner: cheap, and spreads the bits of B over A.
    return A ^ (B + 0x9e3779b9u + (A << 6) + (A >> 2));
}

inline constexpr uint32 GetTypeHash(uint64 Value)
{
    Value ^= Value >> 33;
    Value *= 0xff51afd7ed558ccdull;
    Value ^= Value >> 33;
    return static_cast<uint32>(Value);
}

template <typename T>
requires(std::is_integral_v<T> || std::is_enum_v<T>) inline constexpr uint32 GetTypeHash(T Value)
{
    if constexpr (std::is_enum_v<T>)
    {
        return GetTypeHash(static_cast<uint64>(static_cast<std::underlying_type_t<T>>(Value)));
    }
    else
    {
        return GetTypeHash(static_cast<uint64>(Value));
    }
}

inline uint32 GetTypeHash(double Value)
{
    return GetTypeHash(std::bit_cast<uint64>(Value == 0.0 ? 0.0 : Value));
}

inline uint32 GetTypeHash(float Value)
{
    return GetTypeHash(static_cast<uint64>(std::bit_cast<uint32>(Value == 0.0f ? 0.0f : Value)));
}

template <typename T> inline uint32 GetTypeHash(T* Pointer)
{
    return GetTypeHash(static_cast<uint64>(reinterpret_cast<std::uintptr_t>(Pointer)));
}
