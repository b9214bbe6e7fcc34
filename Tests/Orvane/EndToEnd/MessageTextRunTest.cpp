// What the executable says of long outside text and of files it cannot read, as a user meets it: a map
// name, a command or a repeated switch of any size makes lines of bounded length; a map that cannot be read
// says why (missing, not readable for the user, a folder); and a run whose executable has no Config/ above
// it says where its project directory and its log went.

#include "ScratchProject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

// A line no message reaches: a path shown cut at 1024 bytes, the fixed words and one word cut at 64.
constexpr size_t MaxLineBytes = 1400;
// One argument nearly as long as the system passes one (MAX_ARG_STRLEN: 131072 bytes with its NUL).
constexpr size_t LongArgumentBytes = 131000;

const std::string Headless = "-NullRHI";
const std::string LogFile = "Saved/Logs/Orvane.log";

// The run of Project.Run, for arguments of any size: bash -c takes the command line as one argument,
// which the system bounds at 128 KB, so the line goes through a script (whose exec keeps the run's pid
// the game's).
FRun RunThroughScript(const FScratchProject& Project, const std::vector<std::string>& Arguments)
{
    const fs::path Script = Project.Path() / "run.sh";
    WriteFile(Script, "exec " + Project.CommandLine(Arguments) + "\n");
    FBackgroundRun Started("bash " + ShellQuoted(Script.string()), Project.Path(), DefaultRunLimit);
    FRun Result;
    Result.Status = Started.Wait();
    Result.Out = Started.Output();
    Result.Err = Started.Errors();
    Result.CommandLine = "the script " + Script.string();
    return Result;
}

std::string Shown(const FRun& Run)
{
    const std::string Text = Run.Described();
    return Text.size() > 8000 ? Text.substr(0, 8000) + "..." : Text;
}

bool Holds(const std::string& Text, const std::string& Line)
{
    const std::vector<std::string> All = Lines(Text);
    return std::find(All.begin(), All.end(), Line) != All.end();
}

// As messages show long text: Shown bytes, then its size; Quoted puts it in double quotes.
std::string Cut(const std::string& Text, size_t ShownBytes)
{
    return Text.substr(0, ShownBytes) + "... (" + std::to_string(Text.size()) + " bytes)";
}

std::string Quoted(const std::string& Text, size_t ShownBytes)
{
    return "\"" + Text.substr(0, ShownBytes) + "...\" (" + std::to_string(Text.size()) + " bytes)";
}

std::vector<std::string> Joined(std::vector<std::string> First, const std::vector<std::string>& Second)
{
    First.insert(First.end(), Second.begin(), Second.end());
    return First;
}

struct FLongTextCase
{
    const char* Name;
    std::vector<std::string> Arguments; // "-ProjectDir={P}" follows them
    int Status;
    // Lines of the run, each whole, on standard output and on standard error (the log has them all).
    std::vector<std::string> OutLines;
    std::vector<std::string> ErrLines;
};

std::vector<FLongTextCase> LongTextCases(const std::string& P)
{
    const std::string Name(LongArgumentBytes - 20, 'x');
    const std::string PackageMap = "/Game/Maps/" + Name;
    const std::string FileMap = P + "/" + Name + ".level";
    const std::string Command = "no.such.thing " + Name;
    const std::string LongValue = "-ResX=" + Name;
    return {
        {"MapNameOf131KB",
         {PackageMap, Headless, "-QuitAfter=0"},
         1,
         {},
         {"LogGameLoop: Error: Map " + Quoted(PackageMap, 64) + ": " +
          Cut(P + "/Content/Maps/" + Name + ".level", 1024) + ": the level file cannot be read: File name too long"}},
        {"LevelFileNameOf131KB",
         {FileMap, Headless, "-QuitAfter=0"},
         1,
         {},
         {"LogGameLoop: Error: " + Cut(FileMap, 1024) + ": the level file cannot be read: File name too long"}},
        {"UnknownCommandOf131KB",
         {Headless, "-QuitAfter=0", "-ExecCmds=" + Command},
         0,
         {"LogGameLoop: Command: " + Cut(Command, 1024),
          "LogConsoleResponse: Warning: Command not recognized: " + Cut(Command, 64)},
         {}},
        {"SwitchGiven10000Times",
         Joined({Headless, "-QuitAfter=0"}, std::vector<std::string>(10000, "-ResX=640")),
         0,
         {"LogInit: Warning: -ResX given 10000 times (-ResX=640 -ResX=640 -ResX=640 ... and 9997 more); the first "
          "counts: -ResX=640"},
         {}},
        {"ValuesOf131KBGivenTwice",
         {Headless, "-QuitAfter=0", LongValue, LongValue},
         0,
         {"LogInit: Warning: -ResX given 2 times (" + Cut(LongValue, 64) + " " + Cut(LongValue, 64) +
          "); the first counts: " + Cut(LongValue, 64)},
         {}},
        {"MissingMap",
         {P + "/Gone.level", Headless, "-QuitAfter=0"},
         1,
         {},
         {"LogGameLoop: Error: " + P + "/Gone.level: the level file cannot be read: No such file or directory"}},
        {"FolderNamedAsALevel",
         {P + "/Folder.level", Headless, "-QuitAfter=0"},
         1,
         {},
         {"LogGameLoop: Error: " + P + "/Folder.level: is a folder, not a level file"}},
    };
}

TEST(MessageTextRun, LongTextIsCutAndUnreadableMapsSayWhy)
{
    const FScratchProject Project;
    fs::create_directory(Project.Path() / "Folder.level");
    const std::string P = Project.Path().string();
    for (const FLongTextCase& Case : LongTextCases(P))
    {
        SCOPED_TRACE(Case.Name);
        fs::remove_all(Project.Path() / "Saved");
        const FRun Run = RunThroughScript(Project, Joined(Case.Arguments, {"-ProjectDir={P}"}));
        const std::string Log = ReadFile(Project.Path() / LogFile);
        EXPECT_EQ(Run.Status, Case.Status) << Shown(Run);
        for (const std::string& Line : Case.OutLines)
        {
            EXPECT_TRUE(Holds(Run.Out, Line)) << Line.substr(0, 300) << "\n" << Shown(Run);
            EXPECT_TRUE(Holds(Log, Line)) << Line.substr(0, 300);
        }
        for (const std::string& Line : Case.ErrLines)
        {
            EXPECT_TRUE(Holds(Run.Err, Line)) << Line.substr(0, 300) << "\n" << Shown(Run);
            EXPECT_TRUE(Holds(Log, Line)) << Line.substr(0, 300);
        }
        for (const std::string* Text : {&Run.Out, &Run.Err, &Log})
        {
            for (const std::string& Line : Lines(*Text))
            {
                EXPECT_LE(Line.size(), MaxLineBytes) << Line.substr(0, 200) << "...";
            }
        }
    }
}

// A map the user may not read is told apart from one that is missing: the run as the ordinary user nobody.
TEST(MessageTextRun, AMapTheUserMayNotReadSaysSo)
{
    if (geteuid() != 0)
    {
        GTEST_SKIP() << "runs as the user nobody through setpriv, which needs root";
    }
    const FScratchProject Project;
    // Saved/ made by the run as nobody.
    fs::permissions(Project.Path(), fs::perms::all);
    WriteFile(Project.Path() / "Locked.level", "Actor PlayerStart 0 0 0\n");
    fs::permissions(Project.Path() / "Locked.level", fs::perms::owner_read | fs::perms::owner_write);
    const FRunOptions AsNobody = FRunOptions().WithPrefix("setpriv --reuid=65534 --regid=65534 --clear-groups");
    const struct
    {
        std::string Map;
        std::string Reason;
    } Cases[] = {{"Locked.level", "Permission denied"}, {"Gone.level", "No such file or directory"}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Map);
        std::error_code Error;
        fs::remove_all(Project.Path() / "Saved", Error);
        const FRun Run = Project.Run({"{P}/" + Case.Map, "-ProjectDir={P}", Headless, "-QuitAfter=0"}, AsNobody);
        if (Run.Status == 126 || Run.Status == 127)
        {
            GTEST_SKIP() << "the user nobody cannot run the executable here: " << Run.Err;
        }
        EXPECT_EQ(Run.Status, 1) << Run.Described();
        const std::string Line =
            Project.WithProject("LogGameLoop: Error: {P}/" + Case.Map + ": the level file cannot be read: ") +
            Case.Reason;
        EXPECT_TRUE(Holds(Run.Err, Line)) << Line << "\n" << Run.Described();
        EXPECT_TRUE(FileHasLine(Project.Path() / LogFile, Line)) << Line;
    }
}

// An executable with no Config/ in any folder above it takes the folder it was started from as its
// project, says so, and writes its log under that folder's Saved/.
TEST(MessageTextRun, NoConfigAboveTheExecutableIsWarned)
{
    const fs::path Bin = ProgramScratchDirectory() / "Install/bin";
    const fs::path Start = ProgramScratchDirectory() / "Elsewhere";
    fs::remove_all(Bin.parent_path());
    fs::remove_all(Start);
    fs::create_directories(Bin);
    fs::create_directories(Start);
    fs::copy_file(ORVANE_EXECUTABLE, Bin / "Orvane");
    for (fs::path Dir = Bin; Dir != Dir.parent_path(); Dir = Dir.parent_path())
    {
        if (fs::is_directory(Dir / "Config"))
        {
            GTEST_SKIP() << Dir << " holds Config/, so the executable finds a project above it";
        }
    }
    FBackgroundRun Started(ShellQuoted((Bin / "Orvane").string()) + " " + Headless + " -QuitAfter=0", Start,
                           DefaultRunLimit);
    const int Status = Started.Wait();
    const std::string Warning = "LogPaths: Warning: No directory at or above the executable's (" + Bin.string() +
                                "/) holds Config/: the project directory is the current directory " + Start.string() +
                                "/, and the log goes to its Saved/Logs/ (give -ProjectDir=<dir> to choose)";
    EXPECT_TRUE(Holds(Started.Output(), Warning)) << Warning << "\n" << Started.Described();
    EXPECT_TRUE(FileHasLine(Start / LogFile, Warning)) << "the log under the starting folder:\n"
                                                       << ReadFile(Start / LogFile);
    EXPECT_FALSE(fs::exists(Bin / "Saved"));
    EXPECT_FALSE(fs::exists(Bin.parent_path() / "Saved"));
    // No configuration, so no map: as with a -ProjectDir= that holds no Config/.
    EXPECT_EQ(Status, 1) << Started.Described();
    fs::remove_all(Bin.parent_path());
    fs::remove_all(Start);
}
} // namespace
