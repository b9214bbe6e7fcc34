#pragma once

// A module: a named part of the program that the module manager starts after static initialisation
// and shuts down before exit.

class IModuleInterface
{
public:
    virtual ~IModuleInterface() = default;
    virtual void StartupModule() {}
    virtual void ShutdownModule() {}
    virtual bool IsGameModule() const { return false; }
};

// A module with no start-up or shutdown work.
class FDefaultModuleImpl : public IModuleInterface
{
};

// The same for a game module: it answers true to IsGameModule.
class FDefaultGameModuleImpl : public FDefaultModuleImpl
{
public:
    bool IsGameModule() const override { return true; }
};
