/*
 * Grows an axis-aligned bounding box by folding points or other boxes into a running minimum and
 * maximum. IsValid tells an empty box from a single point at the origin, so both += operators read
 * it before using the corners. The size, centre and containment methods work on Min and Max
 * without consulting it.
 */
#pragma once

// FBox: an axis-aligned box. A default box is empty (IsValid false) and grows to hold what is added.

#include "Containers/Array.h"
#include "CoreTypes.h"
#include "Math/Vector.h"

struct FBox
{
    FVector Min;
    FVector Max;
    uint8 IsValid = 0;

    constexpr FBox() = default;
    constexpr explicit FBox(EForceInit) {}
    constexpr FBox(const FVector& InMin, const FVector& InMax) : Min(InMin), Max(InMax), IsValid(1) {}
    FBox(const FVector* Points, int32 Count)
    {
        for (int32 Index = 0; Index < Count; ++Index)
        {
            *this += Points[Index];
        }
    }
    explicit FBox(const TArray<FVector>& Points) : FBox(Points.GetData(), Points.Num()) {}

    FBox& operator+=(const FVector& Point)
    {
        if (IsValid)
        {
            Min = Min.ComponentMin(Point);
            Max = Max.ComponentMax(Point);
        }
        else
        {
            // The first point becomes both corners; comparing it with the zero-initialised corners
            // would pull the origin into the box. Adding (5, 5, 5) then (7, 3, 5) gives Min (5, 3,
            // 5) and Max (7, 5, 5).
            Min = Max = Point;
            IsValid = 1;
        }
        return *this;
    }
    FBox& operator+=(const FBox& Other)
    {
        // An empty Other is skipped, since its zero corners are not content.
        if (Other.IsValid)
        {
            *this += Other.Min;
            *this += Other.Max;
        }
        return *this;
    }
    FBox operator+(const FVector& Point) const { return FBox(*this) += Point; }
    FBox operator+(const FBox& Other) const { return FBox(*this) += Other; }
    bool operator==(const FBox& Other) const
    {
        return Min == Other.Min && Max == Other.Max && IsValid == Other.IsValid;
    }

    FVector GetCenter() const { return (Min + Max) * 0.5; }
    FVector GetExtent() const { return (Max - Min) * 0.5; }
    FVector GetSize() const { return Max - Min; }

    // Strictly inside (a point on a face is outside).
    bool IsInside(const FVector& P) const
    {
        return P.X > Min.X && P.X < Max.X && P.Y > Min.Y && P.Y < Max.Y && P.Z > Min.Z && P.Z < Max.Z;
    }
    bool IsInsideOrOn(const FVector& P) const
    {
        return P.X >= Min.X && P.X <= Max.X && P.Y >= Min.Y && P.Y <= Max.Y && P.Z >= Min.Z && P.Z <= Max.Z;
    }
};
