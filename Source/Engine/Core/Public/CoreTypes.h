#pragma once

// Fixed-size integer names and the character type of the engine. Text is UTF-8 throughout: TCHAR is
// char and TEXT() leaves a literal as it is, so "°" and other non-ASCII text pass through unchanged.

#include <cstddef>
#include <cstdint>
#include <type_traits>

using int16 = std::int16_t;
using int32 = std::int32_t;
using int64 = std::int64_t;
using uint8 = std::uint8_t;
using uint32 = std::uint32_t;
using uint64 = std::uint64_t;
using SIZE_T = std::size_t;

using TCHAR = char;

#define TEXT(x) x

#define INDEX_NONE (-1)

// Tag for constructors that must initialise their members (FBox(ForceInit) is an empty, invalid box).
enum EForceInit
{
    ForceInit
};

// Case rule of string comparisons: IgnoreCase folds the ASCII letters A-Z and a-z only.
namespace ESearchCase
{
enum Type
{
    CaseSensitive,
    IgnoreCase
};
} // namespace ESearchCase

namespace ESearchDir
{
enum Type
{
    FromStart,
    FromEnd
};
} // namespace ESearchDir

// Bitwise operators for an enum class used as a set of flags.
#define ENUM_CLASS_FLAGS(Enum)                                                                                         \
    inline constexpr Enum operator|(Enum A, Enum B)                                                                    \
    {                                                                                                                  \
        return static_cast<Enum>(static_cast<std::underlying_type_t<Enum>>(A) |                                        \
                                 static_cast<std::underlying_type_t<Enum>>(B));                                        \
    }                                                                                                                  \
    inline constexpr Enum operator&(Enum A, Enum B)                                                                    \
    {                                                                                                                  \
        return static_cast<Enum>(static_cast<std::underlying_type_t<Enum>>(A) &                                        \
                                 static_cast<std::underlying_type_t<Enum>>(B));                                        \
    }                                                                                                                  \
    inline constexpr Enum operator~(Enum A)                                                                            \
    {                                                                                                                  \
        return static_cast<Enum>(~static_cast<std::underlying_type_t<Enum>>(A));                                       \
    }                                                                                                                  \
    inline constexpr Enum& operator|=(Enum& A, Enum B)                                                                 \
    {                                                                                                                  \
        return A = A | B;                                                                                              \
    }                                                                                                                  \
    inline constexpr Enum& operator&=(Enum& A, Enum B)                                                                 \
    {                                                                                                                  \
        return A = A & B;                                                                                              \
    }
