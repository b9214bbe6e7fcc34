#pragma once

// The texts of the HUD's instrument block. Drawing them is the HUD's business.

#include "CoreMinimal.h"
#include "SailCore.h"

// Degrees rounded half up to a whole magnitude, "%03d°" followed by " P" for a positive angle and " S"
// otherwise, with no side when the magnitude rounds to 0 (or is NaN): 87.4 gives "087° P".
FString FormatAngleWithSide(double Degrees);

// The fourteen instrument lines, in the order the HUD draws them: speed, heading, true wind, apparent
// wind, heel, leeway, rudder, mainsheet, mainsail, sea factor, wave height, wave period, speed over the
// ground, frame rate. Speeds in knots; FramesPerSecond as the HUD measures it.
TArray<FString> FormatInstrumentLines(const FBoatTelemetry& Telemetry, const FSeaStats& Stats, double FramesPerSecond);

// The HUD's frame time after a frame of DeltaSeconds, s: the first positive delta is taken as it is,
// later ones move the smoothed value towards them by 1 - e^(-2 DeltaSeconds), so it follows over about
// half a second whatever the frame rate. A delta that is not positive (or NaN) changes nothing.
double SmoothFrameTime(double Smoothed, double DeltaSeconds);
