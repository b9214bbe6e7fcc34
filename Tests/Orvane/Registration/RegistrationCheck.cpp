// The game module's static registration as the program sees it: before the first world starts, the
// module, the console objects, the log category, the material parameter names and the eight classes
// are there, made in the module's order, each class as its row of the class table gives it (name,
// base, configuration section, flags, placement in a level, reflected properties in order with their
// kinds); game worlds of the default level run with them, two game loops one after the other; and
// after the program's static objects are destroyed none of them is left.
//
// The sentinel below is made with the first initialisation priority, so before every static object of
// the game and the engine, and is destroyed after all of them: its destructor is the last look at the
// registries.
// Exit status 0 when every check passed; the checks after main end the process with status 1.

#include "CoreMinimal.h"
#include "Engine/GameLoop.h"
#include "Engine/World.h"
#include "GameFramework/GameModeBase.h"
#include "HAL/IConsoleManager.h"
#include "Misc/App.h"
#include "Misc/AutomationTest.h"
#include "Misc/ConfigFile.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "SailBoatPawn.h"
#include "SailBuoys.h"
#include "SailGameMode.h"
#include "SailGameState.h"
#include "SailHUD.h"
#include "SailIsland.h"
#include "SailMaterialParameters.h"
#include "SailSeaSurface.h"
#include "SailShotSubsystem.h"
#include "UObject/Class.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
int32 Failures = 0;

void Check(bool bPassed, const FString& What)
{
    if (!bPassed)
    {
        ++Failures;
        std::fprintf(stderr, "RegistrationCheck: failed: %s\n", *What);
    }
}

TArray<FString> GameTestNames()
{
    TArray<FString> Names;
    for (FAutomationTestBase* Test : FAutomationTestFramework::Get().GetAllTests())
    {
        if (Test->GetTestDisplayName().StartsWith(TEXT("Orvane.")))
        {
            Names.Add(Test->GetTestDisplayName());
        }
    }
    return Names;
}

bool IsClassRegistered(const TCHAR* Name)
{
    for (UClass* Class : UClass::GetRegisteredClasses())
    {
        if (Class->GetName().Equals(Name))
        {
            return true;
        }
    }
    return false;
}

struct FPropertyRow
{
    const TCHAR* Name;
    EPropertyKind Kind;
    // The registered name of the class the reference holds; bArray: an array of such references.
    const TCHAR* HeldClass;
    bool bArray;
};

// One class as the module registers it: its flags besides the native flag every class has, and its own
// reflected properties in declaration order.
struct FClassRow
{
    UClass* (*StaticClass)();
    const TCHAR* Name;
    const TCHAR* Base;
    const TCHAR* Config;
    EClassFlags Flags;
    bool bPlaceable;
    std::vector<FPropertyRow> Properties;
};

constexpr EPropertyKind Component = EPropertyKind::Component;
constexpr EPropertyKind Editable = EPropertyKind::Editable;
constexpr EPropertyKind Transient = EPropertyKind::Transient;
constexpr EPropertyKind Reference = EPropertyKind::Reference;

// The module's classes in their order of registration.
const FClassRow ClassTable[] = {
    {&ASailBoatPawn::StaticClass,
     TEXT("SailBoatPawn"),
     TEXT("Pawn"),
     TEXT("Game"),
     CLASS_Config,
     true,
     {{TEXT("BoatRoot"), Component, TEXT("SceneComponent"), false},
      {TEXT("HullMesh"), Component, TEXT("ProceduralMeshComponent"), false},
      {TEXT("MastMesh"), Component, TEXT("StaticMeshComponent"), false},
      {TEXT("BoomMesh"), Component, TEXT("StaticMeshComponent"), false},
      {TEXT("SailMesh"), Component, TEXT("ProceduralMeshComponent"), false},
      {TEXT("RudderMesh"), Component, TEXT("ProceduralMeshComponent"), false},
      {TEXT("StockMesh"), Component, TEXT("StaticMeshComponent"), false},
      {TEXT("TillerMesh"), Component, TEXT("StaticMeshComponent"), false},
      {TEXT("CameraArm"), Component, TEXT("SpringArmComponent"), false},
      {TEXT("Camera"), Component, TEXT("CameraComponent"), false},
      {TEXT("InputMapping"), Transient, TEXT("InputMappingContext"), false},
      {TEXT("InputActions"), Transient, TEXT("InputAction"), true}}},
    {&ASailBuoys::StaticClass,
     TEXT("SailBuoys"),
     TEXT("Actor"),
     TEXT("Engine"),
     CLASS_Config,
     true,
     {{TEXT("BuoyMaterial"), Editable, TEXT("MaterialInterface"), false},
      {TEXT("Root"), Component, TEXT("SceneComponent"), false},
      {TEXT("CylinderMesh"), Reference, TEXT("StaticMesh"), false},
      {TEXT("ConeMesh"), Reference, TEXT("StaticMesh"), false},
      {TEXT("Parts"), Transient, TEXT("StaticMeshComponent"), true}}},
    {&ASailGameMode::StaticClass,
     TEXT("SailGameMode"),
     TEXT("GameModeBase"),
     TEXT("Game"),
     CLASS_Config | CLASS_Transient,
     false,
     {}},
    {&ASailGameState::StaticClass, TEXT("SailGameState"), TEXT("GameStateBase"), TEXT("Game"), CLASS_Config, false, {}},
    {&ASailHUD::StaticClass, TEXT("SailHUD"), TEXT("HUD"), TEXT("Game"), CLASS_Config | CLASS_Transient, false, {}},
    {&ASailIsland::StaticClass,
     TEXT("SailIsland"),
     TEXT("Actor"),
     TEXT("Engine"),
     CLASS_Config,
     true,
     {{TEXT("IslandMaterial"), Editable, TEXT("MaterialInterface"), false},
      {TEXT("StoneMaterial"), Editable, TEXT("MaterialInterface"), false},
      {TEXT("Ground"), Component, TEXT("ProceduralMeshComponent"), false},
      {TEXT("BeaconTower"), Component, TEXT("StaticMeshComponent"), false},
      {TEXT("BeaconTop"), Component, TEXT("StaticMeshComponent"), false}}},
    {&ASailSeaSurface::StaticClass,
     TEXT("SailSeaSurface"),
     TEXT("Actor"),
     TEXT("Engine"),
     CLASS_Config,
     true,
     {{TEXT("SeaMaterial"), Editable, TEXT("MaterialInterface"), false},
      {TEXT("Surface"), Component, TEXT("ProceduralMeshComponent"), false},
      {TEXT("SeaMaterialInstance"), Transient, TEXT("MaterialInstanceDynamic"), false},
      {TEXT("WaveTexture"), Transient, TEXT("Texture2D"), false}}},
    {&USailShotSubsystem::StaticClass,
     TEXT("SailShotSubsystem"),
     TEXT("TickableWorldSubsystem"),
     TEXT("Engine"),
     CLASS_None,
     false,
     {}},
};

const TCHAR* KindName(EPropertyKind Kind)
{
    switch (Kind)
    {
    case EPropertyKind::Component:
        return TEXT("component");
    case EPropertyKind::Editable:
        return TEXT("editable");
    case EPropertyKind::Transient:
        return TEXT("transient");
    case EPropertyKind::Reference:
        return TEXT("reference");
    }
    return TEXT("unknown");
}

FString DescribeProperty(const FString& Name, EPropertyKind Kind, const FString& HeldClass, bool bArray)
{
    return Name + TEXT(" (") + KindName(Kind) + TEXT(", ") + (bArray ? TEXT("array of ") : TEXT("")) + HeldClass +
           TEXT(")");
}

const struct
{
    EClassFlags Flag;
    const TCHAR* Name;
} DeclaredFlags[] = {{CLASS_Abstract, TEXT("Abstract")},
                     {CLASS_Config, TEXT("Config")},
                     {CLASS_Transient, TEXT("Transient")},
                     {CLASS_Intrinsic, TEXT("Intrinsic")}};

// The class's flags besides the native flag.
EClassFlags FlagsOf(const UClass& Class)
{
    EClassFlags Flags = CLASS_None;
    for (const auto& Declared : DeclaredFlags)
    {
        if (Class.HasAnyClassFlags(Declared.Flag))
        {
            Flags = Flags | Declared.Flag;
        }
    }
    return Flags;
}

FString DescribeFlags(EClassFlags Flags)
{
    FString Text;
    for (const auto& Declared : DeclaredFlags)
    {
        if ((Flags & Declared.Flag) != CLASS_None)
        {
            Text += (Text.IsEmpty() ? TEXT("") : TEXT(", ")) + FString(Declared.Name);
        }
    }
    return Text.IsEmpty() ? FString(TEXT("none")) : Text;
}

// Each class against its row: name, base, configuration section, flags, placement in a level, and
// its own reflected properties, each with its kind and the class it holds, in order.
void CheckClassTable()
{
    const TArray<UClass*> Registered = UClass::GetRegisteredClasses();
    int32 Previous = INDEX_NONE;
    for (const FClassRow& Row : ClassTable)
    {
        const UClass* Class = Row.StaticClass();
        const FString Name(Row.Name);
        const int32 Index = Registered.IndexOfByKey(const_cast<UClass*>(Class));
        Check(Index != INDEX_NONE && Index > Previous, Name + TEXT(" registered, after the one before"));
        Previous = Index;
        Check(Class->GetName().Equals(Row.Name), Name + TEXT(" under its name, not ") + Class->GetName());
        const UClass* Base = Class->GetSuperClass();
        Check(Base && Base->GetName().Equals(Row.Base),
              Name + TEXT(" derives from ") + Row.Base + TEXT(", not ") + (Base ? Base->GetName() : FString()));
        Check(Class->GetConfigName().Equals(Row.Config),
              Name + TEXT(" reads section ") + Row.Config + TEXT(", not ") + Class->GetConfigName());
        Check(Class->HasAnyClassFlags(CLASS_Native), Name + TEXT(" is native"));
        Check(FlagsOf(*Class) == Row.Flags,
              Name + TEXT(" has flags ") + DescribeFlags(Row.Flags) + TEXT(", not ") + DescribeFlags(FlagsOf(*Class)));
        Check(Class->IsPlaceable() == Row.bPlaceable,
              Name + (Row.bPlaceable ? TEXT(" placeable") : TEXT(" not placeable")) + TEXT(" in a level"));

        TArray<FString> Expected;
        for (const FPropertyRow& Property : Row.Properties)
        {
            Expected.Add(DescribeProperty(Property.Name, Property.Kind, Property.HeldClass, Property.bArray));
        }
        TArray<FString> Actual;
        for (const FObjectPropertyDesc& Property : Class->GetOwnProperties())
        {
            const UClass* Held = Property.PropertyClass ? Property.PropertyClass() : nullptr;
            Actual.Add(DescribeProperty(Property.Name.ToString(), Property.Kind, Held ? Held->GetName() : FString(),
                                        Property.bArray));
        }
        const FString ExpectedText = FString::Join(Expected, TEXT("; "));
        const FString ActualText = FString::Join(Actual, TEXT("; "));
        Check(ActualText.Equals(ExpectedText),
              Name + TEXT("'s properties are [") + ExpectedText + TEXT("], not [") + ActualText + TEXT("]"));
    }
}
const TCHAR* const ConsoleNames[] = {TEXT("sail.LogTelemetry"), TEXT("sail.SeaFactor"), TEXT("sail.ShowWaveProbes"),
                                     TEXT("sail.WindFrom"),     TEXT("sail.WindSpeed"), TEXT("sail.CameraOrbit"),
                                     TEXT("sail.ShotAt")};

// Made before the game's static objects: the class registry (the only registry that static
// destruction takes down) is made first, so it is still there when this is destroyed.
struct FRegistrationSentinel
{
    FRegistrationSentinel() { (void)UClass::GetRegisteredClasses(); }
    ~FRegistrationSentinel()
    {
        for (const TCHAR* Name : ConsoleNames)
        {
            Check(IConsoleManager::Get().FindConsoleObject(Name) == nullptr, FString(Name) + TEXT(" left after exit"));
        }
        for (const FClassRow& Row : ClassTable)
        {
            Check(!IsClassRegistered(Row.Name), FString(Row.Name) + TEXT(" still registered after exit"));
        }
        Check(FLogCategoryBase::Find(FName(TEXT("LogOrvane"))) == nullptr, TEXT("LogOrvane left after exit"));
        Check(!FModuleManager::Get().GetRegisteredModuleNames().Contains(FName(TEXT("Orvane"))),
              TEXT("module Orvane left after exit"));
        Check(GameTestNames().IsEmpty(), TEXT("Orvane. automation tests left after exit"));
        std::fprintf(stderr, "RegistrationCheck: after exit, %s\n", Failures == 0 ? "nothing left" : "FAILED");
        if (Failures != 0)
        {
            std::_Exit(1);
        }
    }
};
FRegistrationSentinel Sentinel __attribute__((init_priority(101)));

void CheckBeforeTheFirstWorld()
{
    CheckClassTable();
    Check(UClass::FindClass(TEXT("/Script/Orvane.SailGameMode")) == ASailGameMode::StaticClass(),
          TEXT("the configured game mode is found by its script path"));

    // Names are interned in the order they are first made, so their order shows the order of the
    // module's registration across kinds: the first two parameter names, the log category, the
    // module, the last two parameter names, then the classes.
    const FName Ordered[] = {SailMaterialParameters::InnerHalfSize,
                             SailMaterialParameters::InnerSpacing,
                             FName(TEXT("LogOrvane")),
                             FName(TEXT("Orvane")),
                             SailMaterialParameters::SignificantHeight,
                             SailMaterialParameters::Waves,
                             ASailBoatPawn::StaticClass()->GetFName(),
                             USailShotSubsystem::StaticClass()->GetFName()};
    for (int32 I = 1; I < static_cast<int32>(sizeof(Ordered) / sizeof(Ordered[0])); ++I)
    {
        Check(Ordered[I - 1].FastLess(Ordered[I]),
              Ordered[I - 1].ToString() + TEXT(" made before ") + Ordered[I].ToString());
    }

    // Console objects: variables with their defaults, and the two commands.
    struct FVariable
    {
        const TCHAR* Name;
        float Default;
    };
    const FVariable Variables[] = {{TEXT("sail.LogTelemetry"), 0.0f},
                                   {TEXT("sail.SeaFactor"), 0.7f},
                                   {TEXT("sail.ShowWaveProbes"), 0.0f},
                                   {TEXT("sail.WindFrom"), 0.0f},
                                   {TEXT("sail.WindSpeed"), 6.0f}};
    for (const FVariable& Variable : Variables)
    {
        const IConsoleVariable* Found = IConsoleManager::Get().FindConsoleVariable(Variable.Name);
        Check(Found && Found->GetFloat() == Variable.Default, FString(Variable.Name) + TEXT(" with its default"));
    }
    for (const TCHAR* Name : {TEXT("sail.CameraOrbit"), TEXT("sail.ShotAt")})
    {
        IConsoleObject* Found = IConsoleManager::Get().FindConsoleObject(Name);
        Check(Found && Found->AsCommand(), FString(Name) + TEXT(" is a command"));
    }
    const IConsoleObject* ShotAt = IConsoleManager::Get().FindConsoleObject(TEXT("sail.ShotAt"));
    Check(ShotAt &&
              FString(ShotAt->GetHelp())
                  .Equals(TEXT("sail.ShotAt <seconds> <name>: saves the game's view to Saved/Shots/<name>.png when the "
                               "world's real time reaches <seconds>. Works with the desktop locked.")),
          TEXT("sail.ShotAt's help text"));

    const FLogCategoryBase* Category = FLogCategoryBase::Find(FName(TEXT("LogOrvane")));
    Check(Category && Category->GetDefaultVerbosity() == ELogVerbosity::Log &&
              Category->GetCompileTimeVerbosity() == ELogVerbosity::VeryVerbose,
          TEXT("LogOrvane at Log, VeryVerbose compiled in"));
    Check(FModuleManager::Get().GetRegisteredModuleNames().Contains(FName(TEXT("Orvane"))), TEXT("module Orvane"));
    Check(FString(FApp::GetProjectName()).Equals(TEXT("Orvane")), TEXT("the target name"));
    Check(!GameTestNames().IsEmpty(), TEXT("the game's automation tests"));
}

void CheckAGameWorld()
{
    FModuleManager::Get().StartupModules();
    const IModuleInterface* Module = FModuleManager::Get().GetModule(FName(TEXT("Orvane")));
    Check(Module && Module->IsGameModule(), TEXT("Orvane starts as a game module"));

    FConfigFile EngineConfig;
    EngineConfig.Read(FPaths::ProjectConfigDir() + TEXT("DefaultEngine.ini"));
    // Twice: the second game loop's actors get their assets from the finders the first one made.
    for (int32 Run = 0; Run < 2; ++Run)
    {
        FGameLoop Loop;
        FString Error;
        const bool bStarted = Loop.Start(
            FGameLoopOptions::FromCommandLine({TEXT("-NullRHI"), TEXT("-benchmark"), TEXT("-fps=30")}, EngineConfig),
            Error);
        Check(bStarted, TEXT("the default level starts: ") + Error);
        if (bStarted)
        {
            Check(Cast<ASailGameMode>(Loop.GetWorld()->GetAuthGameMode()) != nullptr,
                  TEXT("the game mode of the configuration"));
            Check(Loop.GetWorld()->GetSubsystem<USailShotSubsystem>() != nullptr,
                  TEXT("the shot subsystem in the game world"));
            IFrameHooks Headless;
            for (int32 Frame = 0; Frame < 5; ++Frame)
            {
                Loop.RunFrame(Headless, 1.0 / 30.0);
            }
        }
        Loop.Shutdown();
    }
    FModuleManager::Get().ShutdownModules();
}
} // namespace

int main()
{
    CheckBeforeTheFirstWorld();
    CheckAGameWorld();
    std::fprintf(stderr, "RegistrationCheck: before exit, %d failed\n", Failures);
    return Failures == 0 ? 0 : 1;
}
