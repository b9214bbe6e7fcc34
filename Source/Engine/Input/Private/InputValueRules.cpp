/*
 * Computes how raw input values are shaped, combined and turned into trigger events. Dead zone and
 * negation each build a new value of the same type from the one given; Accumulate then folds the
 * value of each mapping into a running one, and NextTriggerEvents compares this frame's outcome
 * with the last. No state is held here: the only memory is the flag the caller passes to
 * NextTriggerEvents.
 */
#include "InputValueRules.h"

#include <algorithm>
#include <cmath>

namespace
{
// Size 'Magnitude' through the dead zone, as a factor of 0..1 of full deflection.
double DeadZoneScale(double Magnitude, double Lower, double Upper)
{
    // Written as a negated >= so that a NaN magnitude also ends here. The zero test matters when
    // Lower is 0.
    if (!(Magnitude >= Lower) || Magnitude <= 0.0)
    {
        return 0.0;
    }
    if (!std::isfinite(Upper) || !(Upper > Lower))
    {
        return Magnitude;
    }
    // With Lower 0.2 and Upper 1.0, a magnitude of 0.6 gives 0.4 / 0.8 = 0.5, so output rises from
    // 0 at the threshold instead of jumping.
    return std::clamp((Magnitude - Lower) / (Upper - Lower), 0.0, 1.0);
}

double AxialDeadZone(double Component, double Lower, double Upper)
{
    // The scale is computed without a sign, which copysign then restores.
    return std::copysign(DeadZoneScale(std::fabs(Component), Lower, Upper), Component);
}
} // namespace

namespace InputValueRules
{
FInputActionValue ApplyDeadZone(const FInputActionValue& Value, float LowerThreshold, float UpperThreshold,
                                EDeadZoneType Type)
{
    const double Lower = std::isfinite(LowerThreshold) ? std::max(0.0, static_cast<double>(LowerThreshold)) : 0.0;
    const double Upper = UpperThreshold;
    const FVector& Raw = Value.GetRawValue();
    if (Type == EDeadZoneType::Axial)
    {
        return FInputActionValue(Value.GetValueType(),
                                 FVector(AxialDeadZone(Raw.X, Lower, Upper), AxialDeadZone(Raw.Y, Lower, Upper),
                                         AxialDeadZone(Raw.Z, Lower, Upper)));
    }
    const double Magnitude = Value.GetMagnitude();
    const double Scale = DeadZoneScale(Magnitude, Lower, Upper);
    // A zero magnitude always gives scale 0, so this return also protects the division below.
    if (Scale == 0.0)
    {
        return FInputActionValue(Value.GetValueType(), FVector::ZeroVector);
    }
    // Scales all components alike, which keeps the direction: (0.3, 0.4) with thresholds 0.2 and
    // 1.0 has magnitude 0.5, scale 0.375, and becomes (0.225, 0.3).
    return FInputActionValue(Value.GetValueType(), Raw * (Scale / Magnitude));
}

FInputActionValue ApplyNegate(const FInputActionValue& Value, bool bX, bool bY, bool bZ)
{
    const FVector& Raw = Value.GetRawValue();
    // The constructor converts to the type again, so a negated Boolean of 1 comes back as 1, not
    // -1.
    return FInputActionValue(Value.GetValueType(),
                             FVector(bX ? -Raw.X : Raw.X, bY ? -Raw.Y : Raw.Y, bZ ? -Raw.Z : Raw.Z));
}

FInputActionValue Accumulate(EInputActionAccumulationBehavior Behavior, const FInputActionValue& Accumulated,
                             const FInputActionValue& Next)
{
    if (Behavior == EInputActionAccumulationBehavior::Cumulative)
    {
        // The sum is not clamped: two mappings at 1 give 2.
        return FInputActionValue(Accumulated.GetValueType(), Accumulated.GetRawValue() + Next.GetRawValue());
    }
    // The strict comparison keeps the earlier value on a tie.
    return Next.GetMagnitudeSq() > Accumulated.GetMagnitudeSq() ? Next : Accumulated;
}
} // namespace InputValueRules

uint8 InputValueRules::NextTriggerEvents(bool& bWasActuated, bool bActuated)
{
    uint8 Events = 0;
    if (bActuated)
    {
        if (!bWasActuated)
        {
            Events |= static_cast<uint8>(ETriggerEvent::Started);
        }
        Events |= static_cast<uint8>(ETriggerEvent::Triggered);
    }
    else if (bWasActuated)
    {
        Events |= static_cast<uint8>(ETriggerEvent::Completed);
    }
    // Stored last, because the branches above need the previous frame's state. Frames off, on, on,
    // off give none, Started with Triggered, Triggered, Completed.
    bWasActuated = bActuated;
    return Events;
}
