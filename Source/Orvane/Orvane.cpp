// The game module: its console objects, its log category and the module itself, registered by static
// objects before the engine starts the modules and unregistered in reverse order at exit.

#include "Orvane.h"

#include "HAL/IConsoleManager.h"
#include "Modules/ModuleManager.h"
#include "SailCameraRules.h"
#include "SailConsoleValues.h"

TAutoConsoleVariable<int32> CVarSailLogTelemetry(
    TEXT("sail.LogTelemetry"), 0,
    TEXT("1: each boat logs a Telemetry line (LogOrvane) once per second of simulated time, for automated checks."),
    ECVF_Default);

TAutoConsoleVariable<float> CVarSailSeaFactor(
    TEXT("sail.SeaFactor"), 0.7f,
    TEXT("The sea: a fully developed wind sea for the wind speed times this factor; 0 is flat (0 to 1.5, in "
         "hundredths)."),
    ECVF_Default);

TAutoConsoleVariable<int32> CVarSailShowWaveProbes(
    TEXT("sail.ShowWaveProbes"), 0,
    TEXT("1: red bars from 0.25 m below to 0.25 m above the physics sea height, on an 11 x 11 grid 3 m apart "
         "around the player's boat. Where the drawn sea is the physics sea, the surface hides the lower half of "
         "every bar."),
    ECVF_Default);

TAutoConsoleVariable<float> CVarSailWindFrom(
    TEXT("sail.WindFrom"), 0.0f, TEXT("Compass bearing the wind blows from, degrees (0 north, 90 east)."),
    ECVF_Default);

TAutoConsoleVariable<float> CVarSailWindSpeed(TEXT("sail.WindSpeed"), 6.0f, TEXT("True wind speed, m/s (0 to 40)."),
                                              ECVF_Default);

static FAutoConsoleCommand CameraOrbitCommand(
    TEXT("sail.CameraOrbit"),
    TEXT("sail.CameraOrbit <yaw offset deg> <pitch deg> <distance m>: puts the orbit camera of the player's boat "
         "there, for pictures (yaw offset 0 is astern, + clockwise seen from above; pitch negative looking down; the "
         "pitch and the distance kept within the orbit's limits)."),
    FConsoleCommandWithArgsDelegate::CreateStatic(&HandleCameraOrbitCommand), ECVF_Default);

DEFINE_LOG_CATEGORY(LogOrvane);

IMPLEMENT_PRIMARY_GAME_MODULE(FDefaultGameModuleImpl, Orvane, "Orvane")
