/*
 * Reports failed conditions to the log: a failed check is logged as Fatal and control then passes
 * to CoreLogging::FatalLogged, while a failed ensure is logged as an Error once per caller's flag
 * and yields false.
 */
#include "Misc/AssertionMacros.h"
#include "Logging/LogMacros.h"

DEFINE_LOG_CATEGORY_STATIC(LogOutputDevice, Log, All);

namespace CoreAssertion
{
void CheckFailed(const char* Expr, const char* File, int32 Line, const char* Message)
{
    FLogOutput& Log = FLogOutput::Get();
    Log.LogMessage(LogOutputDevice, ELogVerbosity::Fatal,
                   FString::Printf(TEXT("Assertion failed: %s [File:%s] [Line: %d]"), Expr, File, Line));
    if (Message && *Message)
    {
        Log.LogMessage(LogOutputDevice, ELogVerbosity::Fatal, FString(Message));
    }
    CoreLogging::FatalLogged();
}

bool EnsureFailed(bool& bReported, const char* Expr, const char* File, int32 Line, const char* Message)
{
    if (!bReported)
    {
        // Set before logging, so that the same ensure failing again while this report is written
        // does not report recursively.
        bReported = true;
        FLogOutput& Log = FLogOutput::Get();
        Log.LogMessage(LogOutputDevice, ELogVerbosity::Error,
                       FString::Printf(TEXT("Ensure condition failed: %s [File:%s] [Line: %d]"), Expr, File, Line));
        if (Message && *Message)
        {
            Log.LogMessage(LogOutputDevice, ELogVerbosity::Error, FString(Message));
        }
    }
    return false;
}
} // namespace CoreAssertion
