// The executable's command line as a user meets it: each mistake gets one warning (or, for a project
// directory that names none, one error before anything is written), the previous run's log is kept as
// a backup, and a run with a display layer starts quietly where XDG_RUNTIME_DIR is unset. Each run
// gets a scratch project directory holding the repository's Config/ and Content/.

#include <gtest/gtest.h>

#include "BackgroundRun.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <sys/wait.h>
#endif

namespace
{
namespace fs = std::filesystem;

struct FRun
{
    int Status = -1;
    std::string Out;
    std::string Err;
};

std::string ReadFile(const fs::path& Path)
{
    std::ifstream File(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(File), {});
}

std::vector<std::string> Lines(const std::string& Text)
{
    std::vector<std::string> Result;
    std::istringstream Stream(Text);
    for (std::string Line; std::getline(Stream, Line);)
    {
        Result.push_back(Line);
    }
    return Result;
}

std::string ShellQuoted(const std::string& Text)
{
    std::string Quoted = "'";
    for (const char C : Text)
    {
        Quoted += C == '\'' ? std::string("'\\''") : std::string(1, C);
    }
    return Quoted + "'";
}

std::string Replaced(std::string Text, const std::string& From, const std::string& To)
{
    for (size_t At = Text.find(From); At != std::string::npos; At = Text.find(From, At + To.size()))
    {
        Text.replace(At, From.size(), To);
    }
    return Text;
}

// A scratch project: Config/ and Content/ linked from the repository, and an empty folder Empty/.
class FScratchProject
{
public:
    FScratchProject()
    {
        std::random_device Random;
        Root = fs::temp_directory_path() / ("OrvaneCommandLine-" + std::to_string(Random()));
        fs::create_directories(Root / "Empty");
        fs::create_directory_symlink(fs::path(ORVANE_REPOSITORY_DIR) / "Config", Root / "Config");
        fs::create_directory_symlink(fs::path(ORVANE_REPOSITORY_DIR) / "Content", Root / "Content");
    }
    ~FScratchProject()
    {
        std::error_code Error;
        fs::remove_all(Root, Error);
    }
    FScratchProject(const FScratchProject&) = delete;
    FScratchProject& operator=(const FScratchProject&) = delete;

    // The game run with these arguments ("{P}" standing for the project's path) from the project's
    // folder, with the environment changes Environment gives (for env(1)).
    FRun Run(const std::vector<std::string>& Arguments, const std::string& Environment = "") const
    {
        std::string Command =
            "cd " + ShellQuoted(Root.string()) + " && env " + Environment + " " + ShellQuoted(ORVANE_EXECUTABLE);
        for (const std::string& Argument : Arguments)
        {
            Command += " " + ShellQuoted(Replaced(Argument, "{P}", Root.string()));
        }
        const fs::path Out = Root / "run.out";
        const fs::path Err = Root / "run.err";
        Command += " >" + ShellQuoted(Out.string()) + " 2>" + ShellQuoted(Err.string());
        FRun Result;
        const int Raw = std::system(Command.c_str());
#if defined(_WIN32)
        Result.Status = Raw;
#else
        Result.Status = WIFEXITED(Raw) ? WEXITSTATUS(Raw) : -1;
#endif
        Result.Out = ReadFile(Out);
        Result.Err = ReadFile(Err);
        fs::remove(Out);
        fs::remove(Err);
        return Result;
    }

    const fs::path& Path() const
    {
        return Root;
    }

private:
    fs::path Root;
};

struct FCommandLineCase
{
    const char* Name;
    std::vector<std::string> Arguments;
    // The one start-up line expected ("{P}": the project's path); empty: no start-up warning at all.
    std::string Expected;
    int Status;
    // Paths under the project's folder that exist, and that do not, after the run.
    std::vector<std::string> Present;
    std::vector<std::string> Absent;
};

void PrintTo(const FCommandLineCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

const std::string Log = "Saved/Logs/Orvane.log";

const FCommandLineCase CommandLineCases[] = {
    {"CleanLine",
     {"-ProjectDir={P}", "-NullRHI", "-benchmark", "-fps=30", "-QuitAfter=0", "-ExecCmds=sail.LogTelemetry 1"},
     "",
     0,
     {Log},
     {}},
    {"MistypedSwitch",
     {"-ProjectDir={P}", "-NullRHI", "-QuitAfter=0", "-QuitAftr=1"},
     "LogInit: Warning: -QuitAftr: unknown switch (did you mean -QuitAfter?)",
     0,
     {Log},
     {}},
    {"UnknownSwitch",
     {"-ProjectDir={P}", "-NullRHI", "-QuitAfter=0", "-Foo=bar"},
     "LogInit: Warning: -Foo: unknown switch",
     0,
     {Log},
     {}},
    {"UnknownSwitchInAnAutomationRun",
     {"-ProjectDir={P}", "-ListTests=Orvane.", "-benchmrk"},
     "LogInit: Warning: -benchmrk: unknown switch (did you mean -benchmark?)",
     0,
     {Log},
     {}},
    {"MapAfterTheSwitches",
     {"-ProjectDir={P}", "-NullRHI", "-QuitAfter=0", "MyMap"},
     "LogInit: Warning: MyMap: not a switch, and only the first word names a map; ignored",
     0,
     {Log},
     {}},
    {"SwitchGivenTwice",
     {"-ProjectDir={P}", "-NullRHI", "-QuitAfter=0", "-ResX=640", "-resx=800"},
     "LogInit: Warning: -ResX given 2 times (-ResX=640 -resx=800); the first counts: -ResX=640",
     0,
     {Log},
     {}},
    {"FpsWithoutBenchmark",
     {"-ProjectDir={P}", "-NullRHI", "-QuitAfter=0", "-fps=30"},
     "LogInit: Warning: -fps=30 counts only with -benchmark; frames run on measured time",
     0,
     {Log},
     {}},
    {"ExecCmdsUnbalancedQuote",
     {"-ProjectDir={P}", "-NullRHI", "-QuitAfter=0", "-ExecCmds=\"sail.LogTelemetry 1"},
     "LogInit: Warning: -ExecCmds=\"sail.LogTelemetry 1: unbalanced double quote; no command runs",
     0,
     {Log},
     {}},
    {"FlagGivenAValue",
     {"-ProjectDir={P}", "-NullRHI", "-QuitAfter=0", "-Offscreen=1"},
     "LogInit: Warning: -Offscreen=1: -Offscreen takes no value; ignored",
     0,
     {Log},
     {}},
    {"MissingProjectDir",
     {"-ProjectDir={P}/Missing/Deeper", "-NullRHI", "-QuitAfter=0"},
     "LogInit: Error: -ProjectDir={P}/Missing/Deeper: no such directory ({P}/Missing/Deeper/)",
     2,
     {},
     {"Missing", "Saved"}},
    {"EmptyProjectDir",
     {"-ProjectDir=", "-NullRHI", "-QuitAfter=0"},
     "LogInit: Error: -ProjectDir= names no directory: give the project's directory (the one holding Config/, "
     "Content/ and Saved/)",
     2,
     {},
     {"Saved"}},
    {"ProjectDirWithoutConfig",
     {"-ProjectDir={P}/Empty", "-NullRHI", "-QuitAfter=0"},
     "LogInit: Warning: -ProjectDir={P}/Empty: {P}/Empty/ holds no Config/",
     1, // no map without a configuration, as before
     {"Empty/" + Log},
     {"Saved"}},
};

class CommandLineRun : public ::testing::TestWithParam<FCommandLineCase>
{
};

TEST_P(CommandLineRun, OneStartUpLineTheStatusAndTheFiles)
{
    const FCommandLineCase& Case = GetParam();
    const FScratchProject Project;
    const FRun Run = Project.Run(Case.Arguments);
    const std::string Expected = Replaced(Case.Expected, "{P}", Project.Path().string());
    EXPECT_EQ(Run.Status, Case.Status) << Run.Out << Run.Err;
    std::vector<std::string> StartUpLines;
    for (const std::string& Line : Lines(Run.Out))
    {
        if (Line.rfind("LogInit: Warning: ", 0) == 0 || Line.rfind("LogInit: Error: ", 0) == 0)
        {
            StartUpLines.push_back(Line);
        }
    }
    const std::vector<std::string> ExpectedLines =
        Expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{Expected};
    EXPECT_EQ(StartUpLines, ExpectedLines) << Run.Out;
    for (const std::string& Path : Case.Present)
    {
        EXPECT_TRUE(fs::exists(Project.Path() / Path)) << Path << "\n" << Run.Out;
    }
    for (const std::string& Path : Case.Absent)
    {
        EXPECT_FALSE(fs::exists(Project.Path() / Path)) << Path << "\n" << Run.Out;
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
        ASSERT_EQ(Run.Status, 0) << Run.Out;
        ASSERT_EQ(Run.Out.find("Warning: Cannot"), std::string::npos) << Run.Out;
        ASSERT_EQ(Run.Out.find("Another running process"), std::string::npos) << "a run that ended holds its log";
    }

    const std::regex BackupName(R"(Orvane-backup-\d{4}\.\d{2}\.\d{2}-\d{2}\.\d{2}\.\d{2}\.\d{3}\.log)");
    std::vector<std::string> Backups;
    std::vector<std::string> Rest;
    for (const fs::directory_entry& Entry : fs::directory_iterator(Logs))
    {
        const std::string Name = Entry.path().filename().string();
        (std::regex_match(Name, BackupName) ? Backups : Rest).push_back(Name);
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

// A run of the game started in the background from the project's folder (arguments as for
// FScratchProject::Run), its output and status in the project's Runs/ folder under Name.
std::unique_ptr<FBackgroundRun> StartRun(const FScratchProject& Project, const std::vector<std::string>& Arguments,
                                         const std::string& Name)
{
    std::string Command = ShellQuoted(ORVANE_EXECUTABLE);
    for (const std::string& Argument : Arguments)
    {
        Command += " " + ShellQuoted(Replaced(Argument, "{P}", Project.Path().string()));
    }
    fs::create_directories(Project.Path() / "Runs");
    return std::make_unique<FBackgroundRun>(Command, Project.Path(), Project.Path() / "Runs", Name);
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
            Group.push_back(StartRun(Project, Arguments, Command));
            if (Index == 0)
            {
                ASSERT_TRUE(Group[0]->WaitForOutput("LogGameLoop: Command: " + Command + "\n"))
                    << Group[0]->Output() << Group[0]->Errors();
            }
        }
        for (int Index = 0; Index < Runs; ++Index)
        {
            const FBackgroundRun& Run = *Group[Index];
            ASSERT_EQ(Run.Wait(), 0) << Run.Output() << Run.Errors();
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
    const std::regex BackupName(R"(Orvane-backup-\d{4}\.\d{2}\.\d{2}-\d{2}\.\d{2}\.\d{2}\.\d{3}\.log)");
    std::vector<int> Found(Expected.size(), 0);
    std::vector<std::string> OldLeft;
    int Backups = 0;
    int RunBackups = 0;
    for (const fs::directory_entry& Entry : fs::directory_iterator(Logs))
    {
        const std::string Name = Entry.path().filename().string();
        const bool bBackup = std::regex_match(Name, BackupName);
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
        const FRun Run = Project.Run(Arguments, Environment);
        EXPECT_EQ(Run.Status, 0) << Run.Out << Run.Err;
        EXPECT_NE(Run.Out.find("Opened an offscreen view"), std::string::npos) << Run.Out;
        EXPECT_EQ(Run.Err.find("XDG_RUNTIME_DIR"), std::string::npos) << Run.Err;
        EXPECT_TRUE(fs::is_empty(Temporary)) << "a runtime folder was left in " << Temporary;
    }
}
} // namespace
