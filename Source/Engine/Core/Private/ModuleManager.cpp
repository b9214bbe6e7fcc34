/*
 * Keeps the list of statically registered modules and runs their life cycle. Registration only
 * stores a name and a function; LoadModule creates the module on first demand, starts it and notes
 * it in LoadOrder, which ShutdownModules works through backwards. The manager owns the module
 * objects and deletes each after its ShutdownModule call. It takes no lock, so calls from several
 * threads must not overlap.
 */
#include "Modules/ModuleManager.h"

#include "Logging/LogMacros.h"
#include "Misc/App.h"

DEFINE_LOG_CATEGORY_STATIC(LogModuleManager, Log, All);

FModuleManager& FModuleManager::Get()
{
    // Never destroyed: registrants of every unit unregister from it during static destruction.
    static FModuleManager* Manager = new FModuleManager;
    return *Manager;
}

bool FModuleManager::RegisterStaticModule(const FName& Name, FInitializeModuleFunction Initialize)
{
    // Names must be unique because the lookups stop at the first entry that matches.
    if (Name.IsNone() || !Initialize ||
        Entries.ContainsByPredicate([&Name](const FEntry& Entry) { return Entry.Name == Name; }))
    {
        UE_LOG(LogModuleManager, Error, TEXT("Module %s cannot be registered (no name, or registered twice)"),
               *Name.ToString());
        return false;
    }
    Entries.Add({Name, Initialize, nullptr});
    return true;
}

void FModuleManager::UnregisterStaticModule(const FName& Name)
{
    const int32 Index = Entries.IndexOfByPredicate([&Name](const FEntry& Entry) { return Entry.Name == Name; });
    if (Index == INDEX_NONE)
    {
        return;
    }
    // A module still loaded is shut down and deleted before its entry goes, since the entry holds
    // the only pointer the manager has to it. Its name also leaves LoadOrder, so ShutdownModules
    // does not come back to it.
    if (IModuleInterface* Module = Entries[Index].Module)
    {
        Module->ShutdownModule();
        delete Module;
        LoadOrder.Remove(Name);
    }
    Entries.RemoveAt(Index);
}

IModuleInterface* FModuleManager::LoadModule(const FName& Name)
{
    FEntry* Entry = Entries.FindByPredicate([&Name](const FEntry& Candidate) { return Candidate.Name == Name; });
    if (!Entry)
    {
        return nullptr;
    }
    if (!Entry->Module)
    {
        IModuleInterface* Module = Entry->Initialize();
        // Stored before StartupModule runs, so a LoadModule call for the same name from within it
        // gets this instance instead of creating a second one.
        Entry->Module = Module;
        LoadOrder.Add(Name);
        Module->StartupModule();
        UE_LOG(LogModuleManager, Verbose, TEXT("Module %s started"), *Name.ToString());
    }
    return Entry->Module;
}

// Never loads anything: null means either that the name is not registered or that the module is
// not loaded at the moment.
IModuleInterface* FModuleManager::GetModule(const FName& Name) const
{
    const FEntry* Entry = Entries.FindByPredicate([&Name](const FEntry& Candidate) { return Candidate.Name == Name; });
    return Entry ? Entry->Module : nullptr;
}

TArray<FName> FModuleManager::GetRegisteredModuleNames() const
{
    TArray<FName> Names;
    for (const FEntry& Entry : Entries)
    {
        Names.Add(Entry.Name);
    }
    return Names;
}

void FModuleManager::StartupModules()
{
    // Runs over a copy of the names, so a module that changes Entries while starting does not
    // disturb the loop. Modules already loaded are left as they are.
    for (const FName& Name : GetRegisteredModuleNames())
    {
        LoadModule(Name);
    }
}

void FModuleManager::ShutdownModules()
{
    while (!LoadOrder.IsEmpty())
    {
        // Last loaded goes first: A, B, C are shut down as C, B, A. The entries stay registered
        // with a null Module, so LoadModule can create them afresh.
        const FName Name = LoadOrder.Pop();
        FEntry* Entry = Entries.FindByPredicate([&Name](const FEntry& Candidate) { return Candidate.Name == Name; });
        if (Entry && Entry->Module)
        {
            Entry->Module->ShutdownModule();
            delete Entry->Module;
            Entry->Module = nullptr;
        }
    }
}

// Works by side effect: defining an object of this type sets the project name.
FPrimaryGameModuleTargetName::FPrimaryGameModuleTargetName(const TCHAR* TargetName)
{
    FApp::SetProjectName(TargetName);
}
