/*
 * Turns telemetry values into text, rounding first and splitting the resulting integer into digits
 * afterwards. FormatFixed serves the one- and two-decimal forms, while whole numbers and compass
 * angles round with floor(x + 0.5). The number formatters send values that are not finite to
 * NonFiniteText before converting anything to an integer. FormatTelemetryLine joins the results
 * into one line.
 */
#include "SailTelemetryFormat.h"

#include <cmath>

namespace
{
// Value scaled by Scale, rounded half away from zero, as sign and magnitude. The scaled value is held
// inside the 64-bit range before the conversion (values that far out are not shown faithfully, but
// the conversion stays defined).
FString FormatFixed(double Value, double Scale, int64 Divisor, const TCHAR* Format)
{
    if (!std::isfinite(Value))
    {
        return NonFiniteText(Value);
    }
    double Rounded = FMath::RoundHalfFromZero(Value * Scale);
    constexpr double Limit = 9.2e18;
    // The limit lies just below 2^63, about 9.22e18, so N can also be negated without overflow. A
    // product that overflowed to infinity is caught here too.
    Rounded = Rounded < Limit ? (Rounded > -Limit ? Rounded : -Limit) : Limit;
    const int64 N = static_cast<int64>(Rounded);
    // The sign comes from the rounded integer and is printed apart from the digits: -0.5 with one
    // decimal gives N = -5, hence "-", 0 and 5, where -5 / 10 alone would lose the minus.
    const TCHAR* Sign = N < 0 ? TEXT("-") : TEXT("");
    const int64 M = N < 0 ? -N : N;
    return FString::Printf(Format, Sign, M / Divisor, M % Divisor);
}
} // namespace

FString FormatFixed1(double Value)
{
    return FormatFixed(Value, 10.0, 10, TEXT("%s%lld.%lld"));
}

FString FormatFixed2(double Value)
{
    // The padding keeps the place value: 1.05 becomes 105, split into 1 and 05, and would
    // otherwise read "1.5".
    return FormatFixed(Value, 100.0, 100, TEXT("%s%lld.%02lld"));
}

FString NonFiniteText(double Value)
{
    if (std::isnan(Value))
    {
        return FString(TEXT("nan"));
    }
    if (std::isinf(Value))
    {
        return FString(Value > 0.0 ? TEXT("inf") : TEXT("-inf"));
    }
    return FString();
}

FString FormatRoundedWhole(double Value, int32 MinDigits)
{
    if (!std::isfinite(Value))
    {
        return NonFiniteText(Value);
    }
    // Halves go up here, not away from zero as in FormatFixed: -2.5 gives -2.
    const double Rounded = std::floor(Value + 0.5);
    if (Rounded >= -2147483648.0 && Rounded <= 2147483647.0)
    {
        const int32 Whole = static_cast<int32>(Rounded);
        return MinDigits >= 3 ? FString::Printf(TEXT("%03d"), Whole) : FString::Printf(TEXT("%d"), Whole);
    }
    return FString::Printf(TEXT("%.0f"), Rounded);
}

int32 RoundWholeDegrees(double Degrees)
{
    if (!std::isfinite(Degrees))
    {
        return 0;
    }
    // The remainder is taken in double precision (exact for whole numbers), so no value outside the
    // integer range is ever converted.
    double Wrapped = std::fmod(std::floor(Degrees + 0.5), 360.0);
    // fmod keeps the sign of its first operand: -90.2 rounds to -90 and becomes 270, while 359.6
    // rounds to 360 and has already wrapped to 0.
    if (Wrapped < 0.0)
    {
        Wrapped += 360.0;
    }
    return static_cast<int32>(Wrapped) % 360;
}

FString FormatWholeDegrees(double Degrees, int32 MinDigits)
{
    // Tested before rounding, since RoundWholeDegrees would return 0 and the text would pass for a
    // real heading of north.
    if (!std::isfinite(Degrees))
    {
        return NonFiniteText(Degrees);
    }
    const int32 Whole = RoundWholeDegrees(Degrees);
    return MinDigits >= 3 ? FString::Printf(TEXT("%03d"), Whole) : FString::Printf(TEXT("%d"), Whole);
}

const TCHAR* MainsailStateText(int32 MainsailState)
{
    switch (MainsailState)
    {
    case 0:
        return TEXT("lowered");
    case 1:
        return TEXT("luffing");
    case 2:
        return TEXT("drawing");
    case 3:
        return TEXT("stalled");
    default:
        return TEXT("unknown");
    }
}

FString FormatTelemetryLine(const FBoatTelemetry& Telemetry, const FSeaSettings& Settings, bool bShowInstruments,
                            bool bShowHelp, double CameraYawOffset, double ArmLength)
{
    // The arguments must stay in the order of the placeholders. Boat speed is converted to knots,
    // so 3 m/s prints as "5.8", while wind speed stays in metres per second.
    return FString::Printf(
        TEXT("Telemetry t=%s rudder_deg=%s sheet=%s sail=%s speed_kn=%s heading=%s wind_mps=%s wind_from=%s sea=%s "
             "instruments=%d help=%d cam_yaw_offset=%s cam_len=%s"),
        *FormatFixed1(Telemetry.SimTime), *FormatFixed1(Telemetry.RudderDeg), *FormatFixed2(Telemetry.Sheet),
        MainsailStateText(Telemetry.MainsailState), *FormatFixed1(Telemetry.SpeedThroughWater * KnotsPerMetrePerSecond),
        *FormatWholeDegrees(Telemetry.HeadingDeg), *FormatFixed1(Settings.WindSpeed),
        *FormatWholeDegrees(Settings.WindFromDeg), *FormatFixed2(Settings.SeaFactor), bShowInstruments ? 1 : 0,
        bShowHelp ? 1 : 0, *FormatFixed1(CameraYawOffset), *FormatRoundedWhole(ArmLength));
}
