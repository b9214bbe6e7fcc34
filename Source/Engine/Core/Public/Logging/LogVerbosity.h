#pragma once

#include "CoreTypes.h"

// How much a message matters, most important first. A category lets a message through when the
// message's verbosity is not above the category's current verbosity.
//  - Fatal: logged, then the program aborts (what check() uses).
//  - Error: a fault the program survives; logged as "Category: Error: message".
//  - Warning: something wrong with input or set-up; "Category: Warning: message".
//  - Display: always shown; "Category: Display: message".
//  - Log: the normal message; "Category: message".
//  - Verbose, VeryVerbose: detail, off by default; "Category: Verbose: message".
namespace ELogVerbosity
{
enum Type : uint8
{
    NoLogging = 0,
    Fatal,
    Error,
    Warning,
    Display,
    Log,
    Verbose,
    VeryVerbose,
    All = VeryVerbose,
    NumVerbosity,
};
} // namespace ELogVerbosity

// "Error", "Warning", ..., "VeryVerbose"; "NoLogging" for 0.
const TCHAR* ToString(ELogVerbosity::Type Verbosity);
// The verbosity named by Text (any letter case, "All" too); false when it names none.
bool ParseLogVerbosity(const TCHAR* Text, ELogVerbosity::Type& OutVerbosity);
