#pragma once

// FInputActionValue: the value of an input action (or of one key) in one frame: a Boolean, one axis
// or two axes, held as up to three doubles. Get<bool>() is whether any component is non-zero,
// Get<float>() the first component in single precision, Get<FVector2D>() the first two.

#include "CoreMinimal.h"

enum class EInputActionValueType : uint8
{
    Boolean = 0,
    Axis1D = 1,
    Axis2D = 2,
};

class FInputActionValue
{
public:
    FInputActionValue() = default;
    explicit FInputActionValue(bool bValue) : Type(EInputActionValueType::Boolean), Value(bValue ? 1.0 : 0.0, 0.0, 0.0)
    {
    }
    explicit FInputActionValue(float Axis) : Type(EInputActionValueType::Axis1D), Value(Axis, 0.0, 0.0) {}
    explicit FInputActionValue(double Axis) : Type(EInputActionValueType::Axis1D), Value(Axis, 0.0, 0.0) {}
    explicit FInputActionValue(const FVector2D& Axes) : Type(EInputActionValueType::Axis2D), Value(Axes.X, Axes.Y, 0.0)
    {
    }
    // Components beyond the type's count are dropped; a Boolean keeps 1 for any non-zero value.
    FInputActionValue(EInputActionValueType InType, const FVector& InValue) : Type(InType), Value(InValue)
    {
        ConvertToType(InType);
    }

    EInputActionValueType GetValueType() const { return Type; }
    const FVector& GetRawValue() const { return Value; }

    template <typename T> T Get() const;

    double GetMagnitudeSq() const { return Value.X * Value.X + Value.Y * Value.Y + Value.Z * Value.Z; }
    double GetMagnitude() const;
    bool IsNonZero() const { return GetMagnitudeSq() > 0.0; }

    // Changes the type as an action of that type sees a key's value: to Boolean, non-zero is 1; to one
    // axis, the first component; to two axes, the first two (a one-axis value gives Y = 0).
    void ConvertToType(EInputActionValueType NewType);

private:
    EInputActionValueType Type = EInputActionValueType::Boolean;
    FVector Value = FVector::ZeroVector;
};

template <> inline bool FInputActionValue::Get<bool>() const
{
    return IsNonZero();
}
template <> inline float FInputActionValue::Get<float>() const
{
    return static_cast<float>(Value.X);
}
template <> inline FVector2D FInputActionValue::Get<FVector2D>() const
{
    return FVector2D(Value.X, Value.Y);
}
template <> inline FVector FInputActionValue::Get<FVector>() const
{
    return Value;
}
