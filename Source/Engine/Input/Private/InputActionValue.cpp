/*
 * Computes the size of an input value and converts it in place to another type. Components the new
 * type lacks become zero, so (0.5, 0.2, 0) turns into (0.5, 0, 0) as Axis1D.
 */
#include "InputActionValue.h"

#include <cmath>

double FInputActionValue::GetMagnitude() const
{
    return std::sqrt(GetMagnitudeSq());
}

void FInputActionValue::ConvertToType(EInputActionValueType NewType)
{
    switch (NewType)
    {
    case EInputActionValueType::Boolean:
        Value = FVector(IsNonZero() ? 1.0 : 0.0, 0.0, 0.0);
        break;
    case EInputActionValueType::Axis1D:
        Value = FVector(Value.X, 0.0, 0.0);
        break;
    case EInputActionValueType::Axis2D:
        Value = FVector(Value.X, Value.Y, 0.0);
        break;
    }
    Type = NewType;
}
