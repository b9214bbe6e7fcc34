/*
 * Keeps one process-wide table of console variables and commands and runs typed console lines
 * against it. Registration wraps a value or a delegate in an object, which the table owns under
 * its lower-cased name; callers get raw pointers that stay good until the object is unregistered.
 * A typed line is split into a name and a rest, the name is looked up, and the rest either becomes
 * a variable's new value or is cut into arguments for a command's handler. Writes to a variable,
 * from code or console, end in one text-based setter that weighs the priority of the source
 * against that of the last accepted write.
 */
#include "HAL/IConsoleManager.h"

#include "Logging/LogMacros.h"
#include "Misc/Lex.h"
#include "Misc/MessageText.h"

#include <map>
#include <memory>
#include <string>

DEFINE_LOG_CATEGORY_STATIC(LogConsoleManager, Log, All);

namespace
{
// Replies to typed input go under this name to the output device the caller passed in, while
// registration errors and the Log command's output go through UE_LOG instead.
const FName ConsoleResponse(TEXT("LogConsoleResponse"));

// Keeps just the set-by bits, so two sources can be compared with < whatever other flags came
// along with them.
EConsoleVariableFlags Priority(EConsoleVariableFlags Flags)
{
    return static_cast<EConsoleVariableFlags>(Flags & ECVF_SetByMask);
}

EConsoleVariableFlags WithoutPriority(EConsoleVariableFlags Flags)
{
    return static_cast<EConsoleVariableFlags>(Flags & ~static_cast<uint32>(ECVF_SetByMask));
}

// Holds the help text and flags shared by variables and commands. The set-by bits are stripped on
// construction, so GetFlags() reports behaviour flags alone and a priority passed at registration
// has no effect.
class FConsoleObjectBase
{
protected:
    FConsoleObjectBase(const TCHAR* InHelp, EConsoleVariableFlags InFlags)
        : Help(InHelp), Flags(WithoutPriority(InFlags))
    {
    }
    FString Help;
    EConsoleVariableFlags Flags;
};

template <typename T> class TConsoleVariable final : public IConsoleVariable, private FConsoleObjectBase
{
public:
    TConsoleVariable(T InValue, const TCHAR* InHelp, EConsoleVariableFlags InFlags)
        : FConsoleObjectBase(InHelp, InFlags), Value(InValue)
    {
    }

    const TCHAR* GetHelp() const override { return *Help; }
    EConsoleVariableFlags GetFlags() const override { return Flags; }
    EConsoleVariableFlags GetLastSetBy() const override { return LastSetBy; }

    // Takes the value only if its source ranks at least as high as the last accepted one; an equal
    // rank may overwrite, so the console can change a value it set before. False means the rank
    // was too low or the text did not parse, and the two are not told apart. ECVF_ReadOnly is not
    // looked at here: that check belongs to console input.
    bool Set(const TCHAR* InValue, EConsoleVariableFlags SetBy) override
    {
        const EConsoleVariableFlags NewPriority = Priority(SetBy);
        if (NewPriority < LastSetBy)
        {
            return false;
        }
        // Parsed into a local first, so that text which fails to parse leaves both the value and
        // its recorded source as they were.
        T Parsed{};
        if (!LexTryParseString(Parsed, InValue))
        {
            return false;
        }
        Value = Parsed;
        LastSetBy = NewPriority;
        return true;
    }
    int32 GetInt() const override
    {
        if constexpr (std::is_same_v<T, float>)
        {
            // The nearest whole number toward zero; NaN and values beyond the range give 0 or the limit.
            if (!(Value == Value))
            {
                return 0;
            }
            // As a float, 2147483647 rounds up to 2147483648, so >= stops every value that int32
            // cannot hold; the next float below, 2147483520, still goes through the cast. Within
            // the range, 2.7 gives 2 and -2.7 gives -2.
            return Value >= 2147483647.0f ? 2147483647
                                          : (Value <= -2147483648.0f ? (-2147483647 - 1) : static_cast<int32>(Value));
        }
        else
        {
            return Value;
        }
    }
    // An int32 beyond 24 bits may be rounded here: 16777217 comes back as 16777216.
    float GetFloat() const override { return static_cast<float>(Value); }
    FString GetString() const override { return LexToString(Value); }

private:
    T Value;
    // Starts at the constructor's rank and changes only with an accepted write.
    EConsoleVariableFlags LastSetBy = ECVF_SetByConstructor;
};

// All four delegate forms are adapted to this one handler signature, so running a command needs no
// knowledge of which form was registered.
class FConsoleCommand final : public IConsoleCommand, private FConsoleObjectBase
{
public:
    using FHandler = TDelegate<void(const TArray<FString>&, UWorld*)>;

    FConsoleCommand(FHandler InHandler, const TCHAR* InHelp, EConsoleVariableFlags InFlags)
        : FConsoleObjectBase(InHelp, InFlags), Handler(std::move(InHandler))
    {
    }

    const TCHAR* GetHelp() const override { return *Help; }
    EConsoleVariableFlags GetFlags() const override { return Flags; }
    // True means that a handler was called, not that it succeeded. The output device is not passed
    // on, so a handler has to report by other means.
    bool Execute(const TArray<FString>& Args, UWorld* InWorld, FOutputDevice& /*OutputDevice*/) override
    {
        if (!Handler.IsBound())
        {
            return false;
        }
        Handler.Execute(Args, InWorld);
        return true;
    }

private:
    FHandler Handler;
};

FString FoldedName(const TCHAR* Name)
{
    return FString(Name).ToLower();
}

class FConsoleManager final : public IConsoleManager
{
public:
    FConsoleManager() { RegisterBuiltInCommands(); }

    IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, float DefaultValue, const TCHAR* Help,
                                              EConsoleVariableFlags Flags) override
    {
        return AddVariable(Name, std::make_unique<TConsoleVariable<float>>(DefaultValue, Help, Flags));
    }
    IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, int32 DefaultValue, const TCHAR* Help,
                                              EConsoleVariableFlags Flags) override
    {
        return AddVariable(Name, std::make_unique<TConsoleVariable<int32>>(DefaultValue, Help, Flags));
    }
    IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help,
                                            const FConsoleCommandDelegate& Command,
                                            EConsoleVariableFlags Flags) override
    {
        // The lambda captures the delegate by copy, because the caller's reference may be gone by
        // the time the command runs. The arguments the delegate does not take are dropped here.
        return AddCommand(Name, Help, Flags,
                          FConsoleCommand::FHandler::CreateLambda(
                              [Command](const TArray<FString>&, UWorld*) { Command.ExecuteIfBound(); }));
    }
    IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help,
                                            const FConsoleCommandWithArgsDelegate& Command,
                                            EConsoleVariableFlags Flags) override
    {
        return AddCommand(Name, Help, Flags,
                          FConsoleCommand::FHandler::CreateLambda(
                              [Command](const TArray<FString>& Args, UWorld*) { Command.ExecuteIfBound(Args); }));
    }
    IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help,
                                            const FConsoleCommandWithWorldDelegate& Command,
                                            EConsoleVariableFlags Flags) override
    {
        return AddCommand(Name, Help, Flags,
                          FConsoleCommand::FHandler::CreateLambda(
                              [Command](const TArray<FString>&, UWorld* World) { Command.ExecuteIfBound(World); }));
    }
    IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help,
                                            const FConsoleCommandWithWorldAndArgsDelegate& Command,
                                            EConsoleVariableFlags Flags) override
    {
        return AddCommand(
            Name, Help, Flags,
            FConsoleCommand::FHandler::CreateLambda(
                [Command](const TArray<FString>& Args, UWorld* World) { Command.ExecuteIfBound(Args, World); }));
    }

    // Searches by pointer, since the table is keyed by name. Erasing destroys the object, so each
    // pointer to it is dead afterwards; a null or unknown pointer changes nothing.
    void UnregisterConsoleObject(IConsoleObject* Object) override
    {
        for (auto It = Objects.begin(); It != Objects.end(); ++It)
        {
            if (It->second.Object.get() == Object)
            {
                Objects.erase(It);
                return;
            }
        }
    }

    IConsoleObject* FindConsoleObject(const TCHAR* Name) const override
    {
        const auto It = Objects.find(FoldedName(Name).ToStdString());
        return It == Objects.end() ? nullptr : It->second.Object.get();
    }
    IConsoleVariable* FindConsoleVariable(const TCHAR* Name) const override
    {
        IConsoleObject* Object = FindConsoleObject(Name);
        return Object ? Object->AsVariable() : nullptr;
    }
    // Matches the prefix without regard to case but returns names as they were registered, in the
    // order of their lower-cased keys. An empty prefix returns every name.
    TArray<FString> FindConsoleObjectNames(const TCHAR* Prefix) const override
    {
        TArray<FString> Names;
        const std::string Folded = FoldedName(Prefix).ToStdString();
        for (const auto& [Key, Entry] : Objects)
        {
            if (Key.starts_with(Folded))
            {
                Names.Add(Entry.Name);
            }
        }
        return Names;
    }

    // Returns whether the name was recognized, not whether the action worked: a refused value or a
    // failed command still gives true. Blank input gives false with no message.
    bool ProcessUserConsoleInput(const TCHAR* Input, FOutputDevice& Ar, UWorld* InWorld) override
    {
        const FString Line = FString(Input).TrimStartAndEnd();
        if (Line.IsEmpty())
        {
            return false;
        }
        FString Name = Line;
        FString Rest;
        for (int32 Index = 0; Index < Line.Len(); ++Index)
        {
            if (FChar::IsWhitespace(Line[Index]))
            {
                Name = Line.Left(Index);
                // Trimmed again because several blanks may follow the name: "a   5" splits at
                // index 1, leaving "  5", which becomes "5".
                Rest = Line.Mid(Index + 1).TrimStartAndEnd();
                break;
            }
        }
        IConsoleObject* Object = FindConsoleObject(*Name);
        if (!Object)
        {
            Ar.Log(ConsoleResponse, ELogVerbosity::Warning,
                   FString::Printf(TEXT("Command not recognized: %s"), *ShowForMessage(Line)));
            return false;
        }
        // at() cannot throw here, as the same folded key was found just above. Replies then show
        // the registered spelling rather than the typed one.
        const FString Spelling = Objects.at(FoldedName(*Name).ToStdString()).Name;
        if (IConsoleVariable* Variable = Object->AsVariable())
        {
            if (!Rest.IsEmpty())
            {
                if (Variable->GetFlags() & ECVF_ReadOnly)
                {
                    Ar.Log(ConsoleResponse, ELogVerbosity::Warning,
                           FString::Printf(TEXT("%s is read only and cannot be set from the console"), *Spelling));
                }
                else if (!Variable->Set(*Rest, ECVF_SetByConsole))
                {
                    Ar.Log(ConsoleResponse, ELogVerbosity::Warning,
                           FString::Printf(TEXT("%s: cannot take the value %s; it stays %s"), *Spelling,
                                           *QuoteForMessage(Rest), *Variable->GetString()));
                }
            }
            // Reached with or without a new value, so a bare name shows the variable and an
            // attempted change shows what it now holds.
            Ar.Log(ConsoleResponse, ELogVerbosity::Log,
                   FString::Printf(TEXT("%s = \"%s\""), *Spelling, *Variable->GetString()));
            return true;
        }
        TArray<FString> Args;
        Rest.ParseIntoArrayWS(Args);
        Object->AsCommand()->Execute(Args, InWorld, Ar);
        return true;
    }

private:
    struct FEntry
    {
        FString Name;
        // Sole owner of the object. Because it lives on the heap, pointers handed out are not
        // affected by other entries coming or going.
        std::unique_ptr<IConsoleObject> Object;
    };

    IConsoleVariable* AddVariable(const TCHAR* Name, std::unique_ptr<IConsoleVariable> Variable)
    {
        IConsoleObject* Added = Add(Name, std::move(Variable));
        return Added ? Added->AsVariable() : nullptr;
    }
    IConsoleCommand* AddCommand(const TCHAR* Name, const TCHAR* Help, EConsoleVariableFlags Flags,
                                FConsoleCommand::FHandler Handler)
    {
        IConsoleObject* Added = Add(Name, std::make_unique<FConsoleCommand>(std::move(Handler), Help, Flags));
        return Added ? Added->AsCommand() : nullptr;
    }
    // On a duplicate name the new object is discarded with its default, help and flags, and the
    // caller gets the first one. If that one is of the other kind, the AsVariable() or AsCommand()
    // of the calling helper decides what is returned.
    IConsoleObject* Add(const TCHAR* Name, std::unique_ptr<IConsoleObject> Object)
    {
        const FString Spelling(Name);
        if (Spelling.IsEmpty())
        {
            UE_LOG(LogConsoleManager, Error, TEXT("A console object needs a name"));
            return nullptr;
        }
        const std::string Key = Spelling.ToLower().ToStdString();
        const auto Existing = Objects.find(Key);
        if (Existing != Objects.end())
        {
            UE_LOG(LogConsoleManager, Error, TEXT("Console object %s is registered twice; the first one stays"), Name);
            return Existing->second.Object.get();
        }
        // Taken before the move, which leaves Object empty.
        IConsoleObject* Raw = Object.get();
        Objects.emplace(Key, FEntry{Spelling, std::move(Object)});
        return Raw;
    }

    void RegisterBuiltInCommands()
    {
        // "Log <Category> <Verbosity>" changes a log category at run time; "Log <Category>" shows it.
        AddCommand(TEXT("Log"), TEXT("Log <Category> [<Verbosity>]: shows or sets the verbosity of a log category."),
                   ECVF_Default, FConsoleCommand::FHandler::CreateStatic(&HandleLogCommand));
    }

    static void HandleLogCommand(const TArray<FString>& Args, UWorld*)
    {
        FLogCategoryBase* Category = Args.Num() >= 1 ? FLogCategoryBase::Find(FName(Args[0])) : nullptr;
        // Find gives null for an unregistered name, so missing arguments, an unknown category and
        // surplus arguments share one warning.
        if (!Category || Args.Num() > 2)
        {
            UE_LOG(LogConsoleManager, Warning, TEXT("Log needs <Category> [<Verbosity>] with a registered category"));
            return;
        }
        if (Args.Num() == 2)
        {
            ELogVerbosity::Type Verbosity = ELogVerbosity::Log;
            if (!ParseLogVerbosity(*Args[1], Verbosity))
            {
                UE_LOG(LogConsoleManager, Warning, TEXT("Unknown verbosity %s"), *ShowForMessage(Args[1]));
                return;
            }
            Category->SetVerbosity(Verbosity);
        }
        // Reads the level back instead of echoing the argument, because SetVerbosity caps it at
        // the category's compile-time limit: asking for VeryVerbose where the limit is Log shows
        // Log.
        UE_LOG(LogConsoleManager, Display, TEXT("%s verbosity %s"), *Category->GetCategoryName().ToString(),
               ToString(Category->GetVerbosity()));
    }

    std::map<std::string, FEntry> Objects;
};
} // namespace

// Goes through text so that the virtual setter alone decides on priority and parsing, whatever
// type the variable holds.
bool IConsoleVariable::Set(float InValue, EConsoleVariableFlags SetBy)
{
    return Set(*LexToString(InValue), SetBy);
}

bool IConsoleVariable::Set(int32 InValue, EConsoleVariableFlags SetBy)
{
    return Set(*LexToString(InValue), SetBy);
}

// Built on first use, so static initializers in other units can register objects whatever order
// they run in.
IConsoleManager& IConsoleManager::Get()
{
    // Never destroyed: console objects of every unit unregister from it during static destruction.
    static FConsoleManager* Manager = new FConsoleManager;
    return *Manager;
}
