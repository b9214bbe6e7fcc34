#pragma once

// Log categories and the logging macro.
//
//   DECLARE_LOG_CATEGORY_EXTERN(LogOrvane, Log, All);   in a header: default verbosity Log, and every
//   DEFINE_LOG_CATEGORY(LogOrvane);                      verbosity compiled in (All = VeryVerbose)
//   UE_LOG(LogOrvane, Warning, TEXT("bad value %g"), Value);
//
// A message above the category's compiled-in maximum is removed at compile time; one above its current
// verbosity is skipped at run time (its arguments are not evaluated). Every call reads the current
// verbosity, so a change at run time (SetVerbosity, the console's "Log <Category> <Verbosity>") counts
// from the next call on. Each line goes to standard output (Error and Fatal lines to standard error
// instead), to the log file (Saved/Logs/<target name>.log once the program has opened it, or the
// <target name>-N.log it took when another running process held that one; every line in order) and to
// every added output device, written "LogOrvane: message" at Log verbosity and "LogOrvane: Warning:
// message" (Error, Display, Verbose, ...) otherwise. A standard stream whose write fails (its reader
// has gone, a full device) is written no more, and one warning on the other stream and in the file
// says why; a log file whose write fails is written no more either, and one warning on standard
// error says why. What each verbosity means is told in Logging/LogVerbosity.h; ensure and check in
// Misc/AssertionMacros.h.

#include "Containers/String.h"
#include "CoreTypes.h"
#include "Logging/LogVerbosity.h"
#include "Misc/OutputDevice.h"
#include "UObject/NameTypes.h"

// A category is made at compile time (constant initialisation), so it works from the very start of the
// program: registries that take registrations during static initialisation (console objects, modules,
// tests, classes) log through categories of units whose statics are not made yet. It becomes findable
// by name (Find) when its unit's statics are made, and stays so until they are destroyed.
class FLogCategoryBase
{
public:
    constexpr FLogCategoryBase(const TCHAR* Name, ELogVerbosity::Type InDefaultVerbosity,
                               ELogVerbosity::Type InCompileTimeVerbosity)
        : NameText(Name), DefaultVerbosity(InDefaultVerbosity), CompileTimeVerbosity(InCompileTimeVerbosity),
          Verbosity(InDefaultVerbosity <= InCompileTimeVerbosity ? InDefaultVerbosity : InCompileTimeVerbosity)
    {
    }
    FLogCategoryBase(const FLogCategoryBase&) = delete;
    FLogCategoryBase& operator=(const FLogCategoryBase&) = delete;

    FName GetCategoryName() const { return CategoryName.IsNone() ? FName(NameText) : CategoryName; }
    ELogVerbosity::Type GetVerbosity() const { return Verbosity; }
    ELogVerbosity::Type GetDefaultVerbosity() const { return DefaultVerbosity; }
    ELogVerbosity::Type GetCompileTimeVerbosity() const { return CompileTimeVerbosity; }
    // At most the compiled-in maximum; Fatal messages always pass.
    void SetVerbosity(ELogVerbosity::Type NewVerbosity);
    bool IsSuppressed(ELogVerbosity::Type MessageVerbosity) const
    {
        return MessageVerbosity > Verbosity && MessageVerbosity != ELogVerbosity::Fatal;
    }

    // The registered category with this name, or null.
    static FLogCategoryBase* Find(const FName& Name);

private:
    friend class FLogCategoryRegistration;

    const TCHAR* NameText;
    // Made by the registration (names are interned in the order they are first made); until then the
    // name is made from NameText when asked for.
    FName CategoryName;
    ELogVerbosity::Type DefaultVerbosity;
    ELogVerbosity::Type CompileTimeVerbosity;
    ELogVerbosity::Type Verbosity;
};

template <ELogVerbosity::Type InDefaultVerbosity, ELogVerbosity::Type InCompileTimeVerbosity>
class TLogCategory : public FLogCategoryBase
{
public:
    static constexpr ELogVerbosity::Type CompileTimeVerbosity = InCompileTimeVerbosity;
    explicit constexpr TLogCategory(const TCHAR* Name)
        : FLogCategoryBase(Name, InDefaultVerbosity, InCompileTimeVerbosity)
    {
    }
};

// Lists a category for FLogCategoryBase::Find from its construction to its destruction; the macros below
// make one beside each category they define.
class FLogCategoryRegistration
{
public:
    explicit FLogCategoryRegistration(FLogCategoryBase& InCategory);
    ~FLogCategoryRegistration();
    FLogCategoryRegistration(const FLogCategoryRegistration&) = delete;
    FLogCategoryRegistration& operator=(const FLogCategoryRegistration&) = delete;

private:
    FLogCategoryBase& Category;
};

// The log: formats lines and hands them to standard output (errors to standard error), the log file and
// the added devices.
// It exists for the whole process (never destroyed), so static objects may log while they are destroyed.
class FLogOutput : public FOutputDevice
{
public:
    static FLogOutput& Get();

    void Serialize(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName& Category) override;
    void LogMessage(const FLogCategoryBase& Category, ELogVerbosity::Type Verbosity, const FString& Message);

    // Starts writing this run's log to Path (created with its directory; through it when it is a
    // symbolic link): first what the opening logged (so a log written after the previous one begins
    // with the line that says so), then every line logged before. The file is this run's alone while
    // it is open: when another running process holds Path, the log goes to the first of <name>-2.log,
    // <name>-3.log, ... beside it that none holds, named in a warning. The previous content of the
    // file written is kept (Logging/LogFileBackup.h): as a backup before it is emptied, or, when none
    // can be made, with this run's log after it. False when no file can be opened, with a warning on
    // standard error that names it and the system's reason: the log goes on without it, and the lines
    // logged so far are not kept. After CloseLogFile, lines are kept for the next file again.
    bool OpenLogFile(const FString& Path);
    void CloseLogFile();
    // Off: nothing is printed (a Fatal line still is, on standard error); the file and devices go on.
    void SetStandardOutputEnabled(bool bEnabled);
    void Flush();

    // Devices are not owned; remove one before destroying it.
    void AddOutputDevice(FOutputDevice* Device);
    void RemoveOutputDevice(FOutputDevice* Device);

    // "Category: Verbosity: Text", "Category: Text" at Log, "Text" without a category.
    static FString FormatLine(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName& Category);

private:
    FLogOutput() = default;
    struct FState;
    FState& State();
};

#define GLog (&FLogOutput::Get())

#define DECLARE_LOG_CATEGORY_EXTERN(CategoryName, DefaultVerbosity, CompileTimeVerbosity)                              \
    extern struct FLogCategory##CategoryName                                                                           \
        : public TLogCategory<ELogVerbosity::DefaultVerbosity, ELogVerbosity::CompileTimeVerbosity>                    \
    {                                                                                                                  \
        constexpr FLogCategory##CategoryName() : TLogCategory(TEXT(#CategoryName)) {}                                  \
    } CategoryName;

#define DEFINE_LOG_CATEGORY(CategoryName)                                                                              \
    constinit FLogCategory##CategoryName CategoryName;                                                                 \
    static FLogCategoryRegistration LogCategoryRegistration##CategoryName(CategoryName);

#define DEFINE_LOG_CATEGORY_STATIC(CategoryName, DefaultVerbosity, CompileTimeVerbosity)                               \
    static constinit struct FLogCategory##CategoryName                                                                 \
        : public TLogCategory<ELogVerbosity::DefaultVerbosity, ELogVerbosity::CompileTimeVerbosity>                    \
    {                                                                                                                  \
        constexpr FLogCategory##CategoryName() : TLogCategory(TEXT(#CategoryName)) {}                                  \
    } CategoryName;                                                                                                    \
    static FLogCategoryRegistration LogCategoryRegistration##CategoryName(CategoryName);

namespace CoreLogging
{
[[noreturn]] void FatalLogged();
}

#define UE_LOG(CategoryName, Verbosity, Format, ...)                                                                   \
    do                                                                                                                 \
    {                                                                                                                  \
        if constexpr (ELogVerbosity::Verbosity <= std::decay_t<decltype(CategoryName)>::CompileTimeVerbosity ||        \
                      ELogVerbosity::Verbosity == ELogVerbosity::Fatal)                                                \
        {                                                                                                              \
            if (!CategoryName.IsSuppressed(ELogVerbosity::Verbosity))                                                  \
            {                                                                                                          \
                FLogOutput::Get().LogMessage(CategoryName, ELogVerbosity::Verbosity,                                   \
                                             FString::Printf(Format, ##__VA_ARGS__));                                  \
                if constexpr (ELogVerbosity::Verbosity == ELogVerbosity::Fatal)                                        \
                {                                                                                                      \
                    ::CoreLogging::FatalLogged();                                                                      \
                }                                                                                                      \
            }                                                                                                          \
        }                                                                                                              \
    } while (false)

// True when a message of this verbosity would be written now.
#define UE_LOG_ACTIVE(CategoryName, Verbosity)                                                                         \
    (ELogVerbosity::Verbosity <= std::decay_t<decltype(CategoryName)>::CompileTimeVerbosity &&                         \
     !CategoryName.IsSuppressed(ELogVerbosity::Verbosity))

#define UE_SET_LOG_VERBOSITY(CategoryName, Verbosity) CategoryName.SetVerbosity(ELogVerbosity::Verbosity)
