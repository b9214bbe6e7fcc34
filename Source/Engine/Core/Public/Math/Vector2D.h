/*
 * Gives two-component vectors the same style of arithmetic, tolerance tests and normalising as
 * FVector, plus distance and a scalar cross product. The named static functions forward to the
 * operators, so a change to an operator changes both. Nothing here checks for division by zero
 * except GetSafeNormal, which returns the zero vector for inputs that are too short.
 */
#pragma once

// FVector2D: two doubles (screen pixels, texture coordinates, or a plane's coordinates).

#include "Containers/String.h"
#include "CoreTypes.h"
#include "Math/MathUtility.h"
#include "Templates/TypeHash.h"

struct FVector2D
{
    double X = 0.0;
    double Y = 0.0;

    static const FVector2D ZeroVector;

    constexpr FVector2D() = default;
    constexpr explicit FVector2D(double InF) : X(InF), Y(InF) {}
    constexpr FVector2D(double InX, double InY) : X(InX), Y(InY) {}
    constexpr explicit FVector2D(EForceInit) {}

    constexpr FVector2D operator+(const FVector2D& V) const { return {X + V.X, Y + V.Y}; }
    constexpr FVector2D operator-(const FVector2D& V) const { return {X - V.X, Y - V.Y}; }
    constexpr FVector2D operator*(const FVector2D& V) const { return {X * V.X, Y * V.Y}; }
    constexpr FVector2D operator*(double Scale) const { return {X * Scale, Y * Scale}; }
    // Divides each component directly, where FVector multiplies by a reciprocal, so the two types
    // may round differently.
    constexpr FVector2D operator/(double Scale) const { return {X / Scale, Y / Scale}; }
    constexpr FVector2D operator-() const { return {-X, -Y}; }
    constexpr double operator|(const FVector2D& V) const { return X * V.X + Y * V.Y; }
    // The z of the 3D cross product.
    constexpr double operator^(const FVector2D& V) const { return X * V.Y - Y * V.X; }
    FVector2D& operator+=(const FVector2D& V) { return *this = *this + V; }
    FVector2D& operator-=(const FVector2D& V) { return *this = *this - V; }
    FVector2D& operator*=(double Scale) { return *this = *this * Scale; }
    constexpr bool operator==(const FVector2D& V) const { return X == V.X && Y == V.Y; }
    bool Equals(const FVector2D& V, double Tolerance = UE_KINDA_SMALL_NUMBER) const
    {
        return std::fabs(X - V.X) <= Tolerance && std::fabs(Y - V.Y) <= Tolerance;
    }

    static constexpr double DotProduct(const FVector2D& A, const FVector2D& B) { return A | B; }
    // The sign tells the side: (1, 0) with (0, 1) gives 1, the reverse order gives -1, and
    // parallel vectors give 0.
    static constexpr double CrossProduct(const FVector2D& A, const FVector2D& B) { return A ^ B; }
    static double Distance(const FVector2D& A, const FVector2D& B) { return (B - A).Size(); }

    double Size() const { return std::sqrt(SizeSquared()); }
    constexpr double SizeSquared() const { return X * X + Y * Y; }
    // The rules of FVector::GetSafeNormal.
    FVector2D GetSafeNormal(double Tolerance = UE_SMALL_NUMBER) const
    {
        const double SquareSum = X * X + Y * Y;
        if (SquareSum == 1.0)
        {
            return *this;
        }
        // The squared length is what is compared, so the default cuts off at a length of about
        // 1e-4. (3, 4) passes with 25 and becomes (0.6, 0.8).
        if (SquareSum < Tolerance)
        {
            return ZeroVector;
        }
        const double Scale = 1.0 / std::sqrt(SquareSum);
        return {X * Scale, Y * Scale};
    }
    bool IsNearlyZero(double Tolerance = UE_KINDA_SMALL_NUMBER) const
    {
        // Checks each axis rather than the length, unlike the cut-off in GetSafeNormal.
        return std::fabs(X) <= Tolerance && std::fabs(Y) <= Tolerance;
    }
    constexpr bool IsZero() const { return X == 0.0 && Y == 0.0; }

    // "X=%3.3f Y=%3.3f".
    FString ToString() const { return FString::Printf(TEXT("X=%3.3f Y=%3.3f"), X, Y); }
};

// Lets the scale stand on the left, which a member operator cannot offer.
constexpr FVector2D operator*(double Scale, const FVector2D& V)
{
    return V * Scale;
}

inline uint32 GetTypeHash(const FVector2D& V)
{
    return HashCombine(GetTypeHash(V.X), GetTypeHash(V.Y));
}
