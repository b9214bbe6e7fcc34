// Another running process that holds a log file, for the tests of what a run does when its log is held:
// opens the log at the path given as a run of the game does (FLogOutput::OpenLogFile), logs "Holding
// the log" (on standard output and in the file) and keeps the file until it is killed. One that no test
// ends goes by itself after a while.

#include "CoreMinimal.h"

#include <chrono>
#include <cstdio>
#include <thread>

DEFINE_LOG_CATEGORY_STATIC(LogHolder, Log, All);

int main(int ArgC, char** ArgV)
{
    if (ArgC != 2)
    {
        std::fprintf(stderr, "usage: LogFileHolder <log file>\n");
        return 2;
    }
    if (!FLogOutput::Get().OpenLogFile(FString(ArgV[1])))
    {
        UE_LOG(LogHolder, Error, TEXT("Cannot open the log file %s"), ArgV[1]);
        return 1;
    }
    UE_LOG(LogHolder, Log, TEXT("Holding the log"));
    std::this_thread::sleep_for(std::chrono::minutes(5));
    return 0;
}
