/*
 * Exercises the console manager through variables and commands that objects at namespace scope
 * register under the "probe." prefix. Tests set a variable directly or pass a typed line to
 * ProcessUserConsoleInput, then check the value, the answer lines and what the recording functions
 * stored. The registered objects are shared by the whole test program, so the fixture resets the
 * two variables and the call count before each test. LastArgs, LastWorld and the verbosity of the
 * log category are not reset there and carry over.
 */
#include "CoreMinimal.h"
#include "HAL/IConsoleManager.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Keeps what a command answers, one formatted entry for each line. The formatting adds the
// category and, for a warning, the verbosity, which is why expected answers begin with text such
// as "LogConsoleResponse: Warning: ".
class FCapture : public FOutputDevice
{
public:
    void Serialize(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName& Category) override
    {
        Lines.Add(FLogOutput::FormatLine(Text, Verbosity, Category));
    }
    TArray<FString> Lines;
};

TAutoConsoleVariable<float> CVarProbeFloat(TEXT("probe.Float"), 6.0f, TEXT("A float to set."), ECVF_Default);
TAutoConsoleVariable<int32> CVarProbeInt(TEXT("probe.Int"), 0, TEXT("An integer to set."));

// Written by the two recording functions below and read once a command has run. LastWorld is only
// compared, never dereferenced, so a test may pass a pointer that is not a real world.
TArray<FString> LastArgs;
UWorld* LastWorld = nullptr;
int32 Calls = 0;

void RecordArgs(const TArray<FString>& Args)
{
    LastArgs = Args;
    ++Calls;
}

void RecordWorldAndArgs(const TArray<FString>& Args, UWorld* World)
{
    LastArgs = Args;
    LastWorld = World;
    ++Calls;
}

// Registered during static initialization, before the tests run. The delegate type decides what
// the function receives: this one passes the arguments only, the next one the world as well.
FAutoConsoleCommand ProbeArgsCommand(TEXT("probe.Args"), TEXT("Records its arguments."),
                                     FConsoleCommandWithArgsDelegate::CreateStatic(&RecordArgs));
FAutoConsoleCommandWithWorldAndArgs ProbeWorldCommand(
    TEXT("probe.World"), TEXT("Records its world."),
    FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&RecordWorldAndArgs));

class ConsoleManagerTest : public ::testing::Test
{
protected:
    // Afterwards the console counts as the last setter, so a Set with a lower priority is refused
    // from the first line of a test.
    void SetUp() override
    {
        // Each test starts from the defaults; the console's priority is the highest, so these sets are taken.
        CVarProbeFloat->Set(TEXT("6"), ECVF_SetByConsole);
        CVarProbeInt->Set(TEXT("0"), ECVF_SetByConsole);
        Calls = 0;
    }
};

TEST_F(ConsoleManagerTest, SetFromText)
{
    struct FCase
    {
        const char* Text;
        bool bTaken;
        float Value; // afterwards
    };
    // Text is read as a number at its start: "7m/s" gives 7 and the rest is ignored. Text without
    // one is refused and the value stays 6. "1e39" is above the largest float, about 3.4e38, yet
    // it is taken and becomes infinity.
    const FCase Cases[] = {{"12", true, 12.0f},   {"0.8", true, 0.8f},     {"123.456789", true, 123.456789f},
                           {"soon", false, 6.0f}, {"", false, 6.0f},       {"-3e1", true, -30.0f},
                           {"7m/s", true, 7.0f},  {"1e39", true, INFINITY}};
    for (const FCase& Case : Cases)
    {
        // The framework runs SetUp once for the whole test, so it is called again for each row;
        // otherwise a refused text would leave the value of the row before, not 6.
        SetUp();
        IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(TEXT("probe.Float"));
        EXPECT_EQ(Variable->Set(Case.Text, ECVF_SetByConsole), Case.bTaken) << Case.Text;
        EXPECT_EQ(Variable->GetFloat(), Case.Value) << Case.Text;
    }
    IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(TEXT("probe.Float"));
    // Kept out of the table because a NaN is not equal even to itself, so the comparison there
    // would fail.
    EXPECT_TRUE(Variable->Set(TEXT("nan"), ECVF_SetByConsole));
    EXPECT_TRUE(std::isnan(Variable->GetFloat())) << "a typed NaN reaches the game, which refuses it";
}

// What SetConsoleFloat-style writers produce: a float written with "%g", six significant digits.
TEST_F(ConsoleManagerTest, GeneralFormatTextReadsBackAsTheNearestSinglePrecisionValue)
{
    struct FCase
    {
        float Written;
        const char* Text; // what "%g" gives
    };
    const FCase Cases[] = {
        {0.8f, "0.8"}, {123.456789f, "123.457"}, {1e-05f, "1e-05"},  {1.5e6f, "1.5e+06"}, {-0.0f, "-0"}, {6.0f, "6"},
        {0.7f, "0.7"}, {INFINITY, "inf"},        {-INFINITY, "-inf"}};
    IConsoleVariable* Variable = CVarProbeFloat.AsVariable();
    for (const FCase& Case : Cases)
    {
        // Six digits can lose precision: 123.456789f is written as "123.457". The value read back
        // is therefore compared below with the float nearest to the text, not with the one that
        // was written.
        const FString Text = FString::Printf(TEXT("%g"), static_cast<double>(Case.Written));
        ASSERT_STREQ(*Text, Case.Text);
        EXPECT_TRUE(Variable->Set(*Text, ECVF_SetByConsole)) << Case.Text;
        const float Read = CVarProbeFloat.GetValueOnGameThread();
        float Nearest = 0.0f;
        // An independent parser gives the expected value, so the console's reading is not checked
        // against itself.
        std::from_chars(Case.Text, Case.Text + std::strlen(Case.Text), Nearest);
        EXPECT_EQ(Read, Nearest) << Case.Text << ": the nearest float, seen at once";
        // Negative zero compares equal to zero, so only the sign bit shows whether "-0" kept its
        // sign.
        EXPECT_EQ(std::signbit(Read), std::signbit(Case.Written)) << Case.Text;
    }
    Variable->Set(TEXT("0.7"), ECVF_SetByConsole);
    // The literal is the exact value of the float nearest to 0.7. A variable that kept the text in
    // double precision would give a different number here.
    EXPECT_EQ(static_cast<double>(Variable->GetFloat()), 0.699999988079071044921875) << "single precision is kept";
    // As text the value is the short "0.7" again, without the digits that single precision adds.
    EXPECT_STREQ(*Variable->GetString(), "0.7");

    const FString NotANumber = FString::Printf(TEXT("%g"), std::nan(""));
    EXPECT_TRUE(Variable->Set(*NotANumber, ECVF_SetByConsole)) << *NotANumber;
    EXPECT_TRUE(std::isnan(Variable->GetFloat())) << "taken as it is: the game keeps its value for a NaN";
}

TEST_F(ConsoleManagerTest, ConsolePriorityBeatsEveryLowerOne)
{
    const EConsoleVariableFlags Lower[] = {
        ECVF_SetByConstructor,         ECVF_SetByScalability,       ECVF_SetByGameSetting,
        ECVF_SetByProjectSetting,      ECVF_SetBySystemSettingsIni, ECVF_SetByDeviceProfile,
        ECVF_SetByConsoleVariablesIni, ECVF_SetByCommandline,       ECVF_SetByCode};
    IConsoleVariable* Variable = CVarProbeFloat.AsVariable();
    for (const EConsoleVariableFlags Priority : Lower)
    {
        SetUp();
        // SetUp has already set the value with this priority, so this also shows that an equal
        // priority is accepted.
        EXPECT_TRUE(Variable->Set(TEXT("8"), ECVF_SetByConsole));
        // A refused Set changes neither the value nor the record of who set it last, as the two
        // checks below confirm.
        EXPECT_FALSE(Variable->Set(TEXT("9"), Priority)) << std::hex << Priority;
        EXPECT_EQ(CVarProbeFloat.GetValueOnGameThread(), 8.0f) << std::hex << Priority;
        EXPECT_EQ(Variable->GetLastSetBy(), ECVF_SetByConsole);
    }
}

TEST_F(ConsoleManagerTest, IntegerVariable)
{
    IConsoleVariable* Variable = CVarProbeInt.AsVariable();
    EXPECT_TRUE(Variable->Set(TEXT("1"), ECVF_SetByConsole));
    EXPECT_EQ(CVarProbeInt.GetValueOnGameThread(), 1);
    // The fraction is cut off, not rounded: 2.9 becomes 2.
    EXPECT_TRUE(Variable->Set(TEXT("2.9"), ECVF_SetByConsole));
    EXPECT_EQ(Variable->GetInt(), 2);
    EXPECT_FALSE(Variable->Set(TEXT("on"), ECVF_SetByConsole));
    EXPECT_EQ(Variable->GetInt(), 2);
    // The number is above 2147483647, the largest int32, and is refused with the value left at 2.
    // A float variable differs: there a number that is too large is taken as infinity.
    EXPECT_FALSE(Variable->Set(TEXT("99999999999"), ECVF_SetByConsole));
    EXPECT_EQ(Variable->GetInt(), 2);
    EXPECT_TRUE(Variable->GetBool());
}

TEST_F(ConsoleManagerTest, LowerPriorityIsIgnored)
{
    IConsoleVariable* Variable = CVarProbeFloat.AsVariable();
    EXPECT_TRUE(Variable->Set(TEXT("8"), ECVF_SetByConsole));
    EXPECT_FALSE(Variable->Set(TEXT("9"), ECVF_SetByCode));
    // Without a priority argument, Set uses a default that is below the console's, so this is
    // refused as well.
    EXPECT_FALSE(Variable->Set(9.0f));
    EXPECT_EQ(CVarProbeFloat.GetValueOnGameThread(), 8.0f);
    EXPECT_EQ(Variable->GetLastSetBy(), ECVF_SetByConsole);
    EXPECT_TRUE(Variable->Set(TEXT("10"), ECVF_SetByConsole));
    EXPECT_EQ(Variable->GetFloat(), 10.0f);
}

TEST_F(ConsoleManagerTest, ExecutesConsoleLines)
{
    struct FCase
    {
        const char* Line;
        bool bKnown;
        const char* Answer; // last line written
        float Value;        // of probe.Float afterwards
    };
    // The result tells whether the name was recognized, not whether the value was taken:
    // "probe.Float soon" returns true and answers with the unchanged 6. Names match in any letter
    // case and are answered in their registered spelling, and spaces around the value are dropped.
    const FCase Cases[] = {
        {"probe.Float 12", true, "LogConsoleResponse: probe.Float = \"12\"", 12.0f},
        {"PROBE.FLOAT   0.7  ", true, "LogConsoleResponse: probe.Float = \"0.7\"", 0.7f},
        {"probe.Float", true, "LogConsoleResponse: probe.Float = \"6\"", 6.0f},
        {"probe.Float soon", true, "LogConsoleResponse: probe.Float = \"6\"", 6.0f},
        {"probe.Nothing 3", false, "LogConsoleResponse: Warning: Command not recognized: probe.Nothing 3", 6.0f},
    };
    for (const FCase& Case : Cases)
    {
        SetUp();
        FCapture Out;
        EXPECT_EQ(IConsoleManager::Get().ProcessUserConsoleInput(Case.Line, Out, nullptr), Case.bKnown) << Case.Line;
        ASSERT_FALSE(Out.Lines.IsEmpty()) << Case.Line;
        // Only the last line is compared, because a refused value first writes a warning and then
        // the current value.
        EXPECT_STREQ(*Out.Lines.Last(), Case.Answer) << Case.Line;
        EXPECT_EQ(CVarProbeFloat.GetValueOnGameThread(), Case.Value) << Case.Line;
    }
    FCapture Out;
    // A line of spaces is no command, but unlike an unknown name it gets no answer.
    EXPECT_FALSE(IConsoleManager::Get().ProcessUserConsoleInput(TEXT("   "), Out, nullptr));
    EXPECT_TRUE(Out.Lines.IsEmpty());
}

// Outside text in an answer is cut as a message shows a word, so a long line makes a short answer.
TEST_F(ConsoleManagerTest, AnswersCutLongLines)
{
    const std::string Long(100000, 'x');
    const std::string Shown = std::string(64, 'x') + "...";
    // An unrecognized line is cut as a whole: "no.such.thing " takes 14 of the 64 bytes, leaving
    // 50 for x, with a size of 100014. A refused value is cut on its own, so all 64 bytes are x.
    const struct
    {
        std::string Line;
        std::vector<std::string> Answers;
    } Cases[] = {
        {"no.such.thing " + Long,
         {"LogConsoleResponse: Warning: Command not recognized: no.such.thing " + std::string(50, 'x') +
          "... (100014 bytes)"}},
        {Long, {"LogConsoleResponse: Warning: Command not recognized: " + Shown + " (100000 bytes)"}},
        {"probe.Float " + Long,
         {"LogConsoleResponse: Warning: probe.Float: cannot take the value \"" + Shown +
              "\" (100000 bytes); it "
              "stays 6",
          "LogConsoleResponse: probe.Float = \"6\""}},
        {"Log LogConsoleManager " + Long,
         {"LogConsoleManager: Warning: Unknown verbosity " + Shown + " (100000 bytes)"}},
    };
    for (const auto& Case : Cases)
    {
        // The expected "it stays 6" relies on this reset.
        SetUp();
        FCapture Out;
        FLogCapture Logged; // what a command logs rather than answers
        IConsoleManager::Get().ProcessUserConsoleInput(Case.Line.c_str(), Out, nullptr);
        std::vector<std::string> Answers;
        // Answers come before logged lines in the joined list, whatever the order in which they
        // were written.
        for (const TArray<FString>* Lines : {&Out.Lines, &Logged.Lines})
        {
            for (const FString& Line : *Lines)
            {
                Answers.push_back(Line.ToStdString());
            }
        }
        EXPECT_EQ(Answers, Case.Answers);
    }
}

TEST_F(ConsoleManagerTest, CommandsGetTheirArguments)
{
    FCapture Out;
    // Spaces and tabs both separate arguments, and several in a row count as one, so no empty
    // arguments appear. A leading minus has no special meaning here.
    EXPECT_TRUE(IConsoleManager::Get().ProcessUserConsoleInput(TEXT("probe.Args  30 -20\t40 "), Out, nullptr));
    EXPECT_EQ(Calls, 1);
    EXPECT_EQ(LastArgs, (TArray<FString>{TEXT("30"), TEXT("-20"), TEXT("40")}));
    EXPECT_TRUE(IConsoleManager::Get().ProcessUserConsoleInput(TEXT("probe.Args"), Out, nullptr));
    // LastArgs held three entries before this call, so an empty list shows that the command ran
    // again and was given no arguments.
    EXPECT_TRUE(LastArgs.IsEmpty());

    // Any address that is not null will do as a world, since the recording function only stores
    // the pointer.
    UWorld* const SomeWorld = reinterpret_cast<UWorld*>(&Calls);
    EXPECT_TRUE(IConsoleManager::Get().ProcessUserConsoleInput(TEXT("probe.World 3 x"), Out, SomeWorld));
    EXPECT_EQ(LastWorld, SomeWorld);
    EXPECT_EQ(LastArgs, (TArray<FString>{TEXT("3"), TEXT("x")}));
    EXPECT_TRUE(IConsoleManager::Get().ProcessUserConsoleInput(TEXT("probe.World 3 x"), Out, nullptr));
    EXPECT_EQ(LastWorld, nullptr) << "a command taking the world runs without one too";
}

TEST_F(ConsoleManagerTest, AutomaticObjectsUnregisterWhenDestroyed)
{
    {
        TAutoConsoleVariable<float> Scoped(TEXT("probe.Scoped"), 1.0f, TEXT("Lives in a scope."));
        ASSERT_NE(IConsoleManager::Get().FindConsoleVariable(TEXT("probe.scoped")), nullptr);
        {
            // Registering a name again gives the existing variable, and the new default and help
            // text are dropped. When Twice is destroyed the variable must survive, because Scoped
            // still uses it; the checks after this block look for that.
            TAutoConsoleVariable<float> Twice(TEXT("probe.Scoped"), 2.0f, TEXT("Registered twice."));
            EXPECT_EQ(Twice.AsVariable(), Scoped.AsVariable()) << "the first registration stays";
        }
        EXPECT_NE(IConsoleManager::Get().FindConsoleVariable(TEXT("probe.Scoped")), nullptr);
        EXPECT_EQ(Scoped.GetValueOnGameThread(), 1.0f);
        EXPECT_STREQ(Scoped->GetHelp(), "Lives in a scope.");
    }
    // With the last owner gone, the name is free again.
    EXPECT_EQ(IConsoleManager::Get().FindConsoleObject(TEXT("probe.Scoped")), nullptr);
}

TEST_F(ConsoleManagerTest, FindsNamesByPrefix)
{
    // The prefix is matched in any letter case, while the names come back as they were registered.
    const TArray<FString> Names = IConsoleManager::Get().FindConsoleObjectNames(TEXT("PROBE."));
    EXPECT_TRUE(Names.Contains(FString(TEXT("probe.Float"))));
    EXPECT_TRUE(Names.Contains(FString(TEXT("probe.World"))));
}

// The category starts at Log, so Verbose lines are silent until a command raises it. All keeps the
// Verbose calls compiled in, which leaves the decision to the level set at run time.
DEFINE_LOG_CATEGORY_STATIC(LogConsoleProbe, Log, All);

TEST_F(ConsoleManagerTest, LogCommandChangesVerbosity)
{
    FCapture Out;
    EXPECT_TRUE(IConsoleManager::Get().ProcessUserConsoleInput(TEXT("Log LogConsoleProbe Verbose"), Out, nullptr));
    EXPECT_EQ(LogConsoleProbe.GetVerbosity(), ELogVerbosity::Verbose);
    IConsoleManager::Get().ProcessUserConsoleInput(TEXT("Log LogConsoleProbe Loud"), Out, nullptr);
    // "Loud" is no verbosity, so the level from the command before stays.
    EXPECT_EQ(LogConsoleProbe.GetVerbosity(), ELogVerbosity::Verbose);
    // Verbosity names are accepted in lower case too. The category is left at Warning when the
    // test ends.
    IConsoleManager::Get().ProcessUserConsoleInput(TEXT("Log LogConsoleProbe warning"), Out, nullptr);
    EXPECT_EQ(LogConsoleProbe.GetVerbosity(), ELogVerbosity::Warning);
}

TEST_F(ConsoleManagerTest, TheNextLogCallSeesAVerbosityChangedAtTheConsole)
{
    FLogCapture Heard;
    FCapture Out;
    // Dropped whether the category is still at its default or at the Warning left by the test
    // above, since both leave out Verbose.
    UE_LOG(LogConsoleProbe, Verbose, TEXT("before"));
    IConsoleManager::Get().ProcessUserConsoleInput(TEXT("Log LogConsoleProbe Verbose"), Out, nullptr);
    UE_LOG(LogConsoleProbe, Verbose, TEXT("after"));
    IConsoleManager::Get().ProcessUserConsoleInput(TEXT("Log LogConsoleProbe Error"), Out, nullptr);
    // A Warning is less severe than the Error level just set, so it is dropped.
    UE_LOG(LogConsoleProbe, Warning, TEXT("quietened"));
    // Puts back the default level, because the category outlives the test.
    LogConsoleProbe.SetVerbosity(ELogVerbosity::Log);
    EXPECT_TRUE(Heard.Lines.Contains(FString(TEXT("LogConsoleProbe: Verbose: after"))));
    EXPECT_FALSE(Heard.Lines.Contains(FString(TEXT("LogConsoleProbe: Verbose: before"))));
    EXPECT_FALSE(Heard.Lines.Contains(FString(TEXT("LogConsoleProbe: Warning: quietened"))));
}
} // namespace
