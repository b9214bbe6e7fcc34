#pragma once

// Fixed-decimal and whole-number texts shared by the HUD and the telemetry line, and the telemetry
// line itself. The numbers are built from integers, so the text does not depend on the locale and
// never shows "-0.0"; values that are not finite are written "nan", "inf" or "-inf".

#include "CoreMinimal.h"
#include "SailCore.h"

// One decimal, halves away from zero: 0.05 gives "0.1", -0.04 gives "0.0".
FString FormatFixed1(double Value);
// Two decimals, halves away from zero: 0.125 gives "0.13", -0.004 gives "0.00".
FString FormatFixed2(double Value);

// "nan", "inf" or "-inf" for a value that is not finite; an empty text for a finite one.
FString NonFiniteText(double Value);

// floor(Value + 0.5) written in decimal with at least MinDigits digits (zero-padded), for a finite
// Value; NonFiniteText otherwise. Values beyond the 32-bit range are written in full.
FString FormatRoundedWhole(double Value, int32 MinDigits = 1);

// A compass angle rounded half up to whole degrees and wrapped into [0, 359]; 0 for a value that is
// not finite (FormatWholeDegrees writes those as text instead).
int32 RoundWholeDegrees(double Degrees);
// RoundWholeDegrees as text, with at least MinDigits digits; "nan", "inf" or "-inf" when not finite.
FString FormatWholeDegrees(double Degrees, int32 MinDigits = 1);

// "lowered", "luffing", "drawing", "stalled" for 0 to 3, "unknown" for any other value.
const TCHAR* MainsailStateText(int32 MainsailState);

// Metres per second to knots.
inline constexpr double KnotsPerMetrePerSecond = 1.943844;

// The telemetry line, without a log prefix:
// "Telemetry t=%s rudder_deg=%s sheet=%s sail=%s speed_kn=%s heading=%d wind_mps=%s wind_from=%d sea=%s
//  instruments=%d help=%d cam_yaw_offset=%s cam_len=%d". The wind and sea fields come from Settings (the
// sea's validated settings), not from the measured wind; ArmLength is the camera arm in centimetres.
FString FormatTelemetryLine(const FBoatTelemetry& Telemetry, const FSeaSettings& Settings, bool bShowInstruments,
                            bool bShowHelp, double CameraYawOffset, double ArmLength);
