/*
 * Stores the process arguments as the global command line, runs automation from it and exits with
 * the resulting status, which starts at 2.
 */
#include "Misc/AutomationRunner.h"
#include "Misc/CommandLine.h"

int main(int ArgC, char** ArgV)
{
    FCommandLine::SetFromArguments(ArgC, ArgV);
    int32 ExitStatus = 2;
    RunAutomationFromCommandLine(FCommandLine::Get(), *GLog, ExitStatus);
    return ExitStatus;
}
