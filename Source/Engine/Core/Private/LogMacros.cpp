#include "Logging/LogMacros.h"

#include "LogFile.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <vector>

namespace
{
struct FCategoryRegistry
{
    std::mutex Lock;
    std::vector<FLogCategoryBase*> Categories;
};

FCategoryRegistry& GetCategoryRegistry()
{
    // Never destroyed: categories of other units may unregister after this unit's statics are gone.
    static FCategoryRegistry* Registry = new FCategoryRegistry;
    return *Registry;
}

const TCHAR* const VerbosityNames[] = {"NoLogging", "Fatal", "Error",   "Warning",
                                       "Display",   "Log",   "Verbose", "VeryVerbose"};

// Lines logged before the log file is opened are kept (up to this many) and written to it on opening.
constexpr size_t MaxEarlyLines = 4096;
} // namespace

const TCHAR* ToString(ELogVerbosity::Type Verbosity)
{
    return Verbosity < ELogVerbosity::NumVerbosity ? VerbosityNames[Verbosity] : "Unknown";
}

bool ParseLogVerbosity(const TCHAR* Text, ELogVerbosity::Type& OutVerbosity)
{
    const FString Name(Text);
    if (Name.Equals(TEXT("All"), ESearchCase::IgnoreCase))
    {
        OutVerbosity = ELogVerbosity::All;
        return true;
    }
    for (uint8 Index = 0; Index < ELogVerbosity::NumVerbosity; ++Index)
    {
        if (Name.Equals(VerbosityNames[Index], ESearchCase::IgnoreCase))
        {
            OutVerbosity = static_cast<ELogVerbosity::Type>(Index);
            return true;
        }
    }
    return false;
}

FLogCategoryRegistration::FLogCategoryRegistration(FLogCategoryBase& InCategory) : Category(InCategory)
{
    Category.CategoryName = FName(Category.NameText);
    FCategoryRegistry& Registry = GetCategoryRegistry();
    std::lock_guard Guard(Registry.Lock);
    Registry.Categories.push_back(&Category);
}

FLogCategoryRegistration::~FLogCategoryRegistration()
{
    FCategoryRegistry& Registry = GetCategoryRegistry();
    std::lock_guard Guard(Registry.Lock);
    std::erase(Registry.Categories, &Category);
}

void FLogCategoryBase::SetVerbosity(ELogVerbosity::Type NewVerbosity)
{
    Verbosity = NewVerbosity <= CompileTimeVerbosity ? NewVerbosity : CompileTimeVerbosity;
}

FLogCategoryBase* FLogCategoryBase::Find(const FName& Name)
{
    FCategoryRegistry& Registry = GetCategoryRegistry();
    std::lock_guard Guard(Registry.Lock);
    for (FLogCategoryBase* Category : Registry.Categories)
    {
        if (Category->GetCategoryName() == Name)
        {
            return Category;
        }
    }
    return nullptr;
}

struct FLogOutput::FState
{
    std::recursive_mutex Lock; // a device may log while it is being served
    FLogFile File;
    bool bFileOpen = false;
    bool bStandardOutput = true;
    std::deque<std::string> EarlyLines;
    std::vector<FOutputDevice*> Devices;
};

FLogOutput& FLogOutput::Get()
{
    static FLogOutput* Instance = new FLogOutput;
    return *Instance;
}

FLogOutput::FState& FLogOutput::State()
{
    static FState* Instance = new FState;
    return *Instance;
}

FString FLogOutput::FormatLine(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName& Category)
{
    if (Category.IsNone())
    {
        return FString(Text);
    }
    if (Verbosity == ELogVerbosity::Log)
    {
        return FString::Printf(TEXT("%s: %s"), *Category.ToString(), Text);
    }
    return FString::Printf(TEXT("%s: %s: %s"), *Category.ToString(), ToString(Verbosity), Text);
}

void FLogOutput::Serialize(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName& Category)
{
    const FString Line = FormatLine(Text ? Text : "", Verbosity, Category);
    FState& S = State();
    std::lock_guard Guard(S.Lock);
    // Errors go where a shell looks for why a run failed; a fatal line is printed even when standard
    // output is off, since the program is about to abort.
    const bool bError = Verbosity == ELogVerbosity::Fatal || Verbosity == ELogVerbosity::Error;
    if (S.bStandardOutput || Verbosity == ELogVerbosity::Fatal)
    {
        std::FILE* const Stream = bError ? stderr : stdout;
        std::fwrite(*Line, 1, static_cast<size_t>(Line.Len()), Stream);
        std::fputc('\n', Stream);
        std::fflush(Stream);
    }
    if (S.bFileOpen)
    {
        S.File << *Line << '\n';
        S.File.flush();
    }
    else if (S.EarlyLines.size() < MaxEarlyLines)
    {
        S.EarlyLines.push_back(Line.ToStdString());
    }
    const std::vector<FOutputDevice*> Devices = S.Devices;
    for (FOutputDevice* Device : Devices)
    {
        Device->Serialize(Text ? Text : "", Verbosity, Category);
    }
}

void FLogOutput::LogMessage(const FLogCategoryBase& Category, ELogVerbosity::Type Verbosity, const FString& Message)
{
    Serialize(*Message, Verbosity, Category.GetCategoryName());
}

bool FLogOutput::OpenLogFile(const FString& Path)
{
    FState& S = State();
    std::lock_guard Guard(S.Lock);
    CloseLogFile(); // the lock is recursive: the switch of files stays one step for other threads
    // What the opening logs (the file it writes instead, a backup it cannot make) joins the early lines.
    if (!S.File.Open(Path))
    {
        return false;
    }
    S.bFileOpen = true;
    for (const std::string& Line : S.EarlyLines)
    {
        S.File << Line << '\n';
    }
    S.EarlyLines.clear();
    S.File.flush();
    return true;
}

void FLogOutput::CloseLogFile()
{
    FState& S = State();
    std::lock_guard Guard(S.Lock);
    if (S.bFileOpen)
    {
        S.File.Close();
        S.bFileOpen = false;
    }
}

void FLogOutput::SetStandardOutputEnabled(bool bEnabled)
{
    FState& S = State();
    std::lock_guard Guard(S.Lock);
    S.bStandardOutput = bEnabled;
}

void FLogOutput::Flush()
{
    FState& S = State();
    std::lock_guard Guard(S.Lock);
    std::fflush(stdout);
    if (S.bFileOpen)
    {
        S.File.flush();
    }
}

void FLogOutput::AddOutputDevice(FOutputDevice* Device)
{
    FState& S = State();
    std::lock_guard Guard(S.Lock);
    if (Device && std::find(S.Devices.begin(), S.Devices.end(), Device) == S.Devices.end())
    {
        S.Devices.push_back(Device);
    }
}

void FLogOutput::RemoveOutputDevice(FOutputDevice* Device)
{
    FState& S = State();
    std::lock_guard Guard(S.Lock);
    std::erase(S.Devices, Device);
}

namespace CoreLogging
{
void FatalLogged()
{
    FLogOutput::Get().Flush();
    std::abort();
}
} // namespace CoreLogging
