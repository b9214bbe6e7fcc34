#pragma once

// The automation test framework.
//
// A test is a class derived from FAutomationTestBase with exactly one static instance, which registers
// itself with FAutomationTestFramework when it is constructed (at start-up) and unregisters when it is
// destroyed (at exit). The usual way to make one:
//
//   IMPLEMENT_SIMPLE_AUTOMATION_TEST(FOrvaneClockStepsMatchRealTimeTest, "Orvane.Clock.StepsMatchRealTime",
//                                    EAutomationTestFlags::EditorContext | EAutomationTestFlags::ProductFilter)
//   bool FOrvaneClockStepsMatchRealTimeTest::RunTest(const FString& /*Parameters*/)
//   {
//       TestEqual(TEXT("steps"), Clock.Steps, int64(120));
//       return true;
//   }
//
// The class name (as text) is the name the test is registered under; the display name is what the
// runner shows and selects by. Assertions (TestEqual, TestTrue, TestFalse) never stop the body: a failing
// one records an error with its text and the location of the check, and returns false. A test fails
// when it recorded an error or its body returned false.

#include "CoreMinimal.h"

#include <type_traits>
#include <utility>

enum class EAutomationTestFlags : uint32
{
    None = 0,
    // Runs where the editor runs (our executable plays that role).
    EditorContext = 0x00000001,
    // A test of the product (the game), as opposed to the engine.
    ProductFilter = 0x04000000,
};
ENUM_CLASS_FLAGS(EAutomationTestFlags)

// Where an assertion or AddError was called from: the compiler fills in the caller's file and line.
struct FAutomationCallSite
{
    const char* File;
    int32 Line;

    FAutomationCallSite(const char* InFile = __builtin_FILE(), int32 InLine = __builtin_LINE())
        : File(InFile), Line(InLine)
    {
    }
};

// One line of a test's report, with the source location it came from (empty for none).
struct FAutomationEvent
{
    enum class EType : uint8
    {
        Info,
        Error
    };

    EType Type = EType::Info;
    FString Message;
    FString File;
    int32 Line = 0;
};

class FAutomationTestBase
{
public:
    // Registers the test under InName. bInComplexTask false: the test has exactly the one case that
    // GetTests lists.
    FAutomationTestBase(const FString& InName, bool bInComplexTask);
    // Unregisters the test.
    virtual ~FAutomationTestBase();
    FAutomationTestBase(const FAutomationTestBase&) = delete;
    FAutomationTestBase& operator=(const FAutomationTestBase&) = delete;

    virtual EAutomationTestFlags GetTestFlags() const = 0;
    virtual FString GetTestDisplayName() const = 0;
    virtual uint32 GetRequiredDeviceCount() const = 0;
    virtual FString GetSourceFilePath() const = 0;
    virtual int32 GetSourceFileLine() const = 0;
    // Appends the display name of each case to OutBeautifiedNames and its parameter to OutTestCommands.
    virtual void GetTests(TArray<FString>& OutBeautifiedNames, TArray<FString>& OutTestCommands) const = 0;
    virtual bool RunTest(const FString& Parameters) = 0;
    // Whether the test is a stress test; false for every simple test. The runner runs every selected test.
    virtual bool IsStressTest() const = 0;

    const FString& GetTestName() const { return TestName; }
    bool IsComplexTask() const { return bComplexTask; }

    // Records an error (the test fails) at the caller's location; StackOffset is accepted for callers
    // written against a stack-walking framework and has no effect.
    void AddError(const FString& InError, int32 StackOffset = 0,
                  const FAutomationCallSite& Location = FAutomationCallSite());
    // An information line of the report; no stack is captured.
    void AddInfo(const FString& InLogItem, int32 StackOffset = 0, bool bCaptureStack = false);

    const TArray<FAutomationEvent>& GetEvents() const { return Events; }
    bool HasAnyErrors() const;
    void ClearExecutionInfo() { Events.Reset(); }

    // Strings: both absent, or equal when the ASCII letters are compared without regard to case.
    bool TestEqual(const FString& What, const TCHAR* Actual, const TCHAR* Expected,
                   const FAutomationCallSite& Location = FAutomationCallSite());
    bool TestEqual(const FString& What, const FString& Actual, const FString& Expected,
                   const FAutomationCallSite& Location = FAutomationCallSite());
    bool TestEqual(const FString& What, const FString& Actual, const TCHAR* Expected,
                   const FAutomationCallSite& Location = FAutomationCallSite());
    bool TestEqual(const FString& What, const TCHAR* Actual, const FString& Expected,
                   const FAutomationCallSite& Location = FAutomationCallSite());

    // Doubles: passes when |Actual - Expected| <= Tolerance, so a NaN anywhere fails.
    bool TestEqual(const FString& What, double Actual, double Expected, double Tolerance,
                   const FAutomationCallSite& Location = FAutomationCallSite());
    // Vectors: each of X, Y and Z within Tolerance.
    bool TestEqual(const FString& What, const FVector& Actual, const FVector& Expected,
                   float Tolerance = UE_KINDA_SMALL_NUMBER,
                   const FAutomationCallSite& Location = FAutomationCallSite());

    // Numbers without a tolerance: integers (and enumerations, by their values) compare exactly (texts
    // "%d", or "%lld" / "%llu" when a 64-bit value takes part); floating-point values use the double
    // form with the default tolerance.
    template <typename ActualType, typename ExpectedType>
    requires((std::is_arithmetic_v<ActualType> || std::is_enum_v<ActualType>)&&(
        std::is_arithmetic_v<ExpectedType> ||
        std::is_enum_v<ExpectedType>)) bool TestEqual(const FString& What, ActualType Actual, ExpectedType Expected,
                                                      const FAutomationCallSite& Location = FAutomationCallSite())
    {
        if constexpr (std::is_enum_v<ActualType> || std::is_enum_v<ExpectedType>)
        {
            return TestEqual(What, Widen(Actual), Widen(Expected), Location);
        }
        else if constexpr (std::is_floating_point_v<ActualType> || std::is_floating_point_v<ExpectedType>)
        {
            return TestEqual(What, static_cast<double>(Actual), static_cast<double>(Expected),
                             static_cast<double>(UE_KINDA_SMALL_NUMBER), Location);
        }
        else
        {
            const auto A = Widen(Actual);
            const auto E = Widen(Expected);
            if (std::cmp_equal(A, E))
            {
                return true;
            }
            if constexpr (sizeof(ActualType) < 8 && sizeof(ExpectedType) < 8)
            {
                AddErrorAt(FString::Printf(TEXT("Expected '%s' to be %d, but it was %d."), *What, E, A), Location);
            }
            else if constexpr (std::is_unsigned_v<ActualType> && sizeof(ActualType) == 8)
            {
                AddErrorAt(FString::Printf(TEXT("Expected '%s' to be %llu, but it was %llu."), *What, E, A), Location);
            }
            else
            {
                AddErrorAt(FString::Printf(TEXT("Expected '%s' to be %lld, but it was %lld."), *What, E, A), Location);
            }
            return false;
        }
    }

    bool TestTrue(const FString& What, bool bValue, const FAutomationCallSite& Location = FAutomationCallSite());
    bool TestFalse(const FString& What, bool bValue, const FAutomationCallSite& Location = FAutomationCallSite());

protected:
    void AddErrorAt(const FString& InError, const FAutomationCallSite& Location);

private:
    template <typename T> static auto Widen(T Value)
    {
        if constexpr (std::is_enum_v<T>)
        {
            return static_cast<std::underlying_type_t<T>>(Value);
        }
        else if constexpr (std::is_same_v<T, bool>)
        {
            return static_cast<int32>(Value);
        }
        else if constexpr (std::is_same_v<T, char>)
        {
            return static_cast<int32>(Value);
        }
        else
        {
            return Value;
        }
    }

    FString TestName;
    bool bComplexTask = false;
    TArray<FAutomationEvent> Events;
};

// The outcome of one run of one test.
struct FAutomationTestResult
{
    bool bSucceeded = false;
    bool bReturnedTrue = false;
    TArray<FAutomationEvent> Events;
};

// The registry of tests. It exists for the whole process, so the order in which the units' static
// objects are made and destroyed does not matter.
class FAutomationTestFramework
{
public:
    static FAutomationTestFramework& Get();

    // False (and nothing registered) when the name is empty or already taken.
    bool RegisterAutomationTest(const FString& InTestNameToRegister, FAutomationTestBase* InTestToRegister);
    bool UnregisterAutomationTest(const FString& InTestNameToUnregister);
    FAutomationTestBase* FindTest(const FString& InTestName) const;
    // Every registered test, in registration order.
    TArray<FAutomationTestBase*> GetAllTests() const;

    // Clears the test's events, runs it with Parameters and collects the outcome.
    FAutomationTestResult RunSingleTest(FAutomationTestBase& Test, const FString& Parameters);

private:
    FAutomationTestFramework() = default;
    TArray<FAutomationTestBase*> Tests;
};

#define IMPLEMENT_SIMPLE_AUTOMATION_TEST(TClass, PrettyName, TFlags)                                                   \
    class TClass : public FAutomationTestBase                                                                          \
    {                                                                                                                  \
    public:                                                                                                            \
        explicit TClass(const FString& InName) : FAutomationTestBase(InName, false) {}                                 \
        virtual ~TClass() override = default;                                                                          \
        virtual EAutomationTestFlags GetTestFlags() const override { return TFlags; }                                  \
        virtual FString GetTestDisplayName() const override { return FString(TEXT(PrettyName)); }                      \
        virtual uint32 GetRequiredDeviceCount() const override { return 1; }                                           \
        virtual FString GetSourceFilePath() const override { return FString(TEXT(__FILE__)); }                         \
        virtual int32 GetSourceFileLine() const override { return __LINE__; }                                          \
        virtual void GetTests(TArray<FString>& OutBeautifiedNames, TArray<FString>& OutTestCommands) const override    \
        {                                                                                                              \
            OutBeautifiedNames.Add(GetTestDisplayName());                                                              \
            OutTestCommands.Add(FString());                                                                            \
        }                                                                                                              \
        virtual bool RunTest(const FString& Parameters) override;                                                      \
        virtual bool IsStressTest() const override { return false; }                                                   \
    };                                                                                                                 \
    namespace                                                                                                          \
    {                                                                                                                  \
    TClass TClass##AutomationTestInstance(FString(TEXT(#TClass)));                                                     \
    }
