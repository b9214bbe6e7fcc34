// What a run writes reaches its log whatever its standard streams are and wherever its log folder lies:
// standard output or error closed, sent to /dev/full or to a reader that closes early; 10,000 lines
// logged before the log opens; a previous log in a folder the user cannot write and on a full file
// system, kept whole with this run's log after it; a log that cannot be written at all, said on standard
// error with the reason. Each test has a scratch project of its own (ScratchProject.h).

#include <gtest/gtest.h>

#include "ScratchProject.h"
#include "TestFiles.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ios>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

const std::string Log = "Saved/Logs/Orvane.log";
const std::string AsNobody = "setpriv --reuid=65534 --regid=65534 --clear-groups";
// Runs with thousands of arguments write a few hundred kilobytes: more time than a one-frame run.
const FRunOptions LongRun = FRunOptions().WithLimit(std::chrono::seconds(60));

// The game run as FScratchProject::Run runs it. FBackgroundRun::Wait reads /proc/<pid>/stat of every
// process to find the rest of the run's group, and one that ends during the read (as on a machine busy
// building) makes the read throw (ESRCH); the wait is then made again.
FRun RunGame(const FScratchProject& Project, const std::vector<std::string>& Arguments, const FRunOptions& Options)
{
    const std::unique_ptr<FBackgroundRun> Started = Project.Start(Arguments, Options);
    FRun Result;
    for (int Attempt = 1;; ++Attempt)
    {
        try
        {
            Result.Status = Started->Wait();
            break;
        }
        catch (const std::ios_base::failure&)
        {
            if (Attempt == 100)
            {
                throw;
            }
        }
    }
    Result.Out = Started->Output();
    Result.Err = Started->Errors();
    Result.CommandLine = Started->CommandLine();
    return Result;
}

// A run whose arguments end with Extra: they are too many for the one shell command line a run is (the
// system takes at most 128 KB in one argument), so they are read from a file in the project, each ended
// by a NUL, and added after the others by a shell that then runs the game in its place.
FRunOptions WithArgumentsFromFile(const FScratchProject& Project, const std::vector<std::string>& Extra)
{
    std::string Text;
    for (const std::string& Argument : Extra)
    {
        Text += Argument + '\0';
    }
    WriteFile(Project.Path() / "Arguments.bin", Text);
    return LongRun.WithPrefix("bash -c " +
                              ShellQuoted("mapfile -d '' -t More <Arguments.bin && exec \"$0\" \"$@\" \"${More[@]}\""));
}

// Unknown switches of 60 bytes, each of which gets its warning line: together more than a pipe holds,
// so a reader that stops after the first line leaves the run writing to a pipe without a reader.
std::vector<std::string> UnknownSwitches(int Count)
{
    std::vector<std::string> Switches;
    for (int Index = 0; Index < Count; ++Index)
    {
        char Number[16];
        std::snprintf(Number, sizeof(Number), "%05d", Index);
        Switches.push_back("-NoSuchSwitch" + std::string(42, 'x') + Number);
    }
    return Switches;
}

std::vector<std::string> Joined(std::vector<std::string> First, const std::vector<std::string>& Second)
{
    First.insert(First.end(), Second.begin(), Second.end());
    return First;
}

// Takes every line equal to Line out of Lines; how many there were.
size_t TakeOut(std::vector<std::string>& Lines, const std::string& Line)
{
    const size_t Before = Lines.size();
    std::erase(Lines, Line);
    return Before - Lines.size();
}

std::vector<std::string> Sorted(std::vector<std::string> Lines)
{
    std::sort(Lines.begin(), Lines.end());
    return Lines;
}

bool HasNoLineTwice(const std::vector<std::string>& Lines)
{
    const std::vector<std::string> InOrder = Sorted(Lines);
    return std::adjacent_find(InOrder.begin(), InOrder.end()) == InOrder.end();
}

std::string RegexQuoted(const std::string& Text)
{
    static const std::regex Special(R"([.^$|()\[\]{}*+?\\])");
    return std::regex_replace(Text, Special, R"(\$&)");
}

std::string StreamFailure(const std::string& Stream, const std::string& Reason)
{
    return "LogLogOutput: Warning: Cannot write " + Stream + ": " + Reason + "; nothing more is written to it";
}

// The two runs each row makes, each with 3,000 unknown switches besides: one that ends well with every
// line on standard output (two commands, a mistyped switch), and one whose map cannot be read, with its
// error on standard error.
struct FCommand
{
    const char* Name;
    std::vector<std::string> Arguments;
};

const FCommand Commands[] = {
    {"EndsWell",
     {"-ProjectDir={P}", "-NullRHI", "-benchmark", "-QuitAfter=0", "-ExecCmds=marker-one, marker-two", "-QuitAftr=1"}},
    {"MapCannotBeRead", {"{P}/My Maps/Gulf.level", "-ProjectDir={P}", "-NullRHI", "-QuitAfter=0"}},
};

enum class EShown
{
    All,
    Nothing,
    FirstLine,
};

struct FStreamsCase
{
    const char* Name;
    const char* Streams;
    // What standard output and standard error still show of the run.
    EShown Out;
    EShown Err;
    // The stream that cannot be written ("standard output", "standard error"; empty: none) and why.
    std::string Failing;
    std::string Reason;
};

void PrintTo(const FStreamsCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

const FStreamsCase StreamsCases[] = {
    {"OutputClosed", ">&-", EShown::Nothing, EShown::All, "", ""},
    {"ErrorClosed", "2>&-", EShown::All, EShown::Nothing, "", ""},
    {"BothClosed", ">&- 2>&-", EShown::Nothing, EShown::Nothing, "", ""},
    {"OutputToDevFull", ">/dev/full", EShown::Nothing, EShown::All, "standard output", "No space left on device"},
    {"ErrorToDevFull", "2>/dev/full", EShown::All, EShown::Nothing, "standard error", "No space left on device"},
    {"OutputIntoHeadOne", "| head -1", EShown::FirstLine, EShown::All, "standard output", "Broken pipe"},
};

class StreamsRun : public ::testing::TestWithParam<FStreamsCase>
{
};

// Each run beside one with ordinary streams in the same project: the same status and the same log,
// line for line, besides the one line that says a stream failed.
TEST_P(StreamsRun, EveryLineOnceInTheLogAndTheStreamThatFailsSaidOnce)
{
    const FStreamsCase& Case = GetParam();
    const FScratchProject Project;
    const FRunOptions Options = WithArgumentsFromFile(Project, UnknownSwitches(3000));
    for (const FCommand& Command : Commands)
    {
        SCOPED_TRACE(Command.Name);
        const FRun Ordinary = RunGame(Project, Command.Arguments, Options);
        const std::vector<std::string> OrdinaryLog = Lines(ReadFile(Project.Path() / Log));
        const std::vector<std::string> OrdinaryOut = Lines(Ordinary.Out);
        const std::vector<std::string> OrdinaryErr = Lines(Ordinary.Err);
        ASSERT_EQ(Sorted(OrdinaryLog), Sorted(Joined(OrdinaryOut, OrdinaryErr))) << Ordinary.Described();
        ASSERT_TRUE(HasNoLineTwice(OrdinaryLog));
        ASSERT_FALSE(OrdinaryOut.empty());

        const FRun Run = RunGame(Project, Command.Arguments, Options.WithStreams(Case.Streams));
        EXPECT_EQ(Run.Status, Ordinary.Status) << Run.Described();
        // Said only when the stream was to get a line.
        const bool bFailureSaid = (Case.Failing == "standard output" && !OrdinaryOut.empty()) ||
                                  (Case.Failing == "standard error" && !OrdinaryErr.empty());
        const std::string Said = StreamFailure(Case.Failing, Case.Reason);
        std::vector<std::string> RunLog = Lines(ReadFile(Project.Path() / Log));
        EXPECT_EQ(TakeOut(RunLog, Said), bFailureSaid ? 1u : 0u);
        EXPECT_EQ(RunLog, OrdinaryLog);

        std::vector<std::string> Out = Lines(Run.Out);
        std::vector<std::string> Err = Lines(Run.Err);
        EXPECT_EQ(TakeOut(Out, Said), bFailureSaid && Case.Failing == "standard error" ? 1u : 0u);
        EXPECT_EQ(TakeOut(Err, Said), bFailureSaid && Case.Failing == "standard output" ? 1u : 0u);
        const auto Shown = [](EShown What, const std::vector<std::string>& All) {
            return What == EShown::All       ? All
                   : What == EShown::Nothing ? std::vector<std::string>()
                                             : std::vector<std::string>(All.begin(), All.begin() + 1);
        };
        EXPECT_EQ(Out, Shown(Case.Out, OrdinaryOut));
        EXPECT_EQ(Err, Shown(Case.Err, OrdinaryErr));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, StreamsRun, ::testing::ValuesIn(StreamsCases),
                         [](const ::testing::TestParamInfo<FStreamsCase>& Info) { return Info.param.Name; });

TEST(EarlyLines, TenThousandMistypedSwitchesEachWarnedOnceInTheLogInOrder)
{
    const FScratchProject Project;
    const int Count = 10000;
    const FRun Run = RunGame(Project, {"-ProjectDir={P}", "-NullRHI", "-benchmark", "-QuitAfter=0"},
                             WithArgumentsFromFile(Project, UnknownSwitches(Count)));
    ASSERT_EQ(Run.Status, 0) << Run.CommandLine.substr(0, 500);
    const std::vector<std::string> InLog = Lines(ReadFile(Project.Path() / Log));
    EXPECT_EQ(InLog, Lines(Run.Out)) << "the log has " << InLog.size() << " lines, standard output "
                                     << Lines(Run.Out).size();
    EXPECT_EQ(Run.Err, "");
    std::vector<std::string> Warned;
    for (const std::string& Line : InLog)
    {
        if (Line.find(": unknown switch") != std::string::npos)
        {
            Warned.push_back(Line);
        }
    }
    ASSERT_EQ(Warned.size(), static_cast<size_t>(Count));
    const std::vector<std::string> Switches = UnknownSwitches(Count);
    for (int Index = 0; Index < Count; ++Index)
    {
        ASSERT_EQ(Warned[Index].rfind("LogInit: Warning: " + Switches[Index] + ":", 0), 0u) << Warned[Index];
    }
    EXPECT_EQ(InLog.back().rfind("LogGameLoop: Quit after 1 frames", 0), 0u) << InLog.back();
}

// The run as a user other than root, whose log folder that user cannot write: as root, the run is
// nobody's (setpriv) and the folder root's; otherwise the run is this user's and the folder is made
// read-only. Empty when a run as another user cannot be made here (the reason in Skip).
struct FOtherUser
{
    std::string Prefix;
    std::string Skip;
};

FOtherUser OtherUser(FScratchProject& Project)
{
    FOtherUser User;
    if (::geteuid() != 0)
    {
        return User;
    }
    User.Prefix = AsNobody;
    const auto Reads = [&](const std::string& Path) {
        return std::system((AsNobody + " test -r " + ShellQuoted(Project.WithProject(Path))).c_str()) == 0;
    };
    if (!Reads("{P}/Notes.txt"))
    {
        User.Skip =
            "user nobody cannot reach the scratch project " + Project.Path().string() + " (or setpriv is missing)";
        return User;
    }
    // Config/ and Content/ are links into the repository: copied when nobody cannot read it there.
    for (const char* Folder : {"Config", "Content"})
    {
        if (!Reads(std::string("{P}/") + Folder + "/."))
        {
            const fs::path Linked = Project.Path() / Folder;
            const fs::path Target = fs::read_symlink(Linked);
            fs::remove(Linked);
            fs::copy(Target, Linked, fs::copy_options::recursive);
            std::system(("chmod -R a+rX " + ShellQuoted(Linked.string())).c_str());
        }
    }
    if (!Reads("{P}/Config/DefaultEngine.ini") || !Reads("{P}/Content/Maps/Orvane.level"))
    {
        User.Skip = "user nobody cannot read the project's Config/ and Content/";
    }
    return User;
}

// A log folder the run's user cannot write: root's with mode 0755 for nobody, read-only for this user.
void MakeUnwritableFolder(const fs::path& Folder, bool bAsNobody)
{
    fs::create_directories(Folder);
    fs::permissions(Folder, bAsNobody ? fs::perms(0755) : fs::perms(0555));
}

TEST(PreviousLog, InAFolderTheUserCannotWriteItIsKeptAndThisRunsLogFollowsIt)
{
    FScratchProject Project;
    const FOtherUser User = OtherUser(Project);
    if (!User.Skip.empty())
    {
        GTEST_SKIP() << User.Skip;
    }
    const fs::path Logs = Project.Path() / "Saved/Logs";
    fs::create_directories(Logs);
    const std::string Previous = "LogInit: the previous run's first line\nLogGameLoop: the previous run's last line\n";
    WriteFile(Logs / "Orvane.log", Previous);
    if (!User.Prefix.empty())
    {
        // Left by an earlier run of the same user: the file is the user's, the folder is not.
        ASSERT_EQ(::chown((Logs / "Orvane.log").c_str(), 65534, 65534), 0);
    }
    MakeUnwritableFolder(Logs, !User.Prefix.empty());

    const FRun Run = RunGame(
        Project, {"-ProjectDir={P}", "-NullRHI", "-benchmark", "-QuitAfter=0", "-ExecCmds=marker-one", "-QuitAftr=1"},
        FRunOptions().WithPrefix(User.Prefix));
    fs::permissions(Logs, fs::perms(0755));
    EXPECT_EQ(Run.Status, 0) << Run.Described();
    const std::string Text = ReadFile(Logs / "Orvane.log");
    ASSERT_EQ(Text.substr(0, Previous.size()), Previous) << Text;
    const std::vector<std::string> ThisRun = Lines(Text.substr(Previous.size()));
    ASSERT_FALSE(ThisRun.empty());
    const std::regex Said(
        RegexQuoted(Project.WithProject("LogLogBackup: Warning: Cannot back up the previous log "
                                        "{P}/Saved/Logs/Orvane.log to {P}/Saved/Logs/Orvane-backup-")) +
        R"(\d{4}\.\d{2}\.\d{2}-\d{2}\.\d{2}\.\d{2}\.\d{3}\.log: Permission denied; this run's log )"
        R"(follows it in the same file)");
    EXPECT_TRUE(std::regex_match(ThisRun.front(), Said)) << ThisRun.front();
    EXPECT_EQ(Sorted(ThisRun), Sorted(Joined(Lines(Run.Out), Lines(Run.Err)))) << Run.Described() << "\nlog:\n" << Text;
    EXPECT_TRUE(HasNoLineTwice(ThisRun));
    EXPECT_EQ(ThisRun.back().rfind("LogGameLoop: Quit after 1 frames", 0), 0u) << Text;
    std::vector<std::string> Names;
    for (const fs::directory_entry& Entry : fs::directory_iterator(Logs))
    {
        Names.push_back(Entry.path().filename().string());
    }
    EXPECT_EQ(Names, std::vector<std::string>{"Orvane.log"}) << "no backup, not even a part of one";
}
// A log folder on a file system of 64 KB, full: the previous log there and the rest taken by a filler.
// The file system is mounted in a mount namespace of the run's own (unshare -m as root, -rm as another
// user): it is seen by that run only and goes with it, pass or fail; what it held is copied out before.
TEST(PreviousLog, OnAFullFileSystemItIsKeptAndTheFailedWriteIsSaidOnStandardError)
{
    const FScratchProject Project;
    const fs::path Logs = Project.Path() / "Saved/Logs";
    const fs::path After = Project.Path() / "After";
    fs::create_directories(Logs);
    fs::create_directories(After);
    const std::string Unshare = ::geteuid() == 0 ? "unshare -m" : "unshare -rm";
    const std::string Probe = Unshare + " sh -c " +
                              ShellQuoted("mount -t tmpfs -o size=64k tmpfs " + ShellQuoted(Logs.string())) +
                              " >/dev/null 2>&1";
    if (std::system(Probe.c_str()) != 0)
    {
        GTEST_SKIP() << "cannot mount a tmpfs here, neither as root nor in a user and mount namespace (" << Probe
                     << ")";
    }
    std::string Previous;
    for (int Index = 0; Previous.size() < 20000; ++Index)
    {
        Previous += "LogGameLoop: the previous run's line " + std::to_string(Index) + "\n";
    }
    WriteFile(Project.Path() / "Previous.log", Previous);
    // $1 the log folder, $2 where its files are copied, then the game's command line.
    const std::string Script = "logs=$1; after=$2; shift 2; "
                               "mount -t tmpfs -o size=64k tmpfs \"$logs\" || exit 97; "
                               "cp Previous.log \"$logs/Orvane.log\" || exit 98; "
                               "head -c 1048576 /dev/zero >\"$logs/Filler\" 2>/dev/null; "
                               "\"$@\"; status=$?; cp -a \"$logs/.\" \"$after/\"; exit $status";
    const FRun Run = RunGame(
        Project, {"-ProjectDir={P}", "-NullRHI", "-benchmark", "-QuitAfter=0", "-ExecCmds=marker-one", "-QuitAftr=1"},
        FRunOptions().WithPrefix(Unshare + " bash -c " + ShellQuoted(Script) + " bash " + ShellQuoted(Logs.string()) +
                                 " " + ShellQuoted(After.string())));
    EXPECT_EQ(Run.Status, 0) << Run.Described();
    const std::string Text = ReadFile(After / "Orvane.log");
    ASSERT_EQ(Text.substr(0, Previous.size()), Previous) << "the previous log is not whole";
    EXPECT_EQ(Lines(Run.Err), std::vector<std::string>{Project.WithProject(
                                  "LogLogFile: Warning: Cannot write the log file {P}/Saved/Logs/Orvane.log: No space "
                                  "left on device; logging to standard output only from here")})
        << Run.Described();
    const std::vector<std::string> Out = Lines(Run.Out);
    ASSERT_FALSE(Out.empty());
    EXPECT_EQ(Out.back().rfind("LogGameLoop: Quit after 1 frames", 0), 0u) << "the run went on to its end";
    const std::regex Said(
        RegexQuoted(Project.WithProject("LogLogBackup: Warning: Cannot back up the previous log "
                                        "{P}/Saved/Logs/Orvane.log to {P}/Saved/Logs/Orvane-backup-")) +
        R"(.*: No space left on device; this run's log follows it in the same file)");
    EXPECT_EQ(
        std::count_if(Out.begin(), Out.end(), [&](const std::string& Line) { return std::regex_match(Line, Said); }), 1)
        << Run.Out;
    // What this run got into the file before the disk was full is whole lines of its own, each once.
    const std::string ThisRun = Text.substr(Previous.size());
    EXPECT_TRUE(ThisRun.empty() || ThisRun.back() == '\n') << "a line cut short: " << ThisRun;
    for (const std::string& Line : Lines(ThisRun))
    {
        EXPECT_EQ(std::count(Out.begin(), Out.end(), Line), 1) << Line;
    }
    EXPECT_TRUE(HasNoLineTwice(Lines(ThisRun)));
    std::vector<std::string> Names;
    for (const fs::directory_entry& Entry : fs::directory_iterator(After))
    {
        Names.push_back(Entry.path().filename().string());
    }
    EXPECT_EQ(Sorted(Names), (std::vector<std::string>{"Filler", "Orvane.log"})) << "no part of a backup is left";
}

// A log that cannot be written at all: the run goes on, and standard error says so once, with the
// file and the system's reason.
struct FCannotWriteCase
{
    const char* Name;
    // Sets up the project's Saved/ (the project's folder given).
    std::function<void(const fs::path&)> Prepare;
    bool bAsOtherUser;
    // "{P}": the project's folder.
    std::string Reason;
};

void PrintTo(const FCannotWriteCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

const FCannotWriteCase CannotWriteCases[] = {
    {"AFolderWhereTheFileShouldBe", [](const fs::path& P) { fs::create_directories(P / Log); }, false,
     "Is a directory"},
    {"AFileWhereTheFolderShouldBe",
     [](const fs::path& P) {
         fs::create_directories(P / "Saved");
         WriteFile(P / "Saved/Logs", "a file");
     },
     false, "cannot make the folder {P}/Saved/Logs: Not a directory"},
    {"ALinkLoop",
     [](const fs::path& P) {
         fs::create_directories(P / "Saved/Logs");
         fs::create_symlink("Orvane.log", P / Log);
     },
     false, "Too many levels of symbolic links"},
    {"NotARegularFile",
     [](const fs::path& P) {
         fs::create_directories(P / "Saved/Logs");
         ::mkfifo((P / Log).c_str(), 0644);
     },
     false, "not a regular file"},
    {"NoPermission", [](const fs::path& P) { MakeUnwritableFolder(P / "Saved/Logs", ::geteuid() == 0); }, true,
     "Permission denied"},
};

class CannotWriteRun : public ::testing::TestWithParam<FCannotWriteCase>
{
};

TEST_P(CannotWriteRun, TheRunGoesOnAndStandardErrorSaysWhy)
{
    const FCannotWriteCase& Case = GetParam();
    FScratchProject Project;
    FOtherUser User;
    if (Case.bAsOtherUser)
    {
        User = OtherUser(Project);
        if (!User.Skip.empty())
        {
            GTEST_SKIP() << User.Skip;
        }
    }
    Case.Prepare(Project.Path());
    const FRun Run =
        RunGame(Project, {"-ProjectDir={P}", "-NullRHI", "-benchmark", "-QuitAfter=0", "-ExecCmds=marker-one"},
                FRunOptions().WithPrefix(User.Prefix));
    std::error_code Ignored;
    fs::permissions(Project.Path() / "Saved/Logs", fs::perms(0755), Ignored);
    EXPECT_EQ(Run.Status, 0) << Run.Described();
    EXPECT_EQ(Lines(Run.Err),
              std::vector<std::string>{Project.WithProject("LogLogFile: Warning: Cannot write the log file {P}/" + Log +
                                                           ": " + Case.Reason + "; logging to standard output only")})
        << Run.Described();
    EXPECT_NE(Run.Out.find("LogGameLoop: Command: marker-one\n"), std::string::npos) << Run.Described();
    EXPECT_NE(Run.Out.find("LogGameLoop: Quit after 1 frames"), std::string::npos) << Run.Described();
}

INSTANTIATE_TEST_SUITE_P(Table, CannotWriteRun, ::testing::ValuesIn(CannotWriteCases),
                         [](const ::testing::TestParamInfo<FCannotWriteCase>& Info) { return Info.param.Name; });
} // namespace
