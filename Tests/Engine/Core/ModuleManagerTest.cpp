/*
 * Registers two probe modules statically and checks how FModuleManager starts, finds and stops
 * them. Each probe writes to the shared Events list as it starts or stops, which turns the order
 * of calls into text to compare. The list is emptied before each phase, so that only that phase's
 * events are seen.
 */
#include "Modules/ModuleManager.h"
#include "CoreMinimal.h"
#include "Misc/App.h"

#include <gtest/gtest.h>

namespace
{
TArray<FString> Events;

class FProbeModule : public FDefaultModuleImpl
{
public:
    void StartupModule() override { Events.Add(TEXT("start probe")); }
    void ShutdownModule() override { Events.Add(TEXT("stop probe")); }
};

class FProbeGameModule : public FDefaultGameModuleImpl
{
public:
    void StartupModule() override { Events.Add(TEXT("start game")); }
    void ShutdownModule() override { Events.Add(TEXT("stop game")); }
};
} // namespace

// Registration follows the order of these two lines, and the start order expected below rests on
// it.
IMPLEMENT_MODULE(FProbeModule, ProbeCore)
IMPLEMENT_PRIMARY_GAME_MODULE(FProbeGameModule, ProbeGame, "ProbeGame")

namespace
{
TEST(ModuleManager, StartsInOrderAndStopsInReverse)
{
    FModuleManager& Manager = FModuleManager::Get();
    const TArray<FName> Names = Manager.GetRegisteredModuleNames();
    ASSERT_TRUE(Names.Contains(FName(TEXT("ProbeCore"))));
    EXPECT_LT(Names.Find(FName(TEXT("ProbeCore"))), Names.Find(FName(TEXT("ProbeGame"))));
    // Needs the modules to be stopped at this point, so a test that starts them has to shut them
    // down again.
    EXPECT_FALSE(Manager.IsModuleLoaded(FName(TEXT("ProbeCore"))));

    Events.Reset();
    Manager.StartupModules();
    Manager.StartupModules(); // a started module is not started again
    EXPECT_EQ(Events, (TArray<FString>{TEXT("start probe"), TEXT("start game")}));
    EXPECT_TRUE(Manager.GetModule(FName(TEXT("ProbeGame")))->IsGameModule());
    EXPECT_FALSE(Manager.GetModule(FName(TEXT("ProbeCore")))->IsGameModule());
    EXPECT_EQ(Manager.LoadModule(FName(TEXT("NoSuchModule"))), nullptr);

    Events.Reset();
    Manager.ShutdownModules();
    EXPECT_EQ(Events, (TArray<FString>{TEXT("stop game"), TEXT("stop probe")}));
    EXPECT_FALSE(Manager.IsModuleLoaded(FName(TEXT("ProbeGame"))));
}

TEST(ModuleManager, PrimaryGameModuleSetsTheTargetName)
{
    EXPECT_STREQ(FApp::GetProjectName(), "ProbeGame");
}

TEST(ModuleManager, NameRegisteredTwiceIsRefused)
{
    // ProbeCore is already taken by the macro above, so the call returns false.
    EXPECT_FALSE(FModuleManager::Get().RegisterStaticModule(
        FName(TEXT("ProbeCore")), []() -> IModuleInterface* { return new FDefaultModuleImpl; }));
}
} // namespace
