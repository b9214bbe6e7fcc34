/*
 * Moves a control by input times rate times frame time and clamps the result, keeping no state
 * between calls.
 */
#include "SailControlSteps.h"

namespace
{
// 20 degrees a second in radians.
constexpr double RudderRateRadPerSecond = 0.3490658503988659;
constexpr double SheetRatePerSecond = 0.25;

double ClampTo(double Value, double Low, double High)
{
    return Value < Low ? Low : (Value > High ? High : Value);
}
} // namespace

double StepRudderByKeys(double RudderRad, double Value, double Dt)
{
    // Full input for half a second turns the rudder 10 degrees; from centre the limit takes 1.75
    // s.
    return ClampTo(RudderRad + ClampTo(Value, -1.0, 1.0) * RudderRateRadPerSecond * Dt, -MaxRudderRad, MaxRudderRad);
}

double StepSheetByKeys(double Sheet, double Value, double Dt)
{
    return ClampTo(Sheet + ClampTo(Value, -1.0, 1.0) * SheetRatePerSecond * Dt, 0.0, 1.0);
}

double AddWindSpeed(double Speed, double Step)
{
    return ClampTo(Speed + Step, 0.0, 40.0);
}
