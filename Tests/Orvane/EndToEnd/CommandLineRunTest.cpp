// The executable's command line as a user meets it: each argument is one switch or the map, each mistake
// gets one warning (or, for a project directory or -QuitAfter that cannot be used, one error on standard
// error before anything is written), the previous run's log is kept as a backup, runs at once on one
// project each write one whole log, and a run with a display layer starts quietly where XDG_RUNTIME_DIR
// is unset. Each run gets a scratch project directory holding the repository's Config/ and Content/.

#include <gtest/gtest.h>

#include "BackgroundRun.h"
#include "ScratchProject.h"
#include "TestFiles.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

struct FCommandLineCase
{
    const char* Name;
    std::vector<std::string> Arguments;
    // What the start-up check says: its warnings (standard output) and errors (standard error), each
    // whole ("{P}": the project's path).
    std::vector<std::string> Check;
    int Status;
    // What the run did, in order: its lines that tell the level loaded, each command run, a picture not
    // written for want of rendering, the quit and any warning or error of the game loop, each matched whole as a
    // regular expression
    // ("{P}": the project's path, as plain text).
    std::vector<std::string> Did;
    // Paths under the project's folder that exist, and that do not, after the run.
    std::vector<std::string> Present;
    std::vector<std::string> Absent;
};

void PrintTo(const FCommandLineCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

const std::string Log = "Saved/Logs/Orvane.log";
const std::string Level = R"(LogGameLoop: Loading level {P}/Content/Maps/Orvane\.level)";
const std::string Headless = "-NullRHI";
const std::string OneFrame = R"(LogGameLoop: Quit after 1 frames, 0\.0\d\d s of world time)";
const std::string QuitNeeds = "; it needs the seconds after which the run ends, 0 or more";

// The run's lines that tell what it did (FCommandLineCase::Did).
bool TellsWhatTheRunDid(const std::string& Line)
{
    static const std::regex Told(
        R"(LogGameLoop: (Loading level|Command: |No picture written|Quit after|Warning: |Error: ).*)");
    return std::regex_match(Line, Told);
}

std::string RegexEscaped(const std::string& Text)
{
    static const std::regex Special(R"([.^$|()\[\]{}*+?\\])");
    return std::regex_replace(Text, Special, R"(\$&)");
}

const FCommandLineCase CommandLineCases[] = {
    {"CleanLine",
     {"-ProjectDir={P}", Headless, "-benchmark", "-fps=30", "-QuitAfter=0", "-ExecCmds=sail.LogTelemetry 1"},
     {},
     0,
     {Level, "LogGameLoop: Command: sail.LogTelemetry 1",
      R"(LogGameLoop: Quit after 1 frames, 0\.033 s of world time)"},
     {Log},
     {}},
    {"MistypedSwitch",
     {"-ProjectDir={P}", Headless, "-QuitAfter=0", "-QuitAftr=1"},
     {"LogInit: Warning: -QuitAftr: unknown switch (did you mean -QuitAfter?)"},
     0,
     {Level, R"(LogGameLoop: Quit after 1 frames, 0\.000 s of world time)"},
     {Log},
     {}},
    {"UnknownSwitch",
     {"-ProjectDir={P}", Headless, "-QuitAfter=0", "-Foo=bar"},
     {"LogInit: Warning: -Foo: unknown switch"},
     0,
     {Level, OneFrame},
     {Log},
     {}},
    {"UnknownSwitchOf100KB",
     {"-ProjectDir={P}", Headless, "-QuitAfter=0", "-" + std::string(100000, 'y')},
     {"LogInit: Warning: -" + std::string(64, 'y') + "... (100000 bytes): unknown switch"},
     0,
     {Level, OneFrame},
     {Log},
     {}},
    {"UnknownSwitchInAnAutomationRun",
     {"-ProjectDir={P}", "-ListTests=Orvane.", "-benchmrk"},
     {"LogInit: Warning: -benchmrk: unknown switch (did you mean -benchmark?)"},
     0,
     {},
     {Log},
     {}},
    {"MapAfterTheSwitches",
     {"-ProjectDir={P}", Headless, "-QuitAfter=0", "MyMap"},
     {"LogInit: Warning: MyMap: not a switch, and only the first word names a map; ignored"},
     0,
     {Level, OneFrame},
     {Log},
     {}},
    // One argument is one switch or the map, whatever spaces, quotes or switch-like words it holds.
    {"MapWithASpace",
     {"{P}/My Maps/Bay.level", "-ProjectDir={P}", Headless, "-benchmark", "-QuitAfter=0"},
     {},
     0,
     {R"(LogGameLoop: Loading level {P}/My Maps/Bay\.level)", OneFrame},
     {Log},
     {}},
    {"MapThatNamesNoLevel",
     {"{P}/My Maps/Gulf.level", "-ProjectDir={P}", Headless, "-QuitAfter=0"},
     {},
     1,
     {R"(LogGameLoop: Error: {P}/My Maps/Gulf\.level: the level file cannot be read: No such file or directory)"},
     {Log},
     {}},
    {"SwitchTextInsideAValue",
     {"-ProjectDir={P}", Headless, "-benchmark", "-fps=30", "-ExecCmds=sail.LogTelemetry 1 -QuitAfter=2",
      "-QuitAfter=1"},
     {},
     0,
     {Level, "LogGameLoop: Command: sail.LogTelemetry 1 -QuitAfter=2",
      R"(LogGameLoop: Quit after 30 frames, 1\.000 s of world time)"},
     {Log},
     {}},
    {"SwitchesInOneArgument",
     {"-ProjectDir={P}", "-QuitAfter=0", "-NullRHI -benchmark -fps=30", Headless, "-ExecCmds=sail.ShotAt 0 probe"},
     {"LogInit: Warning: -NullRHI -benchmark -fps: unknown switch"},
     0,
     // Measured time, not frames of 1/30 s: -benchmark did not count.
     {Level, "LogGameLoop: Command: sail.ShotAt 0 probe",
      R"(LogGameLoop: No picture written for {P}/Saved/Shots/probe\.png \(no rendering\))",
      R"(LogGameLoop: Quit after 1 frames, 0\.000 s of world time)"},
     {Log},
     {}},
    {"ValueInItsOwnQuotes",
     {"-ProjectDir={P}", Headless, "-QuitAfter=0", "-ExecCmds=\"sail.WindSpeed 5, sail.SeaFactor 0.3\""},
     {},
     0,
     {Level, "LogGameLoop: Command: sail.WindSpeed 5", R"(LogGameLoop: Command: sail\.SeaFactor 0\.3)", OneFrame},
     {Log},
     {}},
    {"QuotedWordInsideAValue",
     {"-ProjectDir={P}", Headless, "-QuitAfter=0", "-ExecCmds=sail.WindFrom \"90\", sail.WindSpeed 5"},
     {},
     0,
     {Level, "LogGameLoop: Command: sail.WindFrom \"90\"", "LogGameLoop: Command: sail.WindSpeed 5", OneFrame},
     {Log},
     {}},
    {"ExecCmdsUnbalancedQuote",
     {"-ProjectDir={P}", Headless, "-QuitAfter=0", "-ExecCmds=\"sail.LogTelemetry 1, sail.WindSpeed 5"},
     {"LogInit: Warning: -ExecCmds=\"sail.LogTelemetry 1, sail.WindSpeed 5: unbalanced double quote; running: "
      "\"sail.LogTelemetry 1, sail.WindSpeed 5"},
     0,
     {Level, "LogGameLoop: Command: \"sail.LogTelemetry 1", "LogGameLoop: Command: sail.WindSpeed 5", OneFrame},
     {Log},
     {}},
    // Which one counted shows without rendering when only one of them is no view size: the game's
    // reader warns of the one it takes.
    {"SwitchGivenTwice",
     {"-ProjectDir={P}", Headless, "-QuitAfter=0", "-ResX=640", "-resx=0"},
     {"LogInit: Warning: -ResX given 2 times (-ResX=640 -resx=0); the first counts: -ResX=640"},
     0,
     {Level, OneFrame},
     {Log},
     {}},
    {"SwitchGivenTwiceFirstUnusable",
     {"-ProjectDir={P}", Headless, "-QuitAfter=0", "-ResX=0", "-resx=640"},
     {"LogInit: Warning: -ResX given 2 times (-ResX=0 -resx=640); the first counts: -ResX=0"},
     0,
     {"LogGameLoop: Warning: -ResX=0 is no view size: it needs a whole number of pixels from 1 to 16384; using 1280",
      Level, OneFrame},
     {Log},
     {}},
    // Only the -ExecCmds that counts is checked for its quotes.
    {"ExecCmdsTwiceLooseQuoteInTheSecond",
     {"-ProjectDir={P}", Headless, "-QuitAfter=0", "-ExecCmds=sail.WindSpeed 5", "-ExecCmds=\"sail.LogTelemetry 1"},
     {"LogInit: Warning: -ExecCmds given 2 times (-ExecCmds=sail.WindSpeed 5 -ExecCmds=\"sail.LogTelemetry 1); the "
      "first counts: -ExecCmds=sail.WindSpeed 5"},
     0,
     {Level, "LogGameLoop: Command: sail.WindSpeed 5", OneFrame},
     {Log},
     {}},
    {"ExecCmdsTwiceLooseQuoteInTheFirst",
     {"-ProjectDir={P}", Headless, "-QuitAfter=0", "-ExecCmds=\"sail.LogTelemetry 1 ,, sail.WindSpeed 5 ,",
      "-ExecCmds=sail.WindSpeed 5"},
     {"LogInit: Warning: -ExecCmds=\"sail.LogTelemetry 1 ,, sail.WindSpeed 5 ,: unbalanced double quote; running: "
      "\"sail.LogTelemetry 1, sail.WindSpeed 5",
      "LogInit: Warning: -ExecCmds given 2 times (-ExecCmds=\"sail.LogTelemetry 1 ,, sail.WindSpeed 5 , "
      "-ExecCmds=sail.WindSpeed 5); the first counts: -ExecCmds=\"sail.LogTelemetry 1 ,, sail.WindSpeed 5 ,"},
     0,
     {Level, "LogGameLoop: Command: \"sail.LogTelemetry 1", "LogGameLoop: Command: sail.WindSpeed 5", OneFrame},
     {Log},
     {}},
    {"FpsWithoutBenchmark",
     {"-ProjectDir={P}", Headless, "-QuitAfter=0", "-fps=30"},
     {"LogInit: Warning: -fps=30 counts only with -benchmark; frames run on measured time"},
     0,
     {Level, R"(LogGameLoop: Quit after 1 frames, 0\.000 s of world time)"},
     {Log},
     {}},
    {"FlagGivenAValue",
     {"-ProjectDir={P}", Headless, "-QuitAfter=0", "-Offscreen=1"},
     {"LogInit: Warning: -Offscreen=1: -Offscreen takes no value; ignored"},
     0,
     {Level, OneFrame},
     {Log},
     {}},
    // A -QuitAfter that could never end the run is refused before anything is written.
    {"QuitAfterNotANumber",
     {"-ProjectDir={P}", Headless, "-QuitAfter=abc"},
     {"LogInit: Error: -QuitAfter=abc: not a number" + QuitNeeds},
     2,
     {},
     {},
     {"Saved"}},
    {"QuitAfterLetterO",
     {"-ProjectDir={P}", Headless, "-QuitAfter=1O"},
     {"LogInit: Error: -QuitAfter=1O: not a number" + QuitNeeds},
     2,
     {},
     {},
     {"Saved"}},
    {"QuitAfterNegative",
     {"-ProjectDir={P}", Headless, "-QuitAfter=-1"},
     {"LogInit: Error: -QuitAfter=-1: below 0" + QuitNeeds},
     2,
     {},
     {},
     {"Saved"}},
    {"QuitAfterNan",
     {"-ProjectDir={P}", Headless, "-QuitAfter=nan"},
     {"LogInit: Error: -QuitAfter=nan: not a number" + QuitNeeds},
     2,
     {},
     {},
     {"Saved"}},
    {"QuitAfterTooLarge",
     {"-ProjectDir={P}", Headless, "-QuitAfter=1e999"},
     {"LogInit: Error: -QuitAfter=1e999: out of range" + QuitNeeds},
     2,
     {},
     {},
     {"Saved"}},
    {"QuitAfterEmpty",
     {"-ProjectDir={P}", Headless, "-QuitAfter="},
     {"LogInit: Error: -QuitAfter=: no value" + QuitNeeds},
     2,
     {},
     {},
     {"Saved"}},
    {"QuitAfterBeyondTheClock",
     {"-ProjectDir={P}", Headless, "-benchmark", "-QuitAfter=1e16"},
     {"LogInit: Error: -QuitAfter=1e16: beyond what the clock reaches in frames of 0.0166667 s" + QuitNeeds},
     2,
     {},
     {},
     {"Saved"}},
    // The check reads -fps as the run would: an unusable one is replaced by 60 before the clock is
    // asked whether it reaches the -QuitAfter time.
    {"QuitAfterBeyondTheClockWithAnUnusableFps",
     {"-ProjectDir={P}", Headless, "-benchmark", "-fps=1e-300", "-QuitAfter=1e16"},
     {"LogInit: Error: -QuitAfter=1e16: beyond what the clock reaches in frames of 0.0166667 s" + QuitNeeds},
     2,
     {},
     {},
     {"Saved"}},
    {"QuitAfterWithAnUnusableFps",
     {"-ProjectDir={P}", Headless, "-benchmark", "-fps=0", "-QuitAfter=0.5"},
     {},
     0,
     {"LogGameLoop: Warning: -fps=0 is no usable frame rate: a frame of 1/N s must be above 0 and finite in single "
      "precision \\(N from about 3e-39 to 8\\.5e37\\); using 60",
      Level, R"(LogGameLoop: Quit after 30 frames, 0\.500 s of world time)"},
     {Log},
     {}},
    {"QuitAfterInAnAutomationRun",
     {"-ProjectDir={P}", "-RunTests=Orvane.", "-QuitAfter=soon"},
     {"LogInit: Error: -QuitAfter=soon: not a number" + QuitNeeds},
     2,
     {},
     {},
     {"Saved"}},
    {"MissingProjectDir",
     {"-ProjectDir={P}/Missing/Deeper", Headless, "-QuitAfter=0"},
     {"LogInit: Error: -ProjectDir={P}/Missing/Deeper: no such directory ({P}/Missing/Deeper/)"},
     2,
     {},
     {},
     {"Missing", "Saved"}},
    {"ProjectDirIsAFile",
     {"-ProjectDir={P}/Notes.txt", Headless, "-QuitAfter=0"},
     {"LogInit: Error: -ProjectDir={P}/Notes.txt: a file, not a directory ({P}/Notes.txt/)"},
     2,
     {},
     {},
     {"Saved"}},
    {"EmptyProjectDir",
     {"-ProjectDir=", Headless, "-QuitAfter=0"},
     {"LogInit: Error: -ProjectDir= names no directory: give the project's directory (the one holding Config/, "
      "Content/ and Saved/)"},
     2,
     {},
     {},
     {"Saved"}},
    {"ProjectDirWithoutConfig",
     {"-ProjectDir={P}/Empty", Headless, "-QuitAfter=0"},
     {"LogInit: Warning: -ProjectDir={P}/Empty: {P}/Empty/ holds no Config/"},
     1, // no map without a configuration, as before
     {R"(LogGameLoop: Warning: Cannot read {P}/Empty/Config/DefaultEngine\.ini: No such file or directory; using the built-in defaults)",
      R"(LogGameLoop: Warning: Cannot read {P}/Empty/Config/DefaultInput\.ini: No such file or directory; using the built-in defaults)",
      "LogGameLoop: Error: No map: name one on the command line or set GameDefaultMap in Config/DefaultEngine.ini"},
     {"Empty/" + Log},
     {"Saved"}},
    {"TestRunThatSelectsNothing", {"-ProjectDir={P}", "-RunTests=Nothing."}, {}, 1, {}, {Log}, {}},
};

class CommandLineRun : public ::testing::TestWithParam<FCommandLineCase>
{
};

bool IsErrorLine(const std::string& Line)
{
    return Line.find(": Error: ") != std::string::npos;
}

TEST_P(CommandLineRun, WhatTheCheckSaysAndWhatTheRunDid)
{
    const FCommandLineCase& Case = GetParam();
    const FScratchProject Project;
    const std::string P = Project.Path().string();
    // Each row is a run of a frame or a second of benchmark frames: a fifth of a second under the
    // sanitizers. Five seconds leave room for a busy machine, and a row that hangs fails in them.
    const FRun Run = Project.Run(Case.Arguments, FRunOptions().WithLimit(std::chrono::seconds(5)));
    const auto Shown = [&] { return Run.Described(); };
    EXPECT_EQ(Run.Status, Case.Status) << Shown();

    // The check's lines: warnings on standard output, errors on standard error.
    std::vector<std::string> Check;
    for (const std::string& Line : Lines(Run.Out + Run.Err))
    {
        if (Line.rfind("LogInit: Warning: ", 0) == 0 || Line.rfind("LogInit: Error: ", 0) == 0)
        {
            Check.push_back(Line);
        }
    }
    std::vector<std::string> ExpectedCheck;
    for (const std::string& Line : Case.Check)
    {
        ExpectedCheck.push_back(Replaced(Line, "{P}", P));
    }
    EXPECT_EQ(Check, ExpectedCheck) << Shown();

    // Every error on standard error, and nothing else there; the log file, where there is one, has
    // every line of both.
    for (const std::string& Line : Lines(Run.Out))
    {
        EXPECT_FALSE(IsErrorLine(Line)) << "an error on standard output: " << Line;
    }
    for (const std::string& Line : Lines(Run.Err))
    {
        EXPECT_TRUE(IsErrorLine(Line) || Line.rfind("No automation test", 0) == 0)
            << "not an error, on standard error: " << Line;
    }
    const fs::path LogFile = Project.Path() / (Case.Arguments[0] == "-ProjectDir={P}/Empty" ? "Empty/" + Log : Log);
    if (fs::exists(LogFile))
    {
        const std::string Logged = ReadFile(LogFile);
        for (const std::string& Line : Lines(Run.Out + Run.Err))
        {
            EXPECT_NE(Logged.find(Line + "\n"), std::string::npos) << "not in the log file: " << Line;
        }
    }

    std::vector<std::string> Did;
    for (const std::string& Line : Lines(Run.Out + Run.Err))
    {
        if (TellsWhatTheRunDid(Line))
        {
            Did.push_back(Line);
        }
    }
    ASSERT_EQ(Did.size(), Case.Did.size()) << Shown();
    for (size_t Index = 0; Index < Did.size(); ++Index)
    {
        EXPECT_TRUE(std::regex_match(Did[Index], std::regex(Replaced(Case.Did[Index], "{P}", RegexEscaped(P)))))
            << Did[Index] << "\ndoes not match\n"
            << Case.Did[Index];
    }

    for (const std::string& Path : Case.Present)
    {
        EXPECT_TRUE(fs::exists(Project.Path() / Path)) << Path << "\n" << Shown();
    }
    for (const std::string& Path : Case.Absent)
    {
        EXPECT_FALSE(fs::exists(Project.Path() / Path)) << Path << "\n" << Shown();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CommandLineRun, ::testing::ValuesIn(CommandLineCases),
                         [](const ::testing::TestParamInfo<FCommandLineCase>& Info) { return Info.param.Name; });

TEST(LogBackups, ElevenRunsLeaveTheNewestTenInRunOrderAndNothingElseIsRemoved)
{
    const FScratchProject Project;
    const fs::path Logs = Project.Path() / "Saved/Logs";
    fs::create_directories(Logs);
    const std::vector<std::string> Others = {"notes.txt", "Orvane-backup-mine.log", "Other.log"};
    for (const std::string& Name : Others)
    {
        std::ofstream(Logs / Name) << "keep";
    }
    // Older than every backup the runs make: the first to go.
    std::ofstream(Logs / "Orvane-backup-2000.01.01-00.00.00.000.log") << "oldest";

    const int Runs = 11;
    for (int Index = 1; Index <= Runs; ++Index)
    {
        const FRun Run =
            Project.Run({"-ProjectDir={P}", "-NullRHI", "-QuitAfter=0", "-ExecCmds=marker-" + std::to_string(Index)});
        ASSERT_EQ(Run.Status, 0) << Run.Described();
        ASSERT_EQ(Run.Out.find("Warning: Cannot"), std::string::npos) << Run.Out;
        ASSERT_EQ(Run.Out.find("Another running process"), std::string::npos) << "a run that ended holds its log";
    }

    std::vector<std::string> Backups;
    std::vector<std::string> Rest;
    for (const fs::directory_entry& Entry : fs::directory_iterator(Logs))
    {
        const std::string Name = Entry.path().filename().string();
        (IsLogBackupFileName(Name) ? Backups : Rest).push_back(Name);
    }
    std::sort(Backups.begin(), Backups.end());
    std::sort(Rest.begin(), Rest.end());
    std::vector<std::string> ExpectedRest = Others;
    ExpectedRest.push_back("Orvane.log");
    std::sort(ExpectedRest.begin(), ExpectedRest.end());
    EXPECT_EQ(Rest, ExpectedRest);
    ASSERT_EQ(Backups.size(), 10u);
    // Sorted by name, the backups hold runs 1 to 10: the newest, named last, is the previous run's.
    for (size_t Index = 0; Index < Backups.size(); ++Index)
    {
        const std::string Marker = "Command: marker-" + std::to_string(Index + 1) + "\n";
        EXPECT_NE(ReadFile(Logs / Backups[Index]).find(Marker), std::string::npos) << Backups[Index];
    }
    EXPECT_NE(ReadFile(Logs / "Orvane.log").find("Command: marker-11\n"), std::string::npos);
}

// A log as it must be found whole in exactly one file: its lines (a run's standard output), and the
// lines the file holds besides (the run's standard error: the log file has every line).
struct FExpectedLog
{
    std::string Name;
    std::vector<std::string> Lines;
    std::vector<std::string> AlsoInTheFile;
};

bool HoldsWhole(const std::vector<std::string>& FileLines, const FExpectedLog& Log)
{
    std::vector<std::string> Lines;
    for (const std::string& Line : FileLines)
    {
        if (std::find(Log.AlsoInTheFile.begin(), Log.AlsoInTheFile.end(), Line) == Log.AlsoInTheFile.end())
        {
            Lines.push_back(Line);
        }
    }
    return Lines == Log.Lines;
}

// Groups of runs at once on one project, two and then four, each run with its own command. The first of
// a group holds Orvane.log for a few seconds of measured time; the others start once it has run its
// command, so each finds the log held. Beside the log lie logs that earlier runs left under the names
// the later ones take, and nine old backups: several runs back up and prune at once.
TEST(RunsAtOnce, TwoThenFourEachWholeInOneLogAndTenBackupsAtMost)
{
    const FScratchProject Project;
    const fs::path Logs = Project.Path() / "Saved/Logs";
    fs::create_directories(Logs);
    std::vector<FExpectedLog> Expected;
    for (const int Number : {3, 4})
    {
        const std::string Text = "an earlier run's Orvane-" + std::to_string(Number) + ".log";
        std::ofstream(Logs / ("Orvane-" + std::to_string(Number) + ".log")) << Text << "\n";
        Expected.push_back({Text, {Text}, {}});
    }
    std::vector<std::string> OldBackups;
    for (int Index = 1; Index < 10; ++Index)
    {
        OldBackups.push_back("Orvane-backup-2000.01.01-00.00.00.00" + std::to_string(Index) + ".log");
        std::ofstream(Logs / OldBackups.back()) << "old backup " << Index << "\n";
    }

    const std::string HeldWarning =
        "LogLogFile: Warning: Another running process holds the log file " + (Logs / "Orvane.log").string() + ";";
    int Marker = 0;
    for (const int Runs : {2, 4})
    {
        std::vector<std::unique_ptr<FBackgroundRun>> Group;
        for (int Index = 0; Index < Runs; ++Index)
        {
            const std::string Command = "marker-" + std::to_string(++Marker);
            // The first on measured time, the others 60 benchmark frames: done in a moment.
            std::vector<std::string> Arguments = {"-ProjectDir={P}", "-NullRHI", "-ExecCmds=" + Command};
            const std::vector<std::string> Timing =
                Index == 0 ? std::vector<std::string>{"-QuitAfter=4"}
                           : std::vector<std::string>{"-benchmark", "-fps=30", "-QuitAfter=2"};
            Arguments.insert(Arguments.end(), Timing.begin(), Timing.end());
            // A few times the four seconds the first holds the log.
            Group.push_back(Project.Start(Arguments, FRunOptions().WithLimit(std::chrono::seconds(30))));
            if (Index == 0)
            {
                // Its command is in the file it holds: every later run finds that file held.
                ASSERT_TRUE(Group[0]->WaitForFileLine(Logs / "Orvane.log", "LogGameLoop: Command: " + Command))
                    << Group[0]->Described();
            }
        }
        for (int Index = 0; Index < Runs; ++Index)
        {
            FBackgroundRun& Run = *Group[Index];
            ASSERT_EQ(Run.Wait(), 0) << Run.Described();
            const std::vector<std::string> Out = Lines(Run.Output());
            ASSERT_FALSE(Out.empty());
            EXPECT_EQ(Out.back().rfind("LogGameLoop: Quit after ", 0), 0u) << Run.Output();
            EXPECT_EQ(Run.Output().find("Warning: Cannot"), std::string::npos) << Run.Output();
            // The runs overlapped: each but the first found the first one's log held.
            EXPECT_EQ(Run.Output().find(HeldWarning) != std::string::npos, Index > 0) << Run.Output();
            Expected.push_back(
                {"the run of marker-" + std::to_string(Marker - Runs + Index + 1), Out, Lines(Run.Errors())});
        }
    }

    // Every file holds one log whole, and every log is in exactly one file.
    std::vector<int> Found(Expected.size(), 0);
    std::vector<std::string> OldLeft;
    int Backups = 0;
    int RunBackups = 0;
    for (const fs::directory_entry& Entry : fs::directory_iterator(Logs))
    {
        const std::string Name = Entry.path().filename().string();
        const bool bBackup = IsLogBackupFileName(Name);
        Backups += bBackup ? 1 : 0;
        if (std::find(OldBackups.begin(), OldBackups.end(), Name) != OldBackups.end())
        {
            OldLeft.push_back(Name);
            continue;
        }
        const std::string Text = ReadFile(Entry.path());
        bool bWhole = false;
        for (size_t Index = 0; Index < Expected.size(); ++Index)
        {
            if (HoldsWhole(Lines(Text), Expected[Index]))
            {
                ++Found[Index];
                bWhole = true;
            }
        }
        EXPECT_TRUE(bWhole) << Name << " holds no one log whole:\n" << Text;
        RunBackups += bWhole && bBackup ? 1 : 0;
    }
    for (size_t Index = 0; Index < Expected.size(); ++Index)
    {
        EXPECT_EQ(Found[Index], 1) << Expected[Index].Name;
    }
    // At least the first run's log was backed up, so there were more than ten: the newest ten are left.
    ASSERT_GE(RunBackups, 1);
    EXPECT_EQ(Backups, 10);
    std::sort(OldLeft.begin(), OldLeft.end());
    EXPECT_EQ(OldLeft, std::vector<std::string>(OldBackups.end() - (10 - RunBackups), OldBackups.end()));
}

// Where XDG_RUNTIME_DIR is unset, starting the display layer printed the Wayland client library's
// complaint on standard error; the private runtime folder that replaces it is gone after the run.
TEST(DisplayStartUp, NoRuntimeFolderComplaintAndNoFolderLeft)
{
    const FScratchProject Project;
    const fs::path Temporary = Project.Path() / "Temporary";
    fs::create_directory(Temporary);
    const std::string Environment =
        "-u XDG_RUNTIME_DIR -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER TMPDIR=" + ShellQuoted(Temporary.string());
    // -Offscreen, and a window asked for with no display (it falls back to rendering offscreen).
    for (const std::vector<std::string>& Arguments :
         {std::vector<std::string>{"-ProjectDir={P}", "-Offscreen", "-QuitAfter=0", "-ResX=160", "-ResY=90"},
          std::vector<std::string>{"-ProjectDir={P}", "-QuitAfter=0", "-ResX=160", "-ResY=90"}})
    {
        const FRun Run = Project.Run(Arguments, FRunOptions().WithEnvironment(Environment));
        EXPECT_EQ(Run.Status, 0) << Run.Described();
        EXPECT_NE(Run.Out.find("Opened an offscreen view"), std::string::npos) << Run.Out;
        EXPECT_EQ(Run.Err.find("XDG_RUNTIME_DIR"), std::string::npos) << Run.Err;
        EXPECT_TRUE(fs::is_empty(Temporary)) << "a runtime folder was left in " << Temporary;
    }
}
// A switch given twice: the view opened is of the size the first asks for, as the warning says.
TEST(OffscreenView, TheFirstOfTwoResXCounts)
{
    const FScratchProject Project;
    const FRun Run =
        Project.Run({"-ProjectDir={P}", "-Offscreen", "-QuitAfter=0", "-ResX=160", "-resx=320", "-ResY=90"});
    EXPECT_EQ(Run.Status, 0) << Run.Described();
    EXPECT_NE(
        Run.Out.find("LogInit: Warning: -ResX given 2 times (-ResX=160 -resx=320); the first counts: -ResX=160\n"),
        std::string::npos)
        << Run.Described();
    EXPECT_NE(Run.Out.find("Opened an offscreen view of 160x90 pixels"), std::string::npos) << Run.Described();
}
} // namespace
