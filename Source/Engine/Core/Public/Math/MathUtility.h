#pragma once

// FMath: the scalar helpers of the engine's maths. Angles are radians unless a name says degrees.

#include "CoreTypes.h"

#include <bit>
#include <cmath>
#include <type_traits>

#define UE_PI (3.1415926535897932)
#define UE_TWO_PI (6.28318530717958647692)
#define UE_HALF_PI (1.57079632679489661923)
#define UE_INV_PI (0.31830988618)
// Single-precision tolerances, as the engine's checks use them: 1e-8f is 9.99999993922529e-09 as a
// double, 1e-4f is 9.999999747378752e-05.
#define UE_SMALL_NUMBER (1.e-8f)
#define UE_KINDA_SMALL_NUMBER (1.e-4f)
#define UE_BIG_NUMBER (3.4e+38f)
#define UE_DOUBLE_SMALL_NUMBER (1.e-8)
#define UE_DOUBLE_KINDA_SMALL_NUMBER (1.e-4)

#define PI UE_PI
#define SMALL_NUMBER UE_SMALL_NUMBER
#define KINDA_SMALL_NUMBER UE_KINDA_SMALL_NUMBER
#define BIG_NUMBER UE_BIG_NUMBER

struct FMath
{
    template <typename T>
    static constexpr T Min(T A, T B)
    {
        return A <= B ? A : B;
    }
    template <typename T>
    static constexpr T Max(T A, T B)
    {
        return A >= B ? A : B;
    }
    template <typename T>
    static constexpr T Min3(T A, T B, T C)
    {
        return Min(Min(A, B), C);
    }
    template <typename T>
    static constexpr T Max3(T A, T B, T C)
    {
        return Max(Max(A, B), C);
    }
    // X < Lo ? Lo : (X < Hi ? X : Hi): a NaN X gives Hi.
    template <typename T>
    static constexpr T Clamp(T X, T Lo, T Hi)
    {
        return X < Lo ? Lo : (X < Hi ? X : Hi);
    }
    template <typename T>
    static constexpr T Abs(T A)
    {
        return A < T(0) ? -A : A;
    }
    template <typename T>
    static constexpr T Sign(T A)
    {
        return A > T(0) ? T(1) : (A < T(0) ? T(-1) : T(0));
    }
    template <typename T>
    static constexpr T Square(T A)
    {
        return A * A;
    }
    template <typename T>
    static constexpr T Cube(T A)
    {
        return A * A * A;
    }
    template <typename T, typename U>
    static constexpr T Lerp(const T& A, const T& B, const U& Alpha)
    {
        return static_cast<T>(A + Alpha * (B - A));
    }

    static double Sqrt(double X) { return std::sqrt(X); }
    static float Sqrt(float X) { return std::sqrt(X); }
    static double InvSqrt(double X) { return 1.0 / std::sqrt(X); }
    static double Sin(double X) { return std::sin(X); }
    static double Cos(double X) { return std::cos(X); }
    static double Tan(double X) { return std::tan(X); }
    static double Asin(double X) { return std::asin(X); }
    static double Acos(double X) { return std::acos(X); }
    static double Atan(double X) { return std::atan(X); }
    static double Atan2(double Y, double X) { return std::atan2(Y, X); }
    static double Exp(double X) { return std::exp(X); }
    static double Loge(double X) { return std::log(X); }
    static double Pow(double A, double B) { return std::pow(A, B); }
    // The C library remainder: the sign of X, magnitude below |Y|.
    static double Fmod(double X, double Y) { return std::fmod(X, Y); }
    static void SinCos(double* OutSin, double* OutCos, double Angle)
    {
        *OutSin = std::sin(Angle);
        *OutCos = std::cos(Angle);
    }

    static double FloorToDouble(double X) { return std::floor(X); }
    static double CeilToDouble(double X) { return std::ceil(X); }
    static double TruncToDouble(double X) { return std::trunc(X); }
    static double Frac(double X) { return X - std::floor(X); }
    // Integer results: the value must lie in the range of the type (as for a C cast).
    static int32 FloorToInt(double X) { return static_cast<int32>(std::floor(X)); }
    static int64 FloorToInt64(double X) { return static_cast<int64>(std::floor(X)); }
    static int32 CeilToInt(double X) { return static_cast<int32>(std::ceil(X)); }
    static int32 TruncToInt(double X) { return static_cast<int32>(X); }
    // Halves go up: floor(X + 0.5).
    static int32 RoundToInt(double X) { return FloorToInt(X + 0.5); }
    static double RoundToDouble(double X) { return std::floor(X + 0.5); }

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
    static double RoundHalfToZero(double X)
    {
        double Integral = 0.0;
        const double Fraction = std::modf(X, &Integral);
        if (X >= 0.0)
        {
            return Fraction > 0.5 ? Integral + 1.0 : Integral;
        }
        return Fraction < -0.5 ? Integral - 1.0 : Integral;
    }

    // Finite: the exponent bits are not all ones (so not an infinity and not a NaN).
    static constexpr bool IsFinite(double X)
    {
        return (std::bit_cast<uint64>(X) & 0x7ff0000000000000ull) != 0x7ff0000000000000ull;
    }
    static constexpr bool IsFinite(float X)
    {
        return (std::bit_cast<uint32>(X) & 0x7f800000u) != 0x7f800000u;
    }
    static constexpr bool IsNaN(double X)
    {
        return (std::bit_cast<uint64>(X) & 0x7fffffffffffffffull) > 0x7ff0000000000000ull;
    }
    static constexpr bool IsNaN(float X) { return (std::bit_cast<uint32>(X) & 0x7fffffffu) > 0x7f800000u; }

    static bool IsNearlyEqual(double A, double B, double Tolerance = UE_DOUBLE_SMALL_NUMBER)
    {
        return std::fabs(A - B) <= Tolerance;
    }
    static bool IsNearlyZero(double A, double Tolerance = UE_DOUBLE_SMALL_NUMBER) { return std::fabs(A) <= Tolerance; }

    static constexpr double DegreesToRadians(double Degrees) { return Degrees * (UE_PI / 180.0); }
    static constexpr double RadiansToDegrees(double Radians) { return Radians * (180.0 / UE_PI); }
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
    // Into (-pi, pi].
    static double UnwindRadians(double A)
    {
        A = std::fmod(A, UE_TWO_PI);
        if (A > UE_PI)
        {
            A -= UE_TWO_PI;
        }
        else if (A <= -UE_PI)
        {
            A += UE_TWO_PI;
        }
        return A;
    }
};
