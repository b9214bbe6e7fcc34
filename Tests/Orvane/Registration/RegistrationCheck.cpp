// The game module's static registration as the program sees it: before the first world starts, the
// module, the console objects, the log category, the material parameter names and the eight classes
// are there, made in the module's order; game worlds of the default level run with them, two game
// loops one after the other; and after the program's static objects are destroyed none of them is left.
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

const TCHAR* const ClassNames[] = {TEXT("SailBoatPawn"),   TEXT("SailBuoys"),        TEXT("SailGameMode"),
                                   TEXT("SailGameState"),  TEXT("SailHUD"),          TEXT("SailIsland"),
                                   TEXT("SailSeaSurface"), TEXT("SailShotSubsystem")};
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
        for (const TCHAR* Name : ClassNames)
        {
            Check(!IsClassRegistered(Name), FString(Name) + TEXT(" still registered after exit"));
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
    // The classes, in the module's order, under their names.
    const TArray<UClass*> Registered = UClass::GetRegisteredClasses();
    const UClass* const Classes[] = {ASailBoatPawn::StaticClass(),   ASailBuoys::StaticClass(),
                                     ASailGameMode::StaticClass(),   ASailGameState::StaticClass(),
                                     ASailHUD::StaticClass(),        ASailIsland::StaticClass(),
                                     ASailSeaSurface::StaticClass(), USailShotSubsystem::StaticClass()};
    int32 Previous = INDEX_NONE;
    for (int32 I = 0; I < 8; ++I)
    {
        const int32 Index = Registered.IndexOfByKey(const_cast<UClass*>(Classes[I]));
        Check(Index != INDEX_NONE && Index > Previous,
              FString(ClassNames[I]) + TEXT(" registered, after the one before"));
        Check(Classes[I]->GetName().Equals(ClassNames[I]), FString(ClassNames[I]) + TEXT(" under its name"));
        Previous = Index;
    }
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
        const bool bStarted =
            Loop.Start(FGameLoopOptions::FromCommandLine(TEXT("-NullRHI -benchmark -fps=30"), EngineConfig), Error);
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
