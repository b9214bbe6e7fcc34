// The game module's static registration: its console objects, log category, module, material
// parameter names and classes, made in this order while the program's static objects are constructed
// (before the engine starts the modules) and destroyed in reverse order at exit. Within this unit the
// order is the order of definition below; the automation tests register from their own units.

#include "Orvane.h"

#include "Camera/CameraComponent.h"
#include "Components/ProceduralMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/Texture2D.h"
#include "GameFramework/SpringArmComponent.h"
#include "HAL/IConsoleManager.h"
#include "InputAction.h"
#include "InputMappingContext.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Modules/ModuleManager.h"
#include "SailBoatPawn.h"
#include "SailBuoys.h"
#include "SailCameraRules.h"
#include "SailConsoleValues.h"
#include "SailGameMode.h"
#include "SailGameState.h"
#include "SailHUD.h"
#include "SailIsland.h"
#include "SailMaterialParameters.h"
#include "SailSeaSurface.h"
#include "SailShotSubsystem.h"

// An int32 switch that is off unless set. Like the four variables after it, it has external
// linkage, so other units can refer to the object through an extern declaration, while the command
// objects are static to this unit.
TAutoConsoleVariable<int32> CVarSailLogTelemetry(
    TEXT("sail.LogTelemetry"), 0,
    TEXT("1: each boat logs a Telemetry line (LogOrvane) once per second of simulated time, for automated checks."),
    ECVF_Default);

// The factor scales the wind speed before the sea is worked out: with the defaults, 6.0 m/s times
// 0.7 gives the sea of a 4.2 m/s wind. The constructor gets a name, default, help text and flags
// but no bounds, so the range 0 to 1.5 is only text here and code that reads the value has to
// limit it itself.
TAutoConsoleVariable<float> CVarSailSeaFactor(
    TEXT("sail.SeaFactor"), 0.7f,
    TEXT("The sea: a fully developed wind sea for the wind speed times this factor; 0 is flat (0 to 1.5, in "
         "hundredths)."),
    ECVF_Default);

// Eleven bars a side leave ten gaps of 3 m, so the grid is 30 m across and holds 121 bars, each
// 0.5 m tall.
TAutoConsoleVariable<int32> CVarSailShowWaveProbes(
    TEXT("sail.ShowWaveProbes"), 0,
    TEXT("1: red bars from 0.25 m below to 0.25 m above the physics sea height, on an 11 x 11 grid 3 m apart "
         "around the player's boat. Where the drawn sea is the physics sea, the surface hides the lower half of "
         "every bar."),
    ECVF_Default);

// This is the direction the air comes from, not the one it moves towards: 0 blows towards the
// south, and 90 blows towards the west.
TAutoConsoleVariable<float> CVarSailWindFrom(TEXT("sail.WindFrom"), 0.0f,
                                             TEXT("Compass bearing the wind blows from, degrees (0 north, 90 east)."),
                                             ECVF_Default);

// Also feeds the sea through sail.SeaFactor: at 0 the product of the two is 0 whatever the factor.
TAutoConsoleVariable<float> CVarSailWindSpeed(TEXT("sail.WindSpeed"), 6.0f, TEXT("True wind speed, m/s (0 to 40)."),
                                              ECVF_Default);

static FAutoConsoleCommand CameraOrbitCommand(
    TEXT("sail.CameraOrbit"),
    TEXT("sail.CameraOrbit <yaw offset deg> <pitch deg> <distance m>: puts the orbit camera of the player's boat "
         "there, for pictures (yaw offset 0 is astern, + clockwise seen from above; pitch negative looking down; the "
         "pitch and the distance kept within the orbit's limits)."),
    FConsoleCommandWithArgsDelegate::CreateStatic(&HandleCameraOrbitCommand), ECVF_Default);

namespace SailMaterialParameters
{
// The text has to match the uniform's name in the shader: FMaterialProgram ignores a name the
// program lacks and leaves the unset uniform at zero, so a misspelling shows up as a zero value
// and not as an error.
const FName InnerHalfSize(TEXT("InnerHalfSize"));
// The namespace closes here and opens again further down because definition order is construction
// order; merging the two blocks would change when these names are made.
const FName InnerSpacing(TEXT("InnerSpacing"));
} // namespace SailMaterialParameters

// Defines the category object itself, so it belongs in exactly one unit. Objects constructed above
// it must not log to it from their constructors, as it does not exist yet.
DEFINE_LOG_CATEGORY(LogOrvane);

// The default implementation class means the module runs no start-up code of its own; what it sets
// up comes from the static objects around this line. A program can have only one primary game
// module.
IMPLEMENT_PRIMARY_GAME_MODULE(FDefaultGameModuleImpl, Orvane, "Orvane")

static FAutoConsoleCommandWithWorldAndArgs ShotAtCommand(
    TEXT("sail.ShotAt"),
    TEXT("sail.ShotAt <seconds> <name>: saves the game's view to Saved/Shots/<name>.png when the world's real time "
         "reaches <seconds>. Works with the desktop locked."),
    FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&HandleShotAtCommand), ECVF_Default);

namespace SailMaterialParameters
{
// Constructed during static initialisation, so static objects of other units must not read it: the
// order between units is not fixed.
const FName SignificantHeight(TEXT("SignificantHeight"));
// The name says nothing of the parameter's kind; that follows from which map of
// FMaterialParameters it is a key in: Scalars, Vectors or Textures.
const FName Waves(TEXT("Waves"));
} // namespace SailMaterialParameters

// The game's classes, registered in this order.
IMPLEMENT_OBJECT_CLASS(ASailBoatPawn, TEXT("Game"), CLASS_Config, EClassPlaceable::Placeable,
                       OBJECT_PROPERTY(BoatRoot, Component), OBJECT_PROPERTY(HullMesh, Component),
                       OBJECT_PROPERTY(MastMesh, Component), OBJECT_PROPERTY(BoomMesh, Component),
                       OBJECT_PROPERTY(SailMesh, Component), OBJECT_PROPERTY(RudderMesh, Component),
                       OBJECT_PROPERTY(StockMesh, Component), OBJECT_PROPERTY(TillerMesh, Component),
                       OBJECT_PROPERTY(CameraArm, Component), OBJECT_PROPERTY(Camera, Component),
                       OBJECT_PROPERTY(InputMapping, Transient), OBJECT_PROPERTY(InputActions, Transient))
IMPLEMENT_OBJECT_CLASS(ASailBuoys, TEXT("Engine"), CLASS_Config, EClassPlaceable::Placeable,
                       OBJECT_PROPERTY(BuoyMaterial, Editable), OBJECT_PROPERTY(Root, Component),
                       OBJECT_PROPERTY(CylinderMesh, Reference), OBJECT_PROPERTY(ConeMesh, Reference),
                       OBJECT_PROPERTY(Parts, Transient))
IMPLEMENT_OBJECT_CLASS(ASailGameMode, TEXT("Game"), CLASS_Config | CLASS_Transient, EClassPlaceable::Inherit)
IMPLEMENT_OBJECT_CLASS(ASailGameState, TEXT("Game"), CLASS_Config, EClassPlaceable::Inherit)
IMPLEMENT_OBJECT_CLASS(ASailHUD, TEXT("Game"), CLASS_Config | CLASS_Transient, EClassPlaceable::Inherit)
IMPLEMENT_OBJECT_CLASS(ASailIsland, TEXT("Engine"), CLASS_Config, EClassPlaceable::Placeable,
                       OBJECT_PROPERTY(IslandMaterial, Editable), OBJECT_PROPERTY(StoneMaterial, Editable),
                       OBJECT_PROPERTY(Ground, Component), OBJECT_PROPERTY(BeaconTower, Component),
                       OBJECT_PROPERTY(BeaconTop, Component))
IMPLEMENT_OBJECT_CLASS(ASailSeaSurface, TEXT("Engine"), CLASS_Config, EClassPlaceable::Placeable,
                       OBJECT_PROPERTY(SeaMaterial, Editable), OBJECT_PROPERTY(Surface, Component),
                       OBJECT_PROPERTY(SeaMaterialInstance, Transient), OBJECT_PROPERTY(WaveTexture, Transient))
IMPLEMENT_OBJECT_CLASS(USailShotSubsystem, TEXT("Engine"), CLASS_None, EClassPlaceable::Inherit)
