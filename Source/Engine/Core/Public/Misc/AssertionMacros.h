#pragma once

// What each failure level does:
//  - check(Expr), checkf(Expr, Fmt, ...): a broken invariant. Logs "Assertion failed: Expr [File:F] [Line: L]"
//    (and the message) as a fatal error, flushes the log and aborts the program. Never compiled out.
//  - ensure(Expr), ensureMsgf(Expr, Fmt, ...): a recoverable fault. The expression is evaluated once and the
//    macro yields its truth; the first failure at each call site logs "Ensure condition failed: Expr
//    [File:F] [Line: L]" and the message as errors; later failures there are silent. Never aborts.
// Log, Warning, Error and the other verbosities are in Logging/LogMacros.h.

#include "CoreTypes.h"

namespace CoreAssertion
{
[[noreturn]] void CheckFailed(const char* Expr, const char* File, int32 Line, const char* Message);
bool EnsureFailed(bool& bReported, const char* Expr, const char* File, int32 Line, const char* Message);
} // namespace CoreAssertion

#define check(Expr)                                                                                                    \
    do                                                                                                                 \
    {                                                                                                                  \
        if (!(Expr)) [[unlikely]]                                                                                      \
        {                                                                                                              \
            ::CoreAssertion::CheckFailed(#Expr, __FILE__, __LINE__, "");                                               \
        }                                                                                                              \
    } while (false)

#define checkf(Expr, Format, ...)                                                                                      \
    do                                                                                                                 \
    {                                                                                                                  \
        if (!(Expr)) [[unlikely]]                                                                                      \
        {                                                                                                              \
            ::CoreAssertion::CheckFailed(#Expr, __FILE__, __LINE__, *FString::Printf(Format, ##__VA_ARGS__));          \
        }                                                                                                              \
    } while (false)

// The lambda gives every expansion its own once-only flag.
#define ensure(Expr)                                                                                                   \
    ((!!(Expr)) || ::CoreAssertion::EnsureFailed(                                                                      \
                       []() -> bool& {                                                                                 \
                           static bool bReported = false;                                                              \
                           return bReported;                                                                           \
                       }(),                                                                                            \
                       #Expr, __FILE__, __LINE__, ""))

#define ensureMsgf(Expr, Format, ...)                                                                                  \
    ((!!(Expr)) || ::CoreAssertion::EnsureFailed(                                                                      \
                       []() -> bool& {                                                                                 \
                           static bool bReported = false;                                                              \
                           return bReported;                                                                           \
                       }(),                                                                                            \
                       #Expr, __FILE__, __LINE__, *FString::Printf(Format, ##__VA_ARGS__)))
