#include "CoreMinimal.h"
#include "Engine/GameLoop.h"
#include "HAL/PlatformStandardStreams.h"
#include "HAL/StopRequest.h"
#include "Misc/App.h"
#include "Misc/AutomationRunner.h"
#include "Misc/CommandLine.h"
#include "Misc/CommandLineSwitches.h"
#include "Misc/MessageText.h"
#include "Misc/Parse.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "PlayerInputSink.h"
#include "RenderFrameHooks.h"

DEFINE_LOG_CATEGORY_STATIC(LogInit, Log, All);

namespace
{
// The exit status of a command line that cannot be run (like a command-line program's usage error).
constexpr int32 CommandLineErrorStatus = 2;

// The project directory from -ProjectDir=, refused before anything is written when it names none.
bool SetUpProjectDir()
{
    FString Given;
    if (!FParse::Value(FCommandLine::Get(), EngineSwitches::ProjectDir.Token, Given))
    {
        return true;
    }
    if (Given.IsEmpty())
    {
        UE_LOG(LogInit, Error,
               TEXT("-ProjectDir= names no directory: give the project's directory (the one "
                    "holding Config/, Content/ and Saved/)"));
        return false;
    }
    FPaths::SetProjectDir(Given);
    const FString ProjectDir = FPaths::ProjectDir();
    if (!FPaths::DirectoryExists(ProjectDir))
    {
        const bool bFile = FPaths::FileExists(ProjectDir.LeftChop(1));
        UE_LOG(LogInit, Error, TEXT("-ProjectDir=%s: %s (%s)"), *ShowPathForMessage(Given),
               bFile ? TEXT("a file, not a directory") : TEXT("no such directory"), *ShowPathForMessage(ProjectDir));
        return false;
    }
    if (!FPaths::DirectoryExists(FPaths::ProjectConfigDir()))
    {
        UE_LOG(LogInit, Warning, TEXT("-ProjectDir=%s: %s holds no Config/"), *ShowPathForMessage(Given),
               *ShowPathForMessage(ProjectDir));
    }
    return true;
}

// A -QuitAfter= that could never end the run is refused like a bad project directory: an unattended
// run that mistyped it would otherwise never end.
bool CheckQuitAfter()
{
    double Seconds = -1.0;
    FString Error;
    if (!FGameLoopOptions::ReadQuitAfter(FCommandLine::Get(), Seconds, Error))
    {
        UE_LOG(LogInit, Error, TEXT("%s"), *Error);
        return false;
    }
    return true;
}

void OpenLog()
{
    const FString LogPath = FPaths::ProjectLogDir() + FApp::GetProjectName() + TEXT(".log");
    // Lines logged so far (static registration, the arguments' check) are kept and written to the file
    // when it opens; the previous run's log is kept, and a game running at the same time keeps its own
    // file. A log that cannot be written is said on standard error, with the reason.
    FLogOutput::Get().OpenLogFile(LogPath);
    UE_LOG(LogInit, Log, TEXT("Project directory %s"), *FPaths::ProjectDir());
}
} // namespace

int main(int ArgC, char** ArgV)
{
    FPlatformStandardStreams::SetUp();
    FCommandLine::SetFromArguments(ArgC, ArgV);
    // Before any library starts: SIGINT, SIGTERM and SIGHUP then end the run where it can say so (the
    // game loop and the automation runner stop and return 128 + the signal's number).
    FStopRequest::InstallSignalHandlers();
    // Once, before the automation runner or the game reads the arguments, so either run hears it once;
    // they read the same list the check saw.
    for (const FString& Warning : CheckCommandLineArguments(FCommandLine::Get()))
    {
        UE_LOG(LogInit, Warning, TEXT("%s"), *Warning);
    }
    if (!SetUpProjectDir() || !CheckQuitAfter())
    {
        FLogOutput::Get().Flush();
        return CommandLineErrorStatus;
    }
    OpenLog();
    FModuleManager::Get().StartupModules();

    int32 ExitStatus = 0;
    if (!RunAutomationFromCommandLine(FCommandLine::Get(), *GLog, ExitStatus))
    {
        FPlayerInputSink Input;
        ExitStatus = RunGameWithRenderer(FCommandLine::Get(), &Input);
    }
    FModuleManager::Get().ShutdownModules();
    FLogOutput::Get().Flush();
    return ExitStatus;
}
