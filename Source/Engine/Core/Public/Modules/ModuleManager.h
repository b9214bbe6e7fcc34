#pragma once

// Statically linked modules register by name at static initialisation:
//   IMPLEMENT_MODULE(FDefaultModuleImpl, SailCore)
//   IMPLEMENT_PRIMARY_GAME_MODULE(FDefaultGameModuleImpl, Orvane, "Orvane")   also sets the target name
// The program starts them with StartupModules (in registration order) and shuts them down with
// ShutdownModules (in reverse order); the manager owns and deletes the module objects.

#include "Containers/Array.h"
#include "CoreTypes.h"
#include "Modules/ModuleInterface.h"
#include "UObject/NameTypes.h"

using FInitializeModuleFunction = IModuleInterface* (*)();

class FModuleManager
{
public:
    // The manager exists for the whole process.
    static FModuleManager& Get();

    // False (and nothing registered) when the name is taken.
    bool RegisterStaticModule(const FName& Name, FInitializeModuleFunction Initialize);
    void UnregisterStaticModule(const FName& Name);

    // Creates and starts the module on first call; null for an unknown name.
    IModuleInterface* LoadModule(const FName& Name);
    IModuleInterface* GetModule(const FName& Name) const;
    bool IsModuleLoaded(const FName& Name) const { return GetModule(Name) != nullptr; }
    TArray<FName> GetRegisteredModuleNames() const;

    void StartupModules();
    void ShutdownModules();

private:
    FModuleManager() = default;
    struct FEntry
    {
        FName Name;
        FInitializeModuleFunction Initialize = nullptr;
        IModuleInterface* Module = nullptr;
    };
    TArray<FEntry> Entries;
    TArray<FName> LoadOrder;
};

class FStaticallyLinkedModuleRegistrant
{
public:
    FStaticallyLinkedModuleRegistrant(const TCHAR* Name, FInitializeModuleFunction Initialize) : ModuleName(Name)
    {
        FModuleManager::Get().RegisterStaticModule(ModuleName, Initialize);
    }
    ~FStaticallyLinkedModuleRegistrant() { FModuleManager::Get().UnregisterStaticModule(ModuleName); }
    FStaticallyLinkedModuleRegistrant(const FStaticallyLinkedModuleRegistrant&) = delete;
    FStaticallyLinkedModuleRegistrant& operator=(const FStaticallyLinkedModuleRegistrant&) = delete;

private:
    FName ModuleName;
};

// Sets the target name (FApp::GetProjectName) at static initialisation.
class FPrimaryGameModuleTargetName
{
public:
    explicit FPrimaryGameModuleTargetName(const TCHAR* TargetName);
};

#define IMPLEMENT_MODULE(ModuleImplClass, ModuleName)                                                                  \
    static IModuleInterface* InitializeModule##ModuleName()                                                            \
    {                                                                                                                  \
        return new ModuleImplClass();                                                                                  \
    }                                                                                                                  \
    static FStaticallyLinkedModuleRegistrant ModuleRegistrant##ModuleName(TEXT(#ModuleName),                           \
                                                                          &InitializeModule##ModuleName);

#define IMPLEMENT_GAME_MODULE(ModuleImplClass, ModuleName) IMPLEMENT_MODULE(ModuleImplClass, ModuleName)

#define IMPLEMENT_PRIMARY_GAME_MODULE(ModuleImplClass, ModuleName, GameName)                                           \
    static FPrimaryGameModuleTargetName PrimaryGameModuleTargetName##ModuleName(TEXT(GameName));                       \
    IMPLEMENT_GAME_MODULE(ModuleImplClass, ModuleName)
