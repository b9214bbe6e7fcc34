#pragma once

// FMath: the scalar helpers of the engine's maths. Angles are radians unless a name says degrees.

#include "CoreTypes.h"

#include <bit>
#include <cmath>
#include <type_traits>

#define UE_PI (3.1415926535897932)
#define UE_HALF_PI (1.57079632679489661923)
// Single-precision tolerances, as the engine's checks use them: 1e-8f is 9.99999993922529e-09 as a
// double, 1e-4f is 9.999999747378752e-05.
#define UE_SMALL_NUMBER (1.e-8f)
#define UE_KINDA_SMALL_NUMBER (1.e-4f)
#define UE_DOUBLE_SMALL_NUMBER (1.e-8)

struct FMath
{
    template <typename T> static constexpr T Min(T A, T B) { return A <= B ? A : B; }
    template <typename T> static constexpr T Max(T A, T B) { return A >= B ? A : B; }
    template <typename T> static constexpr T Max3(T A, T B, T C) { return Max(Max(A, B), C); }
    // X < Lo ? Lo : (X < Hi ? X : Hi): a NaN X gives Hi.
    template <typename T> static constexpr T Clamp(T X, T Lo, T Hi) { return X < Lo ? Lo : (X < Hi ? X : Hi); }
    template <typename T> static constexpr T Abs(T A) { return A < T(0) ? -A : A; }
    template <typename T, typename U> static constexpr T Lerp(const T& A, const T& B, const U& Alpha)
    {
        return static_cast<T>(A + Alpha * (B - A));
    }

    static double Sqrt(double X) { return std::sqrt(X); }
    static float Sqrt(float X) { return std::sqrt(X); }
    static double Acos(double X) { return std::acos(X); }

    // The integral part (modf), plus or minus 1 when the fraction is at least one half away from zero.
    static double RoundHalfFromZero(double X)
    {
        double Integral = 0.0;
        const double Fraction = std::modf(X, &Integral);
        if (X >= 0.0)
        {
            return Fraction >= 0.5 ? Integral + 1.0 : Integral;
        }
        return Fraction <= -0.5 ? Integral - 1.0 : Integral;
    }

    // Finite: the exponent bits are not all ones (so not an infinity and not a NaN).
    static constexpr bool IsFinite(double X)
    {
        return (std::bit_cast<uint64>(X) & 0x7ff0000000000000ull) != 0x7ff0000000000000ull;
    }
    static constexpr bool IsFinite(float X) { return (std::bit_cast<uint32>(X) & 0x7f800000u) != 0x7f800000u; }
    static constexpr bool IsNaN(double X)
    {
        return (std::bit_cast<uint64>(X) & 0x7fffffffffffffffull) > 0x7ff0000000000000ull;
    }
    static constexpr bool IsNaN(float X) { return (std::bit_cast<uint32>(X) & 0x7fffffffu) > 0x7f800000u; }

    static bool IsNearlyZero(double A, double Tolerance = UE_DOUBLE_SMALL_NUMBER) { return std::fabs(A) <= Tolerance; }

    static constexpr double DegreesToRadians(double Degrees) { return Degrees * (UE_PI / 180.0); }
    // Into (-180, 180].
    static double UnwindDegrees(double A)
    {
        A = std::fmod(A, 360.0);
        if (A > 180.0)
        {
            A -= 360.0;
        }
        else if (A <= -180.0)
        {
            A += 360.0;
        }
        return A;
    }
};
