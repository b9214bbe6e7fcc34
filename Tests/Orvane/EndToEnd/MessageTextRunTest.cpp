// What the executable says of long outside text and of files it cannot read, as a user meets it: a map
// name, a command or a repeated switch of any size makes lines of bounded length; a map that cannot be read
// says why (missing, not readable for the user, a folder); and a run whose executable has no Config/ above
// it says where its project directory and its log went.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

// A line no message reaches: a path shown cut at 1024 bytes, the fixed words and one word cut at 64.
constexpr size_t MaxLineBytes = 1400;
// One argument as long as the system passes (MAX_ARG_STRLEN is 131072 bytes with its NUL).
constexpr size_t LongArgumentBytes = 131000;

std::string ReadFile(const fs::path& Path)
{
    std::ifstream File(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(File), {});
}

std::vector<std::string> LinesOf(const std::string& Text)
{
    std::vector<std::string> Lines;
    std::istringstream Stream(Text);
    for (std::string Line; std::getline(Stream, Line);)
    {
        Lines.push_back(Line);
    }
    return Lines;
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

struct FRun
{
    int Status = -1;
    std::string Out;
    std::string Err;
    std::string Log;

    std::string Shown() const
    {
        const auto Cut = [](const std::string& Text) { return Text.size() > 8000 ? Text.substr(0, 8000) : Text; };
        return "standard output:\n" + Cut(Out) + "\nstandard error:\n" + Cut(Err);
    }
};

// A scratch folder of the test's own, removed at the end; open to every user, so that a run as nobody may
// write its Saved/ there.
class FScratch
{
public:
    FScratch()
    {
        std::random_device Random;
        Root = fs::temp_directory_path() / ("OrvaneMessageText-" + std::to_string(Random()) + std::to_string(Random()));
        fs::create_directories(Root);
        fs::permissions(Root, fs::perms::all);
    }
    ~FScratch()
    {
        std::error_code Error;
        fs::remove_all(Root, Error);
    }
    FScratch(const FScratch&) = delete;
    FScratch& operator=(const FScratch&) = delete;

    // A project folder holding the repository's Config/ and Content/ (linked).
    fs::path MakeProject(const std::string& Name) const
    {
        const fs::path Project = Root / Name;
        fs::create_directories(Project);
        fs::permissions(Project, fs::perms::all);
        fs::create_directory_symlink(fs::path(ORVANE_REPOSITORY_DIR) / "Config", Project / "Config");
        fs::create_directory_symlink(fs::path(ORVANE_REPOSITORY_DIR) / "Content", Project / "Content");
        return Project;
    }

    // Executable run with Arguments from WorkingDirectory (Prefix before it: setpriv ...), ended after two
    // minutes at most; the log read from LogPath.
    FRun Run(const fs::path& Executable, const std::vector<std::string>& Arguments, const fs::path& WorkingDirectory,
             const fs::path& LogPath, const std::string& Prefix = "") const
    {
        // The command line goes through a script: a shell's own line holds arguments of any size.
        std::string Command = "cd " + ShellQuoted(WorkingDirectory.string()) + " && exec " + Prefix +
                              " timeout -s KILL 120 " + ShellQuoted(Executable.string());
        for (const std::string& Argument : Arguments)
        {
            Command += " " + ShellQuoted(Argument);
        }
        const fs::path Out = Root / "run.out";
        const fs::path Err = Root / "run.err";
        Command += " >" + ShellQuoted(Out.string()) + " 2>" + ShellQuoted(Err.string()) + "\n";
        const fs::path Script = Root / "run.sh";
        std::ofstream(Script, std::ios::binary) << Command;
        FRun Result;
        const int Raw = std::system(("sh " + ShellQuoted(Script.string())).c_str());
        Result.Status = WIFEXITED(Raw) ? WEXITSTATUS(Raw) : -1;
        Result.Out = ReadFile(Out);
        Result.Err = ReadFile(Err);
        Result.Log = ReadFile(LogPath);
        return Result;
    }

    const fs::path& Path() const { return Root; }

private:
    fs::path Root;
};

const std::string Headless = "-NullRHI";

// Every line the run wrote (both streams and its log) is of bounded length.
void ExpectBoundedLines(const FRun& Run)
{
    for (const std::string* Text : {&Run.Out, &Run.Err, &Run.Log})
    {
        for (const std::string& Line : LinesOf(*Text))
        {
            EXPECT_LE(Line.size(), MaxLineBytes) << Line.substr(0, 200) << "...";
        }
    }
}

bool Holds(const std::string& Text, const std::string& Line)
{
    const std::vector<std::string> Lines = LinesOf(Text);
    return std::find(Lines.begin(), Lines.end(), Line) != Lines.end();
}

// As messages show long text: Shown bytes, then its size; Quoted in double quotes.
std::string Cut(const std::string& Text, size_t Shown)
{
    return Text.substr(0, Shown) + "... (" + std::to_string(Text.size()) + " bytes)";
}

std::string Quoted(const std::string& Text, size_t Shown)
{
    return "\"" + Text.substr(0, Shown) + "...\" (" + std::to_string(Text.size()) + " bytes)";
}

struct FLongTextCase
{
    const char* Name;
    std::vector<std::string> Arguments; // -ProjectDir= follows them
    int Status;
    // Lines the run writes, each whole, with the stream they go to (the log has them all).
    std::vector<std::string> OutLines;
    std::vector<std::string> ErrLines;
};

std::vector<std::string> Repeated(const std::string& Argument, size_t Count)
{
    return std::vector<std::string>(Count, Argument);
}

std::vector<std::string> Joined(std::vector<std::string> First, const std::vector<std::string>& Second)
{
    First.insert(First.end(), Second.begin(), Second.end());
    return First;
}

const std::string LongName(LongArgumentBytes - 20, 'x');

std::vector<FLongTextCase> LongTextCases(const std::string& P)
{
    const std::string MapsDir = P + "/Content/Maps/";
    const std::string PackageMap = "/Game/Maps/" + LongName;
    const std::string FileMap = P + "/" + LongName + ".level";
    const std::string Command = "no.such.thing " + LongName;
    return {
        {"MapNameOf131KB",
         {PackageMap, Headless, "-QuitAfter=0"},
         1,
         {},
         {"LogGameLoop: Error: Map " + Quoted(PackageMap, 64) + ": " + Cut(MapsDir + LongName + ".level", 1024) +
          ": the level file cannot be read: File name too long"}},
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
         Joined({Headless, "-QuitAfter=0"}, Repeated("-ResX=640", 10000)),
         0,
         {"LogInit: Warning: -ResX given 10000 times (-ResX=640 -ResX=640 -ResX=640 ... and 9997 more); the first "
          "counts: -ResX=640"},
         {}},
        {"ValuesOf131KBGivenTwice",
         {Headless, "-QuitAfter=0", "-ResX=" + LongName, "-ResX=" + LongName},
         0,
         {"LogInit: Warning: -ResX given 2 times (" + Cut("-ResX=" + LongName, 64) + " " +
          Cut("-ResX=" + LongName, 64) + "); the first counts: " + Cut("-ResX=" + LongName, 64)},
         {}},
        {"MissingMap",
         {P + "/Gone.level", Headless, "-QuitAfter=0"},
         1,
         {},
         {"LogGameLoop: Error: " + P + "/Gone.level: the level file cannot be read: No such file or directory"}},
        {"FolderForAMap",
         {P + "/Folder.level", Headless, "-QuitAfter=0"},
         1,
         {},
         {"LogGameLoop: Error: " + P + "/Folder.level: is a folder, not a level file"}},
    };
}

TEST(MessageTextRun, LongTextIsCutAndUnreadableMapsSayWhy)
{
    const FScratch Scratch;
    const fs::path Project = Scratch.MakeProject("Project");
    fs::create_directory(Project / "Folder.level");
    const std::string P = Project.string();
    for (const FLongTextCase& Case : LongTextCases(P))
    {
        SCOPED_TRACE(Case.Name);
        fs::remove_all(Project / "Saved");
        const FRun Run = Scratch.Run(ORVANE_EXECUTABLE, Joined(Case.Arguments, {"-ProjectDir=" + P}), Project,
                                     Project / "Saved/Logs/Orvane.log");
        EXPECT_EQ(Run.Status, Case.Status) << Run.Shown();
        for (const std::string& Line : Case.OutLines)
        {
            EXPECT_TRUE(Holds(Run.Out, Line)) << Line.substr(0, 300) << "\n" << Run.Shown();
            EXPECT_TRUE(Holds(Run.Log, Line)) << Line.substr(0, 300);
        }
        for (const std::string& Line : Case.ErrLines)
        {
            EXPECT_TRUE(Holds(Run.Err, Line)) << Line.substr(0, 300) << "\n" << Run.Shown();
            EXPECT_TRUE(Holds(Run.Log, Line)) << Line.substr(0, 300);
        }
        ExpectBoundedLines(Run);
    }
}

// A map the user may not read is told apart from one that is missing: the run as the ordinary user nobody.
TEST(MessageTextRun, AMapTheUserMayNotReadSaysSo)
{
    if (geteuid() != 0)
    {
        GTEST_SKIP() << "runs as the user nobody through setpriv, which needs root";
    }
    const FScratch Scratch;
    const fs::path Project = Scratch.MakeProject("Project");
    std::ofstream(Project / "Locked.level") << "Actor PlayerStart 0 0 0\n";
    fs::permissions(Project / "Locked.level", fs::perms::owner_read | fs::perms::owner_write);
    const std::string P = Project.string();
    const std::string AsNobody = "setpriv --reuid=65534 --regid=65534 --clear-groups";
    const struct
    {
        std::string Map;
        std::string Reason;
    } Cases[] = {{"Locked.level", "Permission denied"}, {"Gone.level", "No such file or directory"}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Map);
        std::error_code Error;
        fs::remove_all(Project / "Saved", Error);
        const FRun Run =
            Scratch.Run(ORVANE_EXECUTABLE, {P + "/" + Case.Map, "-ProjectDir=" + P, Headless, "-QuitAfter=0"}, Project,
                        Project / "Saved/Logs/Orvane.log", AsNobody);
        if (Run.Status == 126 || Run.Status == 127)
        {
            GTEST_SKIP() << "the user nobody cannot run the executable here: " << Run.Err;
        }
        EXPECT_EQ(Run.Status, 1) << Run.Shown();
        const std::string Line =
            "LogGameLoop: Error: " + P + "/" + Case.Map + ": the level file cannot be read: " + Case.Reason;
        EXPECT_TRUE(Holds(Run.Err, Line)) << Line << "\n" << Run.Shown();
        EXPECT_TRUE(Holds(Run.Log, Line)) << Line << "\n" << Run.Log;
    }
}

// An executable with no Config/ in any folder above it takes the folder it was started from as its
// project, says so, and writes its log under that folder's Saved/.
TEST(MessageTextRun, NoConfigAboveTheExecutableIsWarned)
{
    const FScratch Scratch;
    const fs::path Bin = Scratch.Path() / "Install/bin";
    const fs::path Start = Scratch.Path() / "Elsewhere";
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
    const FRun Run = Scratch.Run(Bin / "Orvane", {Headless, "-QuitAfter=0"}, Start, Start / "Saved/Logs/Orvane.log");
    const std::string Warning = "LogPaths: Warning: No directory at or above the executable's (" + Bin.string() +
                                "/) holds Config/: the project directory is the current directory " + Start.string() +
                                "/, and the log goes to its Saved/Logs/ (give -ProjectDir=<dir> to choose)";
    EXPECT_TRUE(Holds(Run.Out, Warning)) << Warning << "\n" << Run.Shown();
    EXPECT_TRUE(Holds(Run.Log, Warning)) << "the log under the starting folder:\n" << Run.Log;
    EXPECT_FALSE(fs::exists(Bin / "Saved"));
    EXPECT_FALSE(fs::exists(Scratch.Path() / "Install/Saved"));
    // No configuration, so no map: as with a -ProjectDir= that holds no Config/.
    EXPECT_EQ(Run.Status, 1) << Run.Shown();
}
} // namespace
