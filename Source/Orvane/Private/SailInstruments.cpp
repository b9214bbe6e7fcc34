/*
 * Turns a boat's telemetry, the sea's statistics and a frame rate into display strings, and
 * smooths the frame time. Signed angles are split into a magnitude without a sign and a side
 * letter picked from the sign. Nothing is kept between calls, so the caller holds the smoothed
 * time and passes it back in.
 */
#include "SailInstruments.h"

#include "SailTelemetryFormat.h"

#include <cmath>

namespace
{
// The side of a signed angle whose magnitude is shown whole: Positive when the angle is above 0,
// Other otherwise, nothing when the magnitude rounds to 0 or is not a number.
const TCHAR* SideText(double Degrees, const TCHAR* Positive, const TCHAR* Other)
{
    // NaN needs its own test: it compares unequal to 0 and would otherwise come out as Other.
    // Magnitudes below 0.5 get no side, so -0.4 gives none while -0.5 rounds to 1 and gives Other.
    if (std::isnan(Degrees) || std::floor(std::fabs(Degrees) + 0.5) == 0.0)
    {
        return TEXT("");
    }
    return Degrees > 0.0 ? Positive : Other;
}
} // namespace

FString FormatAngleWithSide(double Degrees)
{
    // The sign is dropped from the number and survives only as the side: -87.4 gives "087° S".
    return FString::Printf(TEXT("%s°%s"), *FormatRoundedWhole(std::fabs(Degrees), 3),
                           SideText(Degrees, TEXT(" P"), TEXT(" S")));
}

TArray<FString> FormatInstrumentLines(const FBoatTelemetry& T, const FSeaStats& S, double FramesPerSecond)
{
    TArray<FString> Lines;
    Lines.Reserve(14);
    Lines.Add(FString::Printf(TEXT("Speed  %s kn"), *FormatFixed1(T.SpeedThroughWater * KnotsPerMetrePerSecond)));
    Lines.Add(FString::Printf(TEXT("Heading  %s°"), *FormatWholeDegrees(T.HeadingDeg, 3)));
    Lines.Add(FString::Printf(TEXT("True wind  %s kn  %s"), *FormatFixed1(T.TrueWindSpeed * KnotsPerMetrePerSecond),
                              *FormatAngleWithSide(T.TrueWindAngleDeg)));
    Lines.Add(FString::Printf(TEXT("Apparent wind  %s kn  %s"),
                              *FormatFixed1(T.ApparentWindSpeed * KnotsPerMetrePerSecond),
                              *FormatAngleWithSide(T.ApparentWindAngleDeg)));
    // Positive heel is starboard side down, so the heel names the side that is down.
    Lines.Add(FString::Printf(TEXT("Heel  %s°%s"), *FormatRoundedWhole(std::fabs(T.HeelDeg)),
                              SideText(T.HeelDeg, TEXT(" S"), TEXT(" P"))));
    Lines.Add(FString::Printf(TEXT("Leeway  %s°"), *FormatRoundedWhole(std::fabs(T.LeewayDeg))));
    Lines.Add(FString::Printf(TEXT("Rudder  %s°%s%s"), *FormatRoundedWhole(std::fabs(T.RudderDeg)),
                              SideText(T.RudderDeg, TEXT(" P"), TEXT(" S")),
                              T.bRudderStalled ? TEXT("  stalled") : TEXT("")));
    // The sheet is a fraction, so 0.35 reads "35 %"; the doubled percent sign prints as one.
    Lines.Add(FString::Printf(TEXT("Mainsheet  %s %%"), *FormatRoundedWhole(T.Sheet * 100.0)));
    Lines.Add(FString::Printf(TEXT("Mainsail  %s"), MainsailStateText(T.MainsailState)));
    Lines.Add(FString::Printf(TEXT("Sea factor  %s"), *FormatFixed2(S.SeaFactor)));
    Lines.Add(FString::Printf(TEXT("Wave height  %s m"), *FormatFixed1(S.SignificantWaveHeight)));
    Lines.Add(FString::Printf(TEXT("Wave period  %s s"), *FormatFixed1(S.PeakPeriod)));
    Lines.Add(FString::Printf(TEXT("Over ground  %s kn%s"), *FormatFixed1(T.SpeedOverGround * KnotsPerMetrePerSecond),
                              T.bGrounded ? TEXT("  aground") : TEXT("")));
    Lines.Add(FString::Printf(TEXT("FPS  %s"), *FormatRoundedWhole(FramesPerSecond)));
    return Lines;
}

double SmoothFrameTime(double Smoothed, double DeltaSeconds)
{
    // Written as a negated comparison so that NaN is rejected too, and cannot stick in the
    // smoothed value.
    if (!(DeltaSeconds > 0.0))
    {
        return Smoothed;
    }
    if (!(Smoothed > 0.0))
    {
        return DeltaSeconds;
    }
    // The gain stays below 1, so a long frame cannot overshoot. From 0.016 s, a frame of 0.1 s has
    // a gain of about 0.18 and gives about 0.031 s.
    return Smoothed + (DeltaSeconds - Smoothed) * (1.0 - std::exp(-2.0 * DeltaSeconds));
}
