/*
 * Supplies the component-wise arithmetic, products, lengths and normalising of 3D vectors, with a
 * float form for vertex data and integer points for hashed keys. Binary operators return new
 * values and the compound forms assign that result back. The == operators compare exactly, while
 * Equals and IsNearlyZero apply a tolerance to each component. Conversions between FVector and
 * FVector3f are explicit in both directions, so precision is not dropped unnoticed.
 */
#pragma once

// FVector: three doubles. In the engine frame these are centimetres, left-handed, z up; the same type
// also carries metres of the simulation frame where a function says so.
// Operators: ^ is the cross product, | the dot product, * by a vector multiplies component by component.

#include "Containers/String.h"
#include "CoreTypes.h"
#include "Math/MathUtility.h"
#include "Misc/AssertionMacros.h"
#include "Templates/TypeHash.h"

struct FRotator;
struct FVector3f;

struct FVector
{
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;

    // These are declared const rather than constexpr because FVector is still an incomplete type
    // inside its own body.
    static const FVector ZeroVector;
    static const FVector OneVector;
    static const FVector XAxisVector;
    static const FVector YAxisVector;
    static const FVector ZAxisVector;

    constexpr FVector() = default;
    // Explicit, so that a plain number does not turn into a vector with three equal components by
    // accident.
    constexpr explicit FVector(double InF) : X(InF), Y(InF), Z(InF) {}
    constexpr FVector(double InX, double InY, double InZ) : X(InX), Y(InY), Z(InZ) {}
    // The argument only selects this overload; the zeros come from the member initialisers.
    constexpr explicit FVector(EForceInit) {}
    explicit FVector(const FVector3f& V);

    constexpr FVector operator+(const FVector& V) const { return {X + V.X, Y + V.Y, Z + V.Z}; }
    constexpr FVector operator-(const FVector& V) const { return {X - V.X, Y - V.Y, Z - V.Z}; }
    constexpr FVector operator*(const FVector& V) const { return {X * V.X, Y * V.Y, Z * V.Z}; }
    constexpr FVector operator/(const FVector& V) const { return {X / V.X, Y / V.Y, Z / V.Z}; }
    constexpr FVector operator+(double Bias) const { return {X + Bias, Y + Bias, Z + Bias}; }
    constexpr FVector operator-(double Bias) const { return {X - Bias, Y - Bias, Z - Bias}; }
    constexpr FVector operator*(double Scale) const { return {X * Scale, Y * Scale, Z * Scale}; }
    // One reciprocal is shared by the three components, so the last bit can differ from dividing
    // each one. A zero Scale is not checked and yields infinities or NaNs.
    FVector operator/(double Scale) const
    {
        const double Inverse = 1.0 / Scale;
        return {X * Inverse, Y * Inverse, Z * Inverse};
    }
    constexpr FVector operator-() const { return {-X, -Y, -Z}; }
    // X axis ^ Y axis gives (0, 0, 1), and swapping the operands flips the sign. In C++ both ^ and
    // | bind more loosely than + and ==, so A ^ B + C means A ^ (B + C); put parentheses around
    // products.
    constexpr FVector operator^(const FVector& V) const
    {
        return {Y * V.Z - Z * V.Y, Z * V.X - X * V.Z, X * V.Y - Y * V.X};
    }
    constexpr double operator|(const FVector& V) const { return X * V.X + Y * V.Y + Z * V.Z; }

    FVector& operator+=(const FVector& V) { return *this = *this + V; }
    FVector& operator-=(const FVector& V) { return *this = *this - V; }
    FVector& operator*=(const FVector& V) { return *this = *this * V; }
    FVector& operator*=(double Scale) { return *this = *this * Scale; }
    FVector& operator/=(double Scale) { return *this = *this / Scale; }

    constexpr bool operator==(const FVector& V) const { return X == V.X && Y == V.Y && Z == V.Z; }
    // Tests each axis on its own, so two vectors accepted here can be up to sqrt(3) times
    // Tolerance apart. A NaN component makes the result false.
    bool Equals(const FVector& V, double Tolerance = UE_KINDA_SMALL_NUMBER) const
    {
        return std::fabs(X - V.X) <= Tolerance && std::fabs(Y - V.Y) <= Tolerance && std::fabs(Z - V.Z) <= Tolerance;
    }

    // Selects the named member instead of stepping a pointer from X, and returns a reference so
    // that the component can be assigned.
    double& operator[](int32 Index)
    {
        check(Index >= 0 && Index < 3);
        return Index == 0 ? X : (Index == 1 ? Y : Z);
    }
    double operator[](int32 Index) const
    {
        check(Index >= 0 && Index < 3);
        return Index == 0 ? X : (Index == 1 ? Y : Z);
    }

    static constexpr double DotProduct(const FVector& A, const FVector& B) { return A | B; }
    static constexpr FVector CrossProduct(const FVector& A, const FVector& B) { return A ^ B; }

    double Size() const { return std::sqrt(SizeSquared()); }
    // Enough for comparing lengths, without the cost of a square root; the value compared against
    // must be squared as well.
    constexpr double SizeSquared() const { return X * X + Y * Y + Z * Z; }
    double Size2D() const { return std::sqrt(SizeSquared2D()); }
    constexpr double SizeSquared2D() const { return X * X + Y * Y; }
    double Length() const { return Size(); }

    // A squared length of exactly 1 is returned as it is; one below Tolerance gives the zero vector;
    // otherwise every component is multiplied by 1 / sqrt(squared length).
    FVector GetSafeNormal(double Tolerance = UE_SMALL_NUMBER) const
    {
        const double SquareSum = X * X + Y * Y + Z * Z;
        if (SquareSum == 1.0)
        {
            return *this;
        }
        // Tolerance is held against the squared length, so the default of 1e-8 rejects vectors
        // shorter than about 1e-4. For (3, 4, 0) the sum is 25, the scale 0.2 and the result (0.6,
        // 0.8, 0).
        if (SquareSum < Tolerance)
        {
            return ZeroVector;
        }
        const double Scale = 1.0 / std::sqrt(SquareSum);
        return {X * Scale, Y * Scale, Z * Scale};
    }
    // The same rules on (X, Y), with Z = 0.
    FVector GetSafeNormal2D(double Tolerance = UE_SMALL_NUMBER) const
    {
        // Z is left out before measuring, so (3, 4, 100) gives (0.6, 0.8, 0) and a vertical vector
        // gives zero.
        const double SquareSum = X * X + Y * Y;
        if (SquareSum == 1.0)
        {
            return {X, Y, 0.0};
        }
        if (SquareSum < Tolerance)
        {
            return ZeroVector;
        }
        const double Scale = 1.0 / std::sqrt(SquareSum);
        return {X * Scale, Y * Scale, 0.0};
    }
    // Normalises in place when the squared length exceeds Tolerance; false (unchanged) otherwise.
    bool Normalize(double Tolerance = UE_SMALL_NUMBER)
    {
        const double SquareSum = X * X + Y * Y + Z * Z;
        // The test is strict: a squared length equal to Tolerance fails here, although
        // GetSafeNormal would scale it. A NaN sum also fails, leaving the vector as it was.
        if (SquareSum > Tolerance)
        {
            *this = *this * (1.0 / std::sqrt(SquareSum));
            return true;
        }
        return false;
    }
    // The margin applies to the squared length, which admits lengths from roughly 0.995 to 1.005.
    bool IsNormalized() const { return std::fabs(1.0 - SizeSquared()) < 0.01; }
    bool IsNearlyZero(double Tolerance = UE_KINDA_SMALL_NUMBER) const
    {
        return std::fabs(X) <= Tolerance && std::fabs(Y) <= Tolerance && std::fabs(Z) <= Tolerance;
    }
    constexpr bool IsZero() const { return X == 0.0 && Y == 0.0 && Z == 0.0; }
    // Infinities count too, because IsFinite rejects both.
    bool ContainsNaN() const { return !FMath::IsFinite(X) || !FMath::IsFinite(Y) || !FMath::IsFinite(Z); }

    FVector GetAbs() const { return {std::fabs(X), std::fabs(Y), std::fabs(Z)}; }
    // Takes each axis separately, so the result may equal neither input: (1, 5, 2) and (3, 4, 2)
    // give (1, 4, 2). FBox relies on this to move its lower corner.
    FVector ComponentMin(const FVector& V) const
    {
        return {FMath::Min(X, V.X), FMath::Min(Y, V.Y), FMath::Min(Z, V.Z)};
    }
    FVector ComponentMax(const FVector& V) const
    {
        return {FMath::Max(X, V.X), FMath::Max(Y, V.Y), FMath::Max(Z, V.Z)};
    }

    // The rotator that turns +X onto this direction (no roll).
    FRotator Rotation() const;
    FRotator ToOrientationRotator() const;

    // "X=%3.3f Y=%3.3f Z=%3.3f".
    FString ToString() const;
};

constexpr FVector operator*(double Scale, const FVector& V)
{
    return V * Scale;
}

inline uint32 GetTypeHash(const FVector& V)
{
    return HashCombine(HashCombine(GetTypeHash(V.X), GetTypeHash(V.Y)), GetTypeHash(V.Z));
}

// Three floats, for vertex data handed to the renderer.
struct FVector3f
{
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;

    constexpr FVector3f() = default;
    constexpr FVector3f(float InX, float InY, float InZ) : X(InX), Y(InY), Z(InZ) {}
    // A float keeps about seven significant digits. Near 1,000,000 neighbouring floats are 0.0625
    // apart, so finer detail is lost in large coordinates.
    constexpr explicit FVector3f(const FVector& V)
        : X(static_cast<float>(V.X)), Y(static_cast<float>(V.Y)), Z(static_cast<float>(V.Z))
    {
    }
    constexpr bool operator==(const FVector3f& V) const { return X == V.X && Y == V.Y && Z == V.Z; }
};

// Placed after FVector3f because it reads that type's members, and only a forward declaration
// exists where FVector is defined. Widening to double is exact.
inline FVector::FVector(const FVector3f& V) : X(V.X), Y(V.Y), Z(V.Z) {}

// Integer lattice points, for maps keyed by grid cells.
struct FIntPoint
{
    int32 X = 0;
    int32 Y = 0;

    constexpr FIntPoint() = default;
    constexpr FIntPoint(int32 InX, int32 InY) : X(InX), Y(InY) {}
    constexpr bool operator==(const FIntPoint& Other) const { return X == Other.X && Y == Other.Y; }
    // Sums and differences must stay within int32, since signed overflow is undefined behaviour.
    constexpr FIntPoint operator+(const FIntPoint& Other) const { return {X + Other.X, Y + Other.Y}; }
    constexpr FIntPoint operator-(const FIntPoint& Other) const { return {X - Other.X, Y - Other.Y}; }
};

inline uint32 GetTypeHash(const FIntPoint& P)
{
    return HashCombine(GetTypeHash(P.X), GetTypeHash(P.Y));
}

struct FIntVector
{
    int32 X = 0;
    int32 Y = 0;
    int32 Z = 0;

    constexpr FIntVector() = default;
    constexpr FIntVector(int32 InX, int32 InY, int32 InZ) : X(InX), Y(InY), Z(InZ) {}
    // The defaulted comparison picks up any member added later, but GetTypeHash below names its
    // components and must be extended by hand.
    constexpr bool operator==(const FIntVector& Other) const = default;
};

inline uint32 GetTypeHash(const FIntVector& P)
{
    return HashCombine(HashCombine(GetTypeHash(P.X), GetTypeHash(P.Y)), GetTypeHash(P.Z));
}
