#pragma once

// Console variables and commands.
//
//   static TAutoConsoleVariable<float> CVarWindSpeed(TEXT("sail.WindSpeed"), 6.0f,
//       TEXT("True wind speed, m/s (0 to 40)."), ECVF_Default);
//   const float Speed = CVarWindSpeed.GetValueOnGameThread();
//   CVarWindSpeed->Set(TEXT("8"), ECVF_SetByConsole);
//
//   static FAutoConsoleCommand CameraOrbitCommand(TEXT("sail.CameraOrbit"), TEXT("help"),
//       FConsoleCommandWithArgsDelegate::CreateStatic(&HandleCameraOrbitCommand));
//
// The automatic objects register at static initialisation and unregister when destroyed. This works
// in any order of the program's units: the manager is made on first use and never destroyed, so an
// object may register before the manager's own unit has made its statics, and unregister after the
// game has shut down, during static destruction. Names are compared without regard to the case of
// ASCII letters.
//
// A variable set from text parses it with LexTryParseString (Misc/Lex.h); text that does not parse
// leaves the value unchanged (the set reports false). "nan" and "inf" (any sign) are taken as they
// are, so a reader that needs a finite value tests it. A float variable holds single precision: the
// text's number rounded to the nearest float, so every text "%g" writes ("0.8", "1e-05", "1.5e+06",
// "-0") reads back, and a decimal beyond the float range gives an infinity. A set whose priority
// (ECVF_SetBy...) is below that of the last set taken is ignored; ECVF_SetByConsole, the priority of
// a typed value, is the highest. Variables are read and written on the game thread, and a value taken
// is what the very next read returns (there is no copy for another thread to catch up with).

#include "Containers/Array.h"
#include "Containers/String.h"
#include "CoreTypes.h"
#include "Delegates/Delegate.h"
#include "Misc/OutputDevice.h"

#include <type_traits>

class UWorld;

enum EConsoleVariableFlags : uint32
{
    ECVF_Default = 0x0,
    // Only code may set it; the console reports it as read-only.
    ECVF_ReadOnly = 0x4,

    // Set-by priorities, lowest first, in the top byte.
    ECVF_SetByMask = 0xff000000,
    ECVF_SetByConstructor = 0x00000000,
    ECVF_SetByScalability = 0x01000000,
    ECVF_SetByGameSetting = 0x02000000,
    ECVF_SetByProjectSetting = 0x03000000,
    ECVF_SetBySystemSettingsIni = 0x04000000,
    ECVF_SetByDeviceProfile = 0x05000000,
    ECVF_SetByConsoleVariablesIni = 0x06000000,
    ECVF_SetByCommandline = 0x07000000,
    ECVF_SetByCode = 0x08000000,
    ECVF_SetByConsole = 0x09000000,
};

inline constexpr EConsoleVariableFlags operator|(EConsoleVariableFlags A, EConsoleVariableFlags B)
{
    return static_cast<EConsoleVariableFlags>(static_cast<uint32>(A) | static_cast<uint32>(B));
}

DECLARE_DELEGATE(FConsoleCommandDelegate);
DECLARE_DELEGATE_OneParam(FConsoleCommandWithArgsDelegate, const TArray<FString>&);
DECLARE_DELEGATE_OneParam(FConsoleCommandWithWorldDelegate, UWorld*);
DECLARE_DELEGATE_TwoParams(FConsoleCommandWithWorldAndArgsDelegate, const TArray<FString>&, UWorld*);

class IConsoleVariable;
class IConsoleCommand;

class IConsoleObject
{
public:
    virtual ~IConsoleObject() = default;
    virtual const TCHAR* GetHelp() const = 0;
    // The flags it was registered with (without the set-by priority).
    virtual EConsoleVariableFlags GetFlags() const = 0;
    virtual IConsoleVariable* AsVariable() { return nullptr; }
    virtual IConsoleCommand* AsCommand() { return nullptr; }
};

class IConsoleVariable : public IConsoleObject
{
public:
    // Sets from text at priority SetBy (see the top of this header); true when the value was taken.
    virtual bool Set(const TCHAR* InValue, EConsoleVariableFlags SetBy = ECVF_SetByCode) = 0;
    virtual int32 GetInt() const = 0;
    virtual float GetFloat() const = 0;
    // The value as text: floats in their shortest exact form ("0.7", "6"), integers in decimal.
    virtual FString GetString() const = 0;
    bool GetBool() const { return GetInt() != 0; }
    // The priority of the last set that was taken (ECVF_SetByConstructor before any).
    virtual EConsoleVariableFlags GetLastSetBy() const = 0;

    bool Set(float InValue, EConsoleVariableFlags SetBy = ECVF_SetByCode);
    bool Set(int32 InValue, EConsoleVariableFlags SetBy = ECVF_SetByCode);
    IConsoleVariable* AsVariable() override { return this; }
};

class IConsoleCommand : public IConsoleObject
{
public:
    // Runs the handler with the arguments (and the world, which may be null, for handlers that take
    // one); true when a handler was bound.
    virtual bool Execute(const TArray<FString>& Args, UWorld* InWorld, FOutputDevice& OutputDevice) = 0;
    IConsoleCommand* AsCommand() override { return this; }
};

class IConsoleManager
{
public:
    // The manager exists for the whole process.
    static IConsoleManager& Get();
    virtual ~IConsoleManager() = default;

    // Registering a name that is taken logs an error and returns the object already registered.
    virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, float DefaultValue, const TCHAR* Help,
                                                      EConsoleVariableFlags Flags = ECVF_Default) = 0;
    virtual IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, int32 DefaultValue, const TCHAR* Help,
                                                      EConsoleVariableFlags Flags = ECVF_Default) = 0;
    virtual IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help,
                                                    const FConsoleCommandDelegate& Command,
                                                    EConsoleVariableFlags Flags = ECVF_Default) = 0;
    virtual IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help,
                                                    const FConsoleCommandWithArgsDelegate& Command,
                                                    EConsoleVariableFlags Flags = ECVF_Default) = 0;
    virtual IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help,
                                                    const FConsoleCommandWithWorldDelegate& Command,
                                                    EConsoleVariableFlags Flags = ECVF_Default) = 0;
    virtual IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help,
                                                    const FConsoleCommandWithWorldAndArgsDelegate& Command,
                                                    EConsoleVariableFlags Flags = ECVF_Default) = 0;
    // Removes and deletes the object; pointers to it are invalid afterwards.
    virtual void UnregisterConsoleObject(IConsoleObject* Object) = 0;

    virtual IConsoleObject* FindConsoleObject(const TCHAR* Name) const = 0;
    virtual IConsoleVariable* FindConsoleVariable(const TCHAR* Name) const = 0;
    // The registered names starting with Prefix (any letter case), sorted.
    virtual TArray<FString> FindConsoleObjectNames(const TCHAR* Prefix) const = 0;

    // Executes one console line: "name value" sets a variable (with priority SetByConsole), "name" alone
    // writes its value, "command args..." runs a command with the arguments split at spaces. The
    // answer (and "Command not recognized: ..." for an unknown name) goes to Ar. True when the line
    // named a registered object.
    virtual bool ProcessUserConsoleInput(const TCHAR* Input, FOutputDevice& Ar, UWorld* InWorld) = 0;
};

// Registers an object on construction and unregisters it on destruction, if it registered it (a name
// registered twice keeps the first object).
class FAutoConsoleObject
{
public:
    FAutoConsoleObject(const FAutoConsoleObject&) = delete;
    FAutoConsoleObject& operator=(const FAutoConsoleObject&) = delete;

protected:
    struct FRegistration
    {
        IConsoleObject* Object = nullptr;
        bool bNew = false;
    };
    template <typename RegisterFunction> static FRegistration Register(const TCHAR* Name, RegisterFunction&& Function)
    {
        const bool bNew = IConsoleManager::Get().FindConsoleObject(Name) == nullptr;
        return {Function(), bNew};
    }

    explicit FAutoConsoleObject(const FRegistration& Registration)
        : Target(Registration.Object), bOwnsTarget(Registration.bNew)
    {
    }
    ~FAutoConsoleObject()
    {
        if (bOwnsTarget && Target)
        {
            IConsoleManager::Get().UnregisterConsoleObject(Target);
        }
    }

    IConsoleObject* Target = nullptr;

private:
    bool bOwnsTarget = false;
};

template <typename T> class TAutoConsoleVariable : public FAutoConsoleObject
{
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, int32>, "console variables are float or int32");

public:
    TAutoConsoleVariable(const TCHAR* Name, T DefaultValue, const TCHAR* Help,
                         EConsoleVariableFlags Flags = ECVF_Default)
        : FAutoConsoleObject(Register(
              Name, [&] { return IConsoleManager::Get().RegisterConsoleVariable(Name, DefaultValue, Help, Flags); }))
    {
    }

    T GetValueOnGameThread() const
    {
        if constexpr (std::is_same_v<T, float>)
        {
            return Variable()->GetFloat();
        }
        else
        {
            return Variable()->GetInt();
        }
    }
    IConsoleVariable* AsVariable() const { return Variable(); }
    IConsoleVariable* operator->() const { return Variable(); }
    IConsoleVariable& operator*() const { return *Variable(); }

private:
    IConsoleVariable* Variable() const { return static_cast<IConsoleVariable*>(Target); }
};

class FAutoConsoleCommand : public FAutoConsoleObject
{
public:
    template <typename DelegateType>
    requires(std::is_same_v<DelegateType, FConsoleCommandDelegate> ||
             std::is_same_v<DelegateType, FConsoleCommandWithArgsDelegate> ||
             std::is_same_v<DelegateType, FConsoleCommandWithWorldDelegate> ||
             std::is_same_v<DelegateType, FConsoleCommandWithWorldAndArgsDelegate>)
        FAutoConsoleCommand(const TCHAR* Name, const TCHAR* Help, const DelegateType& Command,
                            EConsoleVariableFlags Flags = ECVF_Default)
        : FAutoConsoleObject(
              Register(Name, [&] { return IConsoleManager::Get().RegisterConsoleCommand(Name, Help, Command, Flags); }))
    {
    }
    IConsoleCommand* AsCommand() const { return static_cast<IConsoleCommand*>(Target); }
};

// A command whose handler takes the world and the argument list.
class FAutoConsoleCommandWithWorldAndArgs : public FAutoConsoleCommand
{
public:
    FAutoConsoleCommandWithWorldAndArgs(const TCHAR* Name, const TCHAR* Help,
                                        const FConsoleCommandWithWorldAndArgsDelegate& Command,
                                        EConsoleVariableFlags Flags = ECVF_Default)
        : FAutoConsoleCommand(Name, Help, Command, Flags)
    {
    }
};
