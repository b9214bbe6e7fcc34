/*
 * Exercises the test framework itself: which assertions pass, what error text a failed one
 * records, how a run's outcome is formed and how long a test stays registered. Bodies come either
 * from a FScriptedTest built on the spot or from a probe test found by class name, and
 * RunSingleTest turns a run into a result whose events and flags are then compared. Scripted tests
 * share the one framework registry with the probe tests, so their names must not clash and each
 * must go out of scope before its name can be used again.
 */
#include "Misc/AutomationTest.h"
#include "ProbeTests.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace
{
// A test whose body is given by the case; registered under its own name for its lifetime.
class FScriptedTest : public FAutomationTestBase
{
public:
    // The base constructor registers the name, before Body is set; this is harmless as the body is
    // called only when the test is run.
    FScriptedTest(const FString& Name, std::function<bool(FScriptedTest&)> InBody)
        : FAutomationTestBase(Name, false), Body(std::move(InBody))
    {
    }
    EAutomationTestFlags GetTestFlags() const override { return EAutomationTestFlags::EditorContext; }
    FString GetTestDisplayName() const override { return TEXT("Scripted.") + GetTestName(); }
    uint32 GetRequiredDeviceCount() const override { return 1; }
    FString GetSourceFilePath() const override { return FString(TEXT(__FILE__)); }
    int32 GetSourceFileLine() const override { return __LINE__; }
    // Adds one name and one command, so the two arrays stay paired by index; the empty command is
    // the parameter string of a test without variants.
    void GetTests(TArray<FString>& OutNames, TArray<FString>& OutCommands) const override
    {
        OutNames.Add(GetTestDisplayName());
        OutCommands.Add(FString());
    }
    // Hands the test itself to the body, so that its assertions record their events on this
    // object.
    bool RunTest(const FString& /*Parameters*/) override { return Body(*this); }
    bool IsStressTest() const override { return false; }

private:
    std::function<bool(FScriptedTest&)> Body;
};

struct FAssertionCase
{
    // Also becomes the GoogleTest case name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* Name;
    std::function<bool(FScriptedTest&)> Check; // makes one assertion and returns its result
    // Expected both as the assertion's return value and as the outcome of the whole run.
    bool bPasses;
    const char* ErrorText; // the one error recorded on failure
};

// Prints the readable name in GoogleTest's messages; it is found through the namespace of
// FAssertionCase.
void PrintTo(const FAssertionCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

// At namespace scope, so the lambdas made by ASSERTION can use it without a capture.
const double NaN = std::numeric_limits<double>::quiet_NaN();

// The values run from 0 to 2 and appear as numbers in the error text: Luffing against Drawing
// reads "to be 2, but it was 1".
enum class EProbeState : uint8
{
    Lowered,
    Luffing,
    Drawing
};

class AssertionRuleTest : public ::testing::TestWithParam<FAssertionCase>
{
};

// Runs one assertion inside a scripted test and checks three things that must agree: the returned
// bool, the outcome of the run and the recorded events.
TEST_P(AssertionRuleTest, PassRuleAndFailureText)
{
    const FAssertionCase& Case = GetParam();
    bool bReturned = false;
    // Captures by reference, which holds because Case and bReturned outlive the run below.
    FScriptedTest Test(FString(Case.Name), [&](FScriptedTest& Self) {
        bReturned = Case.Check(Self);
        // True even after a failed check, so the run can fail only through the recorded error and
        // not through the return value.
        return true;
    });
    const FAutomationTestResult Result = FAutomationTestFramework::Get().RunSingleTest(Test, FString());

    EXPECT_EQ(bReturned, Case.bPasses);
    EXPECT_EQ(Result.bSucceeded, Case.bPasses);
    if (Case.bPasses)
    {
        // A passing assertion leaves no trace, not even an Info event.
        EXPECT_TRUE(Result.Events.IsEmpty());
    }
    else
    {
        // Must stop on a wrong count, since the next lines read Events[0].
        ASSERT_EQ(Result.Events.Num(), 1);
        EXPECT_EQ(Result.Events[0].Type, FAutomationEvent::EType::Error);
        EXPECT_STREQ(*Result.Events[0].Message, Case.ErrorText);
        // The location is where the assertion is written, which for these cases is the table
        // below. Only the end of the path is compared, as the directory depends on the build.
        EXPECT_TRUE(Result.Events[0].File.EndsWith(TEXT("AutomationTestTest.cpp"))) << *Result.Events[0].File;
    }
}

// Wraps one member call on T as a table entry. The commas between the call's arguments are
// protected by its parentheses; a comma outside parentheses, for example inside braces, would
// split the macro argument.
#define ASSERTION(Expression) [](FScriptedTest& T) { return T.Expression; }

// Strings ignore the case of ASCII letters only, and two null strings are equal while one null is
// not. Numbers pass when the difference is at most the tolerance: 1.5 against 1.0 passes with 0.5.
// A NaN in either value or in the tolerance fails, even NaN against NaN. Vectors are judged by
// component, so 0.5 in Z alone breaks a tolerance of 0.1. The default tolerance lies just under
// 1e-4: a difference of 0.00009999 passes, but 0.000099999999 fails although the text shows it as
// 0.000100.
INSTANTIATE_TEST_SUITE_P(
    Assertions, AssertionRuleTest,
    ::testing::Values(
        FAssertionCase{"StringSame", ASSERTION(TestEqual(TEXT("s"), TEXT("abc"), TEXT("abc"))), true, ""},
        FAssertionCase{"StringAsciiCase",
                       ASSERTION(TestEqual(TEXT("s"), FString(TEXT("Saved/SHOTS")), TEXT("saved/shots"))), true, ""},
        FAssertionCase{"StringNonAsciiCase",
                       ASSERTION(TestEqual(TEXT("s"), TEXT("\xC3\x89t\xC3\xA9"), TEXT("\xC3\xA9t\xC3\xA9"))), false,
                       "Expected 's' to be \"\xC3\xA9t\xC3\xA9\", but it was \"\xC3\x89t\xC3\xA9\"."},
        FAssertionCase{"StringDiffers", ASSERTION(TestEqual(TEXT("name"), TEXT("evil name"), TEXT("evilname"))), false,
                       "Expected 'name' to be \"evilname\", but it was \"evil name\"."},
        FAssertionCase{"StringPrefixOnly", ASSERTION(TestEqual(TEXT("s"), TEXT("ab"), FString(TEXT("abc")))), false,
                       "Expected 's' to be \"abc\", but it was \"ab\"."},
        FAssertionCase{
            "StringBothAbsent",
            ASSERTION(TestEqual(TEXT("s"), static_cast<const TCHAR*>(nullptr), static_cast<const TCHAR*>(nullptr))),
            true, ""},
        FAssertionCase{"StringActualAbsent",
                       ASSERTION(TestEqual(TEXT("s"), static_cast<const TCHAR*>(nullptr), TEXT("a"))), false,
                       "Expected 's' to be \"a\", but it was nullptr."},
        FAssertionCase{"StringExpectedAbsent",
                       ASSERTION(TestEqual(TEXT("s"), TEXT("a"), static_cast<const TCHAR*>(nullptr))), false,
                       "Expected 's' to be nullptr, but it was \"a\"."},
        FAssertionCase{"Int32Equal", ASSERTION(TestEqual(TEXT("n"), -5, -5)), true, ""},
        FAssertionCase{"Int32Differs", ASSERTION(TestEqual(TEXT("fourteen lines"), 13, 14)), false,
                       "Expected 'fourteen lines' to be 14, but it was 13."},
        FAssertionCase{"Int64Differs", ASSERTION(TestEqual(TEXT("steps"), int64(50000000000), int64(50000000001))),
                       false, "Expected 'steps' to be 50000000001, but it was 50000000000."},
        FAssertionCase{"Int64AgainstLiteral", ASSERTION(TestEqual(TEXT("steps"), int64(-3), 4)), false,
                       "Expected 'steps' to be 4, but it was -3."},
        FAssertionCase{"UInt64Differs",
                       ASSERTION(TestEqual(TEXT("seed"), std::numeric_limits<uint64>::max(), uint64(0))), false,
                       "Expected 'seed' to be 0, but it was 18446744073709551615."},
        FAssertionCase{"EnumEqual", ASSERTION(TestEqual(TEXT("state"), EProbeState::Drawing, EProbeState::Drawing)),
                       true, ""},
        FAssertionCase{"EnumDiffers", ASSERTION(TestEqual(TEXT("state"), EProbeState::Luffing, EProbeState::Drawing)),
                       false, "Expected 'state' to be 2, but it was 1."},
        FAssertionCase{"BoolDiffers", ASSERTION(TestEqual(TEXT("flag"), false, true)), false,
                       "Expected 'flag' to be 1, but it was 0."},
        FAssertionCase{"FloatDefaultTolerance", ASSERTION(TestEqual(TEXT("f"), 0.7f, 0.7)), true, ""},
        FAssertionCase{"DoubleAtTolerance", ASSERTION(TestEqual(TEXT("d"), 1.5, 1.0, 0.5)), true, ""},
        FAssertionCase{"DoubleOutside", ASSERTION(TestEqual(TEXT("d"), 1.0, 1.001, 1e-4)), false,
                       "Expected 'd' to be 1.001000, but it was 1.000000 and outside tolerance 0.000100."},
        FAssertionCase{"DoubleNaNActual", ASSERTION(TestEqual(TEXT("d"), NaN, 0.0, 1e9)), false,
                       "Expected 'd' to be 0.000000, but it was nan and outside tolerance 1000000000.000000."},
        FAssertionCase{"DoubleNaNBoth", ASSERTION(TestEqual(TEXT("d"), NaN, NaN, 1.0)), false,
                       "Expected 'd' to be nan, but it was nan and outside tolerance 1.000000."},
        FAssertionCase{"DoubleNaNTolerance", ASSERTION(TestEqual(TEXT("d"), 1.0, 1.0, NaN)), false,
                       "Expected 'd' to be 1.000000, but it was 1.000000 and outside tolerance nan."},
        // The default tolerance is the single-precision 1e-4 (9.999999747378752e-05).
        FAssertionCase{"DefaultToleranceInside", ASSERTION(TestEqual(TEXT("seconds"), 12.5, 12.50009999)), true, ""},
        FAssertionCase{"DefaultToleranceOutside", ASSERTION(TestEqual(TEXT("seconds"), 12.5, 12.500099999999)), false,
                       "Expected 'seconds' to be 12.500100, but it was 12.500000 and outside tolerance 0.000100."},
        FAssertionCase{"VectorInside", ASSERTION(TestEqual(TEXT("v"), FVector(1, 2, 3), FVector(1.00005, 2, 3))), true,
                       ""},
        FAssertionCase{"VectorOneComponentOutside",
                       ASSERTION(TestEqual(TEXT("v"), FVector(0, 0, 0), FVector(0, 0, 0.5), 0.1f)), false,
                       "Expected 'v' to be X=0.000 Y=0.000 Z=0.500, but it was X=0.000 Y=0.000 Z=0.000 and outside "
                       "tolerance 0.100000."},
        FAssertionCase{"VectorNaN", ASSERTION(TestEqual(TEXT("v"), FVector(NaN, 0, 0), FVector(0, 0, 0), 1.0f)), false,
                       "Expected 'v' to be X=0.000 Y=0.000 Z=0.000, but it was X=nan Y=0.000 Z=0.000 and outside "
                       "tolerance 1.000000."},
        FAssertionCase{"TrueHolds", ASSERTION(TestTrue(TEXT("valid"), true)), true, ""},
        FAssertionCase{"TrueFails", ASSERTION(TestTrue(TEXT("valid"), false)), false, "Expected 'valid' to be true."},
        FAssertionCase{"FalseHolds", ASSERTION(TestFalse(TEXT("absolute"), false)), true, ""},
        FAssertionCase{"FalseFails", ASSERTION(TestFalse(TEXT("absolute"), true)), false,
                       "Expected 'absolute' to be false."}),
    [](const ::testing::TestParamInfo<FAssertionCase>& Info) { return std::string(Info.param.Name); });

// A failed check records its error and lets the body continue, so the second error and the Info
// event after it are recorded too, in the order they happened.
TEST(AutomationTest, BodyGoesOnAfterFailedChecks)
{
    FAutomationTestBase* Test = FAutomationTestFramework::Get().FindTest(TEXT("FProbeFailTextsTest"));
    ASSERT_NE(Test, nullptr);
    const FAutomationTestResult Result = FAutomationTestFramework::Get().RunSingleTest(*Test, FString());

    EXPECT_FALSE(Result.bSucceeded);
    // The body's own return value is kept apart from the outcome: this body returned true and the
    // run failed through its errors alone.
    EXPECT_TRUE(Result.bReturnedTrue);
    ASSERT_EQ(Result.Events.Num(), 3);
    EXPECT_STREQ(*Result.Events[0].Message, "Expected 'first' to be true.");
    EXPECT_EQ(Result.Events[0].Line, ProbeTests::FailTextsFirstCheckLine);
    EXPECT_STREQ(*Result.Events[1].Message, "Expected 'second' to be 2, but it was 1.");
    EXPECT_EQ(Result.Events[2].Type, FAutomationEvent::EType::Info);
    EXPECT_STREQ(*Result.Events[2].Message, "still running");
}

TEST(AutomationTest, OutcomeFromErrorsAndReturnValue)
{
    struct FCase
    {
        bool bAddError;
        bool bReturn;
        bool bSucceeds;
    };
    // A run succeeds only with no error and a true return, so just the first of the four
    // combinations passes.
    const FCase Cases[] = {{false, true, true}, {true, true, false}, {false, false, false}, {true, false, false}};
    for (const FCase& Case : Cases)
    {
        // Destroyed at the end of each pass, which frees the name for the next pass to register
        // again.
        FScriptedTest Test(TEXT("FOutcomeTest"), [&Case](FScriptedTest& Self) {
            if (Case.bAddError)
            {
                Self.AddError(TEXT("broken"));
            }
            return Case.bReturn;
        });
        EXPECT_EQ(FAutomationTestFramework::Get().RunSingleTest(Test, FString()).bSucceeded, Case.bSucceeds)
            << "error " << Case.bAddError << ", returned " << Case.bReturn;
    }
}

TEST(AutomationTest, RunsAgainWithoutOldEvents)
{
    FAutomationTestBase* Test = FAutomationTestFramework::Get().FindTest(TEXT("FProbeFailTextsTest"));
    ASSERT_NE(Test, nullptr);
    // The first result is dropped on purpose; this run exists to leave events behind. If they were
    // kept, the second run would report 6 instead of 3.
    FAutomationTestFramework::Get().RunSingleTest(*Test, FString());
    EXPECT_EQ(FAutomationTestFramework::Get().RunSingleTest(*Test, FString()).Events.Num(), 3);
}

TEST(AutomationTest, InfoLineHasNoLocationAndDoesNotFail)
{
    FAutomationTestBase* Test = FAutomationTestFramework::Get().FindTest(TEXT("FProbePassInfoTest"));
    ASSERT_NE(Test, nullptr);
    const FAutomationTestResult Result = FAutomationTestFramework::Get().RunSingleTest(*Test, FString());
    EXPECT_TRUE(Result.bSucceeded);
    ASSERT_EQ(Result.Events.Num(), 1);
    EXPECT_EQ(Result.Events[0].Type, FAutomationEvent::EType::Info);
    // An empty file is how an event says it has no location, unlike an error, which carries file
    // and line.
    EXPECT_TRUE(Result.Events[0].File.IsEmpty());
}

// Checks the answers a test without variants gives about itself, which a runner needs for
// selecting and listing it.
TEST(AutomationTest, StaticTestAnswersTheFrameworkQueries)
{
    const FAutomationTestBase* Test = FAutomationTestFramework::Get().FindTest(TEXT("FProbePassChecksTest"));
    ASSERT_NE(Test, nullptr);
    EXPECT_EQ(static_cast<uint32>(Test->GetTestFlags()), 0x4000001u);
    EXPECT_STREQ(*Test->GetTestDisplayName(), "Probe.Pass.Checks");
    EXPECT_EQ(Test->GetRequiredDeviceCount(), 1u);
    EXPECT_EQ(Test->GetSourceFileLine(), ProbeTests::PassChecksLine);
    // Only the tail of the path is fixed; what comes before it depends on where the source tree
    // lies.
    EXPECT_TRUE(Test->GetSourceFilePath().EndsWith(TEXT("/Tests/Engine/Automation/Probe/ProbeTests.cpp")))
        << *Test->GetSourceFilePath();
    // The path must be absolute: it starts with a slash, or has a colon as its second character
    // after a drive letter, as in "C:/".
    EXPECT_TRUE(Test->GetSourceFilePath().StartsWith(TEXT("/")) || Test->GetSourceFilePath().Mid(1, 1) == TEXT(":"));
    EXPECT_FALSE(Test->IsComplexTask());
    EXPECT_FALSE(Test->IsStressTest());

    // Filled beforehand to show that GetTests appends: the old entry stays at index 0 and the new
    // one lands at index 1.
    TArray<FString> Names{TEXT("earlier")};
    TArray<FString> Commands{TEXT("earlier")};
    Test->GetTests(Names, Commands);
    ASSERT_EQ(Names.Num(), 2);
    ASSERT_EQ(Commands.Num(), 2);
    EXPECT_STREQ(*Names[1], "Probe.Pass.Checks");
    EXPECT_TRUE(Commands[1].IsEmpty());
}

// Construction registers a test and destruction removes it; the first holder of a name keeps it.
TEST(AutomationTest, RegistersForItsLifetimeUnderItsName)
{
    FAutomationTestFramework& Framework = FAutomationTestFramework::Get();
    {
        FScriptedTest Test(TEXT("FLifetimeTest"), [](FScriptedTest&) { return true; });
        EXPECT_EQ(Framework.FindTest(TEXT("FLifetimeTest")), &Test);
        {
            // The name is taken, so this object is built but not registered, and the lookup still
            // returns the first test. Its destructor must therefore not remove the entry by name
            // alone, or the check after this block would find nothing.
            FScriptedTest Duplicate(TEXT("FLifetimeTest"), [](FScriptedTest&) { return true; });
            EXPECT_EQ(Framework.FindTest(TEXT("FLifetimeTest")), &Test);
        }
        // The refused duplicate's destruction leaves the first registration alone.
        EXPECT_EQ(Framework.FindTest(TEXT("FLifetimeTest")), &Test);
    }
    // The owner is gone, so a lookup gives null instead of a dangling pointer.
    EXPECT_EQ(Framework.FindTest(TEXT("FLifetimeTest")), nullptr);
}
} // namespace
