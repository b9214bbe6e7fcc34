#pragma once

// The console values of the sea (wind speed, wind direction, sea factor): the rules that bring them
// into range, the key steps that change them and the write of a float console variable.

#include "CoreMinimal.h"
#include "HAL/IConsoleManager.h"
#include "SailCore.h"

// Registered with the module (Orvane.cpp); read on the game thread.
extern TAutoConsoleVariable<float> CVarSailWindSpeed;
extern TAutoConsoleVariable<float> CVarSailWindFrom;
extern TAutoConsoleVariable<float> CVarSailSeaFactor;
extern TAutoConsoleVariable<int32> CVarSailLogTelemetry;
extern TAutoConsoleVariable<int32> CVarSailShowWaveProbes;

// Compass degrees wrapped into [0, 360) (fmod, then one turn added to a result not above 0 and one
// taken off a result of 360 or more); NaN stays NaN.
double WrapCompassDegrees(double Degrees);

// A sea factor as a whole number of hundredths (value * 100 rounded half away from zero, then / 100,
// so a single-precision 0.7 lands on the double 0.7), held within [0, 1.5].
double RoundSeaFactorToHundredths(double SeaFactor);

// Current with each finite console value brought into range: speed clamped to [0, 40] m/s, direction
// wrapped into [0, 360), sea factor on hundredths in [0, 1.5]. A value that is not finite keeps the
// current field; the seed is always kept.
FSeaSettings SanitiseSeaSettings(const FSeaSettings& Current, double WindSpeed, double WindFrom, double SeaFactor);

// Key steps: the base is the console value when it is finite, else the sea's current value, so a typed
// "nan" is never clamped into a limit.
double StepWindSpeed(double ConsoleValue, double Current, double Step); // m/s, held within [0, 40]
double StepWindFrom(double ConsoleValue, double Current, double Step);  // degrees, wrapped into [0, 360)
double StepSeaFactor(double ConsoleValue, double Current, double Step); // hundredths, held within [0, 1.5]

// The text a float console variable is set from: the value in single precision written with "%g".
FString FormatConsoleFloat(double Value);
// Sets a float console variable to Value with the priority of a value typed at the console.
void SetConsoleFloat(IConsoleVariable& Variable, double Value);
