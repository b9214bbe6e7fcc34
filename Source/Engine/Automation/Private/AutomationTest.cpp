/*
 * Implements the test base class and the registry that holds the tests. Constructing a test adds
 * its pointer to the registry, and destroying it takes the pointer out again. RunSingleTest clears
 * the test's events, calls the body and builds the result from the returned value and the events
 * left behind. The checks report through AddErrorAt, which appends to that event list, so a failed
 * check marks the run as failed even if the body goes on and returns true.
 */
#include "Misc/AutomationTest.h"

DEFINE_LOG_CATEGORY_STATIC(LogAutomationTest, Log, All);

namespace
{
// Absent text prints as nullptr without quotes, which keeps it apart from a string that contains
// that word.
FString Quoted(const TCHAR* Text)
{
    return Text ? FString::Printf(TEXT("\"%s\""), Text) : FString(TEXT("nullptr"));
}

// Null matches only null: a null and an empty string differ. The null test must come first,
// because the comparison below builds strings from both pointers.
bool StringsMatch(const TCHAR* Actual, const TCHAR* Expected)
{
    if (!Actual || !Expected)
    {
        return !Actual && !Expected;
    }
    return FString(Actual).Equals(FString(Expected), ESearchCase::IgnoreCase);
}

FAutomationEvent MakeEvent(FAutomationEvent::EType Type, const FString& Message, const FAutomationCallSite& Location)
{
    FAutomationEvent Event;
    Event.Type = Type;
    Event.Message = Message;
    Event.File = FString(Location.File);
    Event.Line = Location.Line;
    return Event;
}
} // namespace

// Only the name and the pointer are used during registration. The derived part does not exist yet,
// so registration must not call the test's virtual methods. A refused registration leaves the
// object usable but absent from the registry.
FAutomationTestBase::FAutomationTestBase(const FString& InName, bool bInComplexTask)
    : TestName(InName), bComplexTask(bInComplexTask)
{
    FAutomationTestFramework::Get().RegisterAutomationTest(InName, this);
}

FAutomationTestBase::~FAutomationTestBase()
{
    FAutomationTestFramework& Framework = FAutomationTestFramework::Get();
    // A test refused as a duplicate shares its name with the registered one. Comparing pointers
    // keeps its destruction from removing the other test's entry.
    if (Framework.FindTest(TestName) == this)
    {
        Framework.UnregisterAutomationTest(TestName);
    }
}

void FAutomationTestBase::AddError(const FString& InError, int32 /*StackOffset*/, const FAutomationCallSite& Location)
{
    AddErrorAt(InError, Location);
}

void FAutomationTestBase::AddErrorAt(const FString& InError, const FAutomationCallSite& Location)
{
    Events.Add(MakeEvent(FAutomationEvent::EType::Error, InError, Location));
}

// The event keeps its empty File and zero Line, so the runner prints it without a location.
void FAutomationTestBase::AddInfo(const FString& InLogItem, int32 /*StackOffset*/, bool /*bCaptureStack*/)
{
    FAutomationEvent Event;
    Event.Type = FAutomationEvent::EType::Info;
    Event.Message = InLogItem;
    Events.Add(Event);
}

bool FAutomationTestBase::HasAnyErrors() const
{
    return Events.ContainsByPredicate(
        [](const FAutomationEvent& Event) { return Event.Type == FAutomationEvent::EType::Error; });
}

// The other string overloads end up here, so null handling, case rules and message text are the
// same for all of them. The message names the expected value first, the reverse of the parameter
// order.
bool FAutomationTestBase::TestEqual(const FString& What, const TCHAR* Actual, const TCHAR* Expected,
                                    const FAutomationCallSite& Location)
{
    if (StringsMatch(Actual, Expected))
    {
        return true;
    }
    AddErrorAt(
        FString::Printf(TEXT("Expected '%s' to be %s, but it was %s."), *What, *Quoted(Expected), *Quoted(Actual)),
        Location);
    return false;
}

bool FAutomationTestBase::TestEqual(const FString& What, const FString& Actual, const FString& Expected,
                                    const FAutomationCallSite& Location)
{
    // Location is passed on explicitly; left to its default, it would name this line instead of
    // the caller's.
    return TestEqual(What, *Actual, *Expected, Location);
}

bool FAutomationTestBase::TestEqual(const FString& What, const FString& Actual, const TCHAR* Expected,
                                    const FAutomationCallSite& Location)
{
    return TestEqual(What, *Actual, Expected, Location);
}

bool FAutomationTestBase::TestEqual(const FString& What, const TCHAR* Actual, const FString& Expected,
                                    const FAutomationCallSite& Location)
{
    return TestEqual(What, Actual, *Expected, Location);
}

bool FAutomationTestBase::TestEqual(const FString& What, double Actual, double Expected, double Tolerance,
                                    const FAutomationCallSite& Location)
{
    // The bound is inclusive, so a tolerance of 0 accepts equal finite values. Two equal
    // infinities fail, because their difference is NaN.
    if (std::fabs(Actual - Expected) <= Tolerance)
    {
        return true;
    }
    AddErrorAt(FString::Printf(TEXT("Expected '%s' to be %f, but it was %f and outside tolerance %f."), *What, Expected,
                               Actual, Tolerance),
               Location);
    return false;
}

bool FAutomationTestBase::TestEqual(const FString& What, const FVector& Actual, const FVector& Expected,
                                    float Tolerance, const FAutomationCallSite& Location)
{
    const double T = Tolerance;
    // Each axis is checked separately, not the distance: with tolerance 1, an offset of (0.9, 0.9,
    // 0.9) passes although its length is about 1.56.
    if (std::fabs(Actual.X - Expected.X) <= T && std::fabs(Actual.Y - Expected.Y) <= T &&
        std::fabs(Actual.Z - Expected.Z) <= T)
    {
        return true;
    }
    AddErrorAt(FString::Printf(TEXT("Expected '%s' to be %s, but it was %s and outside tolerance %f."), *What,
                               *Expected.ToString(), *Actual.ToString(), T),
               Location);
    return false;
}

bool FAutomationTestBase::TestTrue(const FString& What, bool bValue, const FAutomationCallSite& Location)
{
    if (bValue)
    {
        return true;
    }
    AddErrorAt(FString::Printf(TEXT("Expected '%s' to be true."), *What), Location);
    return false;
}

bool FAutomationTestBase::TestFalse(const FString& What, bool bValue, const FAutomationCallSite& Location)
{
    if (!bValue)
    {
        return true;
    }
    AddErrorAt(FString::Printf(TEXT("Expected '%s' to be false."), *What), Location);
    return false;
}

FAutomationTestFramework& FAutomationTestFramework::Get()
{
    // Never destroyed: tests of every unit unregister from it during static destruction.
    static FAutomationTestFramework* Framework = new FAutomationTestFramework;
    return *Framework;
}

bool FAutomationTestFramework::RegisterAutomationTest(const FString& InTestNameToRegister,
                                                      FAutomationTestBase* InTestToRegister)
{
    if (InTestNameToRegister.IsEmpty() || !InTestToRegister)
    {
        UE_LOG(LogAutomationTest, Error, TEXT("A test without a name cannot be registered"));
        return false;
    }
    // Names stay unique in Tests, which lets lookup and removal stop at the first match. The first
    // registration wins.
    if (FindTest(InTestNameToRegister))
    {
        UE_LOG(LogAutomationTest, Error, TEXT("Test %s is registered twice; the second one is ignored"),
               *InTestNameToRegister);
        return false;
    }
    Tests.Add(InTestToRegister);
    return true;
}

// Removes the entry but does not delete the test, which the registry does not own. An unknown name
// returns false and changes nothing.
bool FAutomationTestFramework::UnregisterAutomationTest(const FString& InTestNameToUnregister)
{
    const int32 Index = Tests.IndexOfByPredicate([&InTestNameToUnregister](const FAutomationTestBase* Test) {
        return Test->GetTestName().Equals(InTestNameToUnregister);
    });
    if (Index == INDEX_NONE)
    {
        return false;
    }
    Tests.RemoveAt(Index);
    return true;
}

FAutomationTestBase* FAutomationTestFramework::FindTest(const FString& InTestName) const
{
    // The search yields a pointer to the array element, itself a pointer, so it is checked before
    // being dereferenced.
    FAutomationTestBase* const* Found = Tests.FindByPredicate(
        [&InTestName](const FAutomationTestBase* Test) { return Test->GetTestName().Equals(InTestName); });
    return Found ? *Found : nullptr;
}

// Returns a copy of the list, so a caller's loop is not disturbed if tests register or unregister
// meanwhile; the pointers still refer to the live tests.
TArray<FAutomationTestBase*> FAutomationTestFramework::GetAllTests() const
{
    return Tests;
}

FAutomationTestResult FAutomationTestFramework::RunSingleTest(FAutomationTestBase& Test, const FString& Parameters)
{
    // The same test object may run several times, once per case. Without clearing first, an error
    // from an earlier case would fail this one too.
    Test.ClearExecutionInfo();
    FAutomationTestResult Result;
    Result.bReturnedTrue = Test.RunTest(Parameters);
    // The events are copied into the result, so they survive the clearing done by the next run.
    Result.Events = Test.GetEvents();
    Result.bSucceeded = Result.bReturnedTrue && !Test.HasAnyErrors();
    return Result;
}
