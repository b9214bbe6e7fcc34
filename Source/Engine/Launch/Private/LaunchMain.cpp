/*
 * Runs the program from start to exit status: command line, project directory and log, modules,
 * then either an automation run or the game. The command line must be set first because each later
 * choice reads it.
 */
#include "CoreMinimal.h"
#include "Misc/App.h"
#include "Misc/AutomationRunner.h"
#include "Misc/CommandLine.h"
#include "Misc/Parse.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "PlayerInputSink.h"
#include "RenderFrameHooks.h"

DEFINE_LOG_CATEGORY_STATIC(LogInit, Log, All);

namespace
{
void SetUpProjectAndLog()
{
    FString ProjectDir;
    if (FParse::Value(FCommandLine::Get(), TEXT("-ProjectDir="), ProjectDir))
    {
        // Comes before the log path is built, so that path is asked for with the override in
        // place.
        FPaths::SetProjectDir(ProjectDir);
    }
    const FString LogPath = FPaths::ProjectLogDir() + FApp::GetProjectName() + TEXT(".log");
    // Lines logged so far (static registration) are kept and written to the file when it opens.
    if (!FLogOutput::Get().OpenLogFile(LogPath))
    {
        UE_LOG(LogInit, Warning, TEXT("Cannot write the log file %s; logging to standard output only"), *LogPath);
    }
    UE_LOG(LogInit, Log, TEXT("Project directory %s"), *FPaths::ProjectDir());
}
} // namespace

int main(int ArgC, char** ArgV)
{
    FCommandLine::SetFromArguments(ArgC, ArgV);
    SetUpProjectAndLog();
    FModuleManager::Get().StartupModules();

    int32 ExitStatus = 0;
    if (!RunAutomationFromCommandLine(FCommandLine::Get(), *GLog, ExitStatus))
    {
        // Outlives the hooks, which keep only a raw pointer to it.
        FPlayerInputSink Input;
        ExitStatus = RunGameWithRenderer(FCommandLine::Get(), &Input);
    }
    FModuleManager::Get().ShutdownModules();
    // Flushed after the modules stop, to include what they log while shutting down.
    FLogOutput::Get().Flush();
    return ExitStatus;
}
