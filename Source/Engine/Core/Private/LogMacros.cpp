#include "Logging/LogMacros.h"

#include "LogFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

// What the log says of the standard streams it prints to.
DEFINE_LOG_CATEGORY_STATIC(LogLogOutput, Log, All);

namespace
{
struct FCategoryRegistry
{
    std::mutex Lock;
    // The pointers are not owned; each registration removes its own on destruction.
    std::vector<FLogCategoryBase*> Categories;
};

FCategoryRegistry& GetCategoryRegistry()
{
    // Never destroyed: categories of other units may unregister after this unit's statics are gone.
    static FCategoryRegistry* Registry = new FCategoryRegistry;
    return *Registry;
}

// ToString and ParseLogVerbosity use the enum value as the index, so the order and number of names
// must follow ELogVerbosity.
const TCHAR* const VerbosityNames[] = {"NoLogging", "Fatal", "Error",   "Warning",
                                       "Display",   "Log",   "Verbose", "VeryVerbose"};

// Standard output or standard error: printed to until a write or flush fails, then written no more.
struct FStandardStream
{
    std::FILE* File;
    const TCHAR* Name;
    bool bWritable = true;
};

// Prints Line to the stream; when that fails, the stream is given up and the one line that says so
// is returned (empty when printed).
FString Print(FStandardStream& Stream, const FString& Line)
{
    errno = 0;
    const size_t Length = static_cast<size_t>(Line.Len());
    if (std::fwrite(*Line, 1, Length, Stream.File) == Length && std::fputc('\n', Stream.File) != EOF &&
        std::fflush(Stream.File) == 0)
    {
        return FString();
    }
    Stream.bWritable = false;
    const std::string Reason = std::generic_category().message(errno != 0 ? errno : EIO);
    return FString::Printf(TEXT("Cannot write %s: %s; nothing more is written to it"), Stream.Name, Reason.c_str());
}
} // namespace

const TCHAR* ToString(ELogVerbosity::Type Verbosity)
{
    return Verbosity < ELogVerbosity::NumVerbosity ? VerbosityNames[Verbosity] : "Unknown";
}

bool ParseLogVerbosity(const TCHAR* Text, ELogVerbosity::Type& OutVerbosity)
{
    const FString Name(Text);
    // "All" has no entry in VerbosityNames, so it needs its own test before the loop.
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
    // The name is set before the category enters the registry, so Find cannot meet a registered
    // category that is still unnamed.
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
    // The compile-time level is the ceiling: a category compiled up to Log stays at Log when
    // VeryVerbose is asked for.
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
    // The file is open and has taken every line so far; after a failed write it takes no more.
    bool bWriteFile = false;
    // No file is open yet (or the last one was closed): lines are kept for the next, all of them (the
    // arguments, which make most of them, are bounded by the system). Not after an opening failed: the
    // run has no file to keep them for.
    bool bKeepEarlyLines = true;
    bool bStandardOutput = true;
    FStandardStream Out{stdout, TEXT("standard output")};
    FStandardStream Err{stderr, TEXT("standard error")};
    std::vector<std::string> EarlyLines;
    std::vector<FOutputDevice*> Devices;

    // Line to Stream (none: not printed), the file and the devices; what fails on the way is said once.
    void Write(FStandardStream* Stream, const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName& Category);
    // A warning of the log's own, printed to Stream (when it can still be written) rather than where
    // warnings go: the stream that failed, or the file, cannot be where the failure is told.
    void WriteOwnWarning(FStandardStream& Stream, const FLogCategoryBase& Category, const FString& Message);
    // After a write to the file failed (the stream is bad): no more is written to it, and standard
    // error, where a shell looks, says so once.
    void GiveUpFile();
};

void FLogOutput::FState::Write(FStandardStream* Stream, const TCHAR* Text, ELogVerbosity::Type Verbosity,
                               const FName& Category)
{
    const FString Line = FormatLine(Text, Verbosity, Category);
    const FString StreamFailure = Stream && Stream->bWritable ? Print(*Stream, Line) : FString();
    bool bFileFailed = false;
    if (bWriteFile)
    {
        File << *Line << '\n';
        File.flush();
        bFileFailed = !File;
    }
    else if (bKeepEarlyLines)
    {
        EarlyLines.push_back(Line.ToStdString());
    }
    const std::vector<FOutputDevice*> Served = Devices;
    for (FOutputDevice* Device : Served)
    {
        Device->Serialize(Text, Verbosity, Category);
    }
    if (!StreamFailure.IsEmpty())
    {
        WriteOwnWarning(Stream == &Out ? Err : Out, LogLogOutput, StreamFailure);
    }
    if (bFileFailed)
    {
        GiveUpFile();
    }
}

void FLogOutput::FState::GiveUpFile()
{
    bWriteFile = false;
    WriteOwnWarning(Err, LogLogFile,
                    FString::Printf(TEXT("Cannot write the log file %s: %s; logging to standard output only from here"),
                                    *File.GetPath(), File.GetWriteError().message().c_str()));
}

void FLogOutput::FState::WriteOwnWarning(FStandardStream& Stream, const FLogCategoryBase& Category,
                                         const FString& Message)
{
    if (!Category.IsSuppressed(ELogVerbosity::Warning))
    {
        Write(bStandardOutput ? &Stream : nullptr, *Message, ELogVerbosity::Warning, Category.GetCategoryName());
    }
}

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

// With category LogTemp and text "hi" this gives "LogTemp: hi" at Log and "LogTemp: Warning: hi"
// at Warning; without a category it gives just "hi".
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
    FState& S = State();
    std::lock_guard Guard(S.Lock);
    // Errors go where a shell looks for why a run failed; a fatal line is printed even when standard
    // output is off, since the program is about to abort.
    const bool bError = Verbosity == ELogVerbosity::Fatal || Verbosity == ELogVerbosity::Error;
    FStandardStream* const Stream =
        S.bStandardOutput || Verbosity == ELogVerbosity::Fatal ? (bError ? &S.Err : &S.Out) : nullptr;
    S.Write(Stream, Text ? Text : "", Verbosity, Category);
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
    // What the opening logs (a backup it cannot make, the file it writes instead) joins the early lines,
    // and is written first: when this run's log follows the previous one, its first line says so.
    const size_t Before = S.EarlyLines.size();
    FString WhyNot;
    if (!S.File.Open(Path, WhyNot))
    {
        S.EarlyLines.clear();
        S.bKeepEarlyLines = false;
        S.WriteOwnWarning(
            S.Err, LogLogFile,
            FString::Printf(TEXT("Cannot write the log file %s: %s; logging to standard output only"), *Path, *WhyNot));
        return false;
    }
    std::rotate(S.EarlyLines.begin(), S.EarlyLines.begin() + static_cast<std::ptrdiff_t>(Before), S.EarlyLines.end());
    for (const std::string& Line : S.EarlyLines)
    {
        S.File << Line << '\n';
    }
    S.EarlyLines.clear();
    S.EarlyLines.shrink_to_fit();
    S.bKeepEarlyLines = false;
    S.File.flush();
    S.bWriteFile = true;
    if (!S.File)
    {
        S.GiveUpFile();
    }
    return true;
}

void FLogOutput::CloseLogFile()
{
    FState& S = State();
    std::lock_guard Guard(S.Lock);
    S.File.Close();
    S.bWriteFile = false;
    // Kept for the next file, as before the first.
    S.bKeepEarlyLines = true;
}

void FLogOutput::SetStandardOutputEnabled(bool bEnabled)
{
    FState& S = State();
    std::lock_guard Guard(S.Lock);
    // Affects stdout only; the file, the devices and the stderr copy of Fatal lines go on as
    // before.
    S.bStandardOutput = bEnabled;
}

void FLogOutput::Flush()
{
    FState& S = State();
    std::lock_guard Guard(S.Lock);
    if (S.Out.bWritable)
    {
        std::fflush(stdout);
    }
    if (S.bWriteFile)
    {
        S.File.flush();
    }
}

void FLogOutput::AddOutputDevice(FOutputDevice* Device)
{
    FState& S = State();
    std::lock_guard Guard(S.Lock);
    // Null and repeated devices are ignored, so a device gets each line once and a single removal
    // is enough.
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
    // std::abort need not flush open streams, so buffered output has to be written out first.
    FLogOutput::Get().Flush();
    std::abort();
}
} // namespace CoreLogging
