/*
 * Turns raw console numbers and key steps into values the sea settings can hold. Sanitising and
 * stepping share the same clamp, wrap and rounding, so a typed value and a stepped one obey the
 * same limits.
 */
#include "SailConsoleValues.h"

#include <cmath>

namespace
{
double ClampTo(double Value, double Low, double High)
{
    // NaN fails this comparison and comes out as High, so callers test for finite input or go
    // through BaseOf first.
    const double Upper = Value < High ? Value : High;
    return Upper > Low ? Upper : Low;
}

double BaseOf(double ConsoleValue, double Current)
{
    return std::isfinite(ConsoleValue) ? ConsoleValue : Current;
}
} // namespace

double WrapCompassDegrees(double Degrees)
{
    double D = std::fmod(Degrees, 360.0);
    // An exact 0 also gains a turn here, and the next test takes it off again: 360 gives 0, then
    // 360, then 0.
    if (!(D > 0.0))
    {
        D += 360.0;
    }
    if (D >= 360.0)
    {
        D -= 360.0;
    }
    return D;
}

double RoundSeaFactorToHundredths(double SeaFactor)
{
    const double Hundredths = FMath::RoundHalfFromZero(SeaFactor * 100.0);
    return ClampTo(Hundredths / 100.0, 0.0, 1.5);
}

FSeaSettings SanitiseSeaSettings(const FSeaSettings& Current, double WindSpeed, double WindFrom, double SeaFactor)
{
    FSeaSettings Result = Current;
    if (std::isfinite(WindSpeed))
    {
        Result.WindSpeed = ClampTo(WindSpeed, 0.0, 40.0);
    }
    if (std::isfinite(WindFrom))
    {
        Result.WindFromDeg = WrapCompassDegrees(WindFrom);
    }
    if (std::isfinite(SeaFactor))
    {
        Result.SeaFactor = RoundSeaFactorToHundredths(SeaFactor);
    }
    return Result;
}

double StepWindSpeed(double ConsoleValue, double Current, double Step)
{
    return ClampTo(BaseOf(ConsoleValue, Current) + Step, 0.0, 40.0);
}

double StepWindFrom(double ConsoleValue, double Current, double Step)
{
    // Steps carry on across north: 355 plus 10 gives 5.
    return WrapCompassDegrees(BaseOf(ConsoleValue, Current) + Step);
}

double StepSeaFactor(double ConsoleValue, double Current, double Step)
{
    return RoundSeaFactorToHundredths(BaseOf(ConsoleValue, Current) + Step);
}

FString FormatConsoleFloat(double Value)
{
    // "%g" keeps six significant digits, so 0.7 is written as 0.7 and not as its longer
    // single-precision expansion.
    return FString::Printf(TEXT("%g"), static_cast<double>(static_cast<float>(Value)));
}

void SetConsoleFloat(IConsoleVariable& Variable, double Value)
{
    Variable.Set(*FormatConsoleFloat(Value), ECVF_SetByConsole);
}
