// Console objects and modules registered and unregistered by static initialisation and destruction, as
// the game's are. This unit is linked before the engine's library, so its statics are made before the
// console manager's and the module manager's units have made any of theirs (their log categories
// among them).

#include "CoreMinimal.h"
#include "HAL/IConsoleManager.h"
#include "LogCapture.h"
#include "Modules/ModuleManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace
{
// Made first in this unit: it hears what the registrations below log during static initialisation.
FLogCapture StaticCapture;

// Destroyed after the objects below (it is made before them): in a process that is asked to, it tells
// on the error stream whether static destruction unregistered them.
struct FDestructionWitness
{
    ~FDestructionWitness()
    {
        if (bReport)
        {
            const bool bGone = IConsoleManager::Get().FindConsoleObject(TEXT("probe.Early")) == nullptr &&
                               IConsoleManager::Get().FindConsoleObject(TEXT("probe.EarlyCommand")) == nullptr;
            std::fprintf(stderr, "after static destruction the early objects are %s\n", bGone ? "gone" : "registered");
        }
    }
    bool bReport = false;
};
FDestructionWitness DestructionWitness;

int32 EarlyCommandRuns = 0;
TAutoConsoleVariable<float> CVarEarly(TEXT("probe.Early"), 1.5f, TEXT("Registered during static initialisation."));
TAutoConsoleVariable<float> CVarEarlyTwice(TEXT("probe.EARLY"), 2.5f, TEXT("The same name again."));
FAutoConsoleCommand EarlyCommand(TEXT("probe.EarlyCommand"), TEXT("Counts its runs."),
                                 FConsoleCommandDelegate::CreateLambda([] { ++EarlyCommandRuns; }));

IModuleInterface* MakeEarlyModule()
{
    return new FDefaultModuleImpl();
}
FStaticallyLinkedModuleRegistrant EarlyModule(TEXT("ProbeEarlyModule"), &MakeEarlyModule);
FStaticallyLinkedModuleRegistrant EarlyModuleTwice(TEXT("ProbeEarlyModule"), &MakeEarlyModule);

TEST(StaticRegistrationTest, ObjectsRegisteredBeforeTheManagersUnitWork)
{
    EXPECT_EQ(CVarEarly.GetValueOnGameThread(), 1.5f);
    EXPECT_EQ(CVarEarlyTwice.AsVariable(), CVarEarly.AsVariable()) << "the first registration stays";
    EXPECT_TRUE(CVarEarly->Set(TEXT("3.25"), ECVF_SetByConsole));
    EXPECT_EQ(CVarEarly.GetValueOnGameThread(), 3.25f);

    FLogCapture Out;
    EXPECT_TRUE(IConsoleManager::Get().ProcessUserConsoleInput(TEXT("probe.EarlyCommand"), Out, nullptr));
    EXPECT_EQ(EarlyCommandRuns, 1);
}

TEST(StaticRegistrationTest, EarlyDuplicatesAreReportedAsErrors)
{
    const FString Expected[] = {
        TEXT("LogConsoleManager: Error: Console object probe.EARLY is registered twice; the first one stays"),
        TEXT("LogModuleManager: Error: Module ProbeEarlyModule cannot be registered (no name, or registered twice)"),
    };
    for (const FString& Line : Expected)
    {
        EXPECT_TRUE(StaticCapture.Lines.Contains(Line))
            << *Line << " (lines heard during static initialisation: " << StaticCapture.Lines.Num() << ")";
    }
    EXPECT_TRUE(FModuleManager::Get().GetRegisteredModuleNames().Contains(FName(TEXT("ProbeEarlyModule"))));
}

TEST(StaticRegistrationDeathTest, StaticDestructionUnregistersSafely)
{
    EXPECT_EXIT(
        {
            DestructionWitness.bReport = true;
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "after static destruction the early objects are gone");
}
} // namespace
