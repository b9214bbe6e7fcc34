// SIGINT, SIGTERM and SIGHUP sent to the game's executable in each way it runs (without rendering,
// offscreen, in a real window under Xvfb, and as the automation runner): the frame or test in hand
// finishes, one error line names the signal and how far the run got, every line the run printed is in
// its log once, nothing comes after that line, and the exit status is 128 + the signal's number. Each
// signal is sent only once the run has shown, in its log file, that it is where the row needs it.

#include "ScratchProject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <ostream>
#include <regex>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

// A run ends within a second or two of its signal; the limit only ends one that does not stop.
constexpr std::chrono::milliseconds StoppedRunLimit = std::chrono::seconds(60);

enum class EMode
{
    NullRhi,
    Offscreen,
    Window,
    RunTests
};

struct FSignalRow
{
    EMode Mode;
    int Signal;
};

std::string SignalName(int Signal)
{
    return Signal == SIGINT ? "SIGINT" : Signal == SIGTERM ? "SIGTERM" : "SIGHUP";
}

std::string RowName(const ::testing::TestParamInfo<FSignalRow>& Info)
{
    const char* const Modes[] = {"NullRhi", "Offscreen", "Window", "RunTests"};
    return std::string(Modes[static_cast<int>(Info.param.Mode)]) + "_" + SignalName(Info.param.Signal);
}

void PrintTo(const FSignalRow& Row, std::ostream* Out)
{
    const char* const Modes[] = {"-NullRHI", "-Offscreen", "-windowed", "-RunTests=Orvane."};
    *Out << SignalName(Row.Signal) << " to a run with " << Modes[static_cast<int>(Row.Mode)];
}

std::vector<std::string> Sorted(std::vector<std::string> Lines)
{
    std::sort(Lines.begin(), Lines.end());
    return Lines;
}

// What every stopped run shows: the status, the stop line on standard error once, every line of both
// streams in the log exactly once (and nothing else there), and the log ending with LastLines.
void ExpectStoppedRun(int Status, const std::string& Out, const std::string& Err, const fs::path& LogPath, int Signal,
                      const std::vector<std::string>& LastLines, const std::string& Described)
{
    EXPECT_EQ(Status, 128 + Signal) << Described;
    const std::vector<std::string> ErrLines = Lines(Err);
    EXPECT_EQ(std::count(ErrLines.begin(), ErrLines.end(), LastLines.front()), 1)
        << "the stop line on standard error once: " << LastLines.front() << "\n"
        << Described;
    std::vector<std::string> Printed = Lines(Out);
    Printed.insert(Printed.end(), ErrLines.begin(), ErrLines.end());
    const std::vector<std::string> Logged = Lines(ReadFile(LogPath));
    EXPECT_EQ(Sorted(Logged), Sorted(Printed)) << "the log holds each printed line once\nlog:\n"
                                               << ReadFile(LogPath) << "\n"
                                               << Described;
    ASSERT_GE(Logged.size(), LastLines.size()) << Described;
    EXPECT_EQ(std::vector<std::string>(Logged.end() - static_cast<long>(LastLines.size()), Logged.end()), LastLines)
        << "the log ends with the stop line\n"
        << ReadFile(LogPath);
}

// An X server of the test's own for the window rows, on the first free display; ended with the object.
class FVirtualDisplay
{
public:
    FVirtualDisplay()
        : Server("Xvfb -displayfd 1 -screen 0 800x600x24 -nolisten tcp", ProgramScratchDirectory(),
                 std::chrono::seconds(180))
    {
        // It writes the display's number once it takes connections.
        if (Server.WaitForOutput("\n"))
        {
            Number = Server.Output().substr(0, Server.Output().find('\n'));
        }
    }
    ~FVirtualDisplay()
    {
        Server.Signal(SIGTERM);
        Server.Wait();
    }
    FVirtualDisplay(const FVirtualDisplay&) = delete;
    FVirtualDisplay& operator=(const FVirtualDisplay&) = delete;

    // ":N", empty when the server did not start.
    std::string Name() const { return Number.empty() ? std::string() : ":" + Number; }
    std::string Described() const { return Server.Described(); }

private:
    FBackgroundRun Server;
    std::string Number;
};

class SignalRunTest : public ::testing::TestWithParam<FSignalRow>
{
};

// The game on its default level with a -QuitAfter it never reaches here, signalled once a frame has
// been made: after the first presented frame, or (without rendering) once a shot due at 0.1 s of world
// time has been answered.
void RunGameRow(const FSignalRow& Row)
{
    FScratchProject Project;
    std::unique_ptr<FVirtualDisplay> Display;
    FRunOptions Options;
    Options.Limit = StoppedRunLimit;
    std::vector<std::string> Arguments = {"-ProjectDir={P}", "-QuitAfter=600"};
    std::string Ready = "LogLaunch: Presented the first frame";
    switch (Row.Mode)
    {
    case EMode::NullRhi:
        Arguments.insert(Arguments.end(), {"-NullRHI", "-ExecCmds=sail.ShotAt 0.1 signal"});
        Ready = Project.WithProject("LogOrvane: Warning: Shot failed {P}/Saved/Shots/signal.png");
        break;
    case EMode::Offscreen:
        Arguments.push_back("-Offscreen");
        break;
    default:
        Display = std::make_unique<FVirtualDisplay>();
        ASSERT_FALSE(Display->Name().empty()) << "no X server:\n" << Display->Described();
        Options.Environment = "-u SDL_VIDEODRIVER DISPLAY=" + Display->Name();
        Arguments.insert(Arguments.end(), {"-windowed", "-ResX=320", "-ResY=240"});
        break;
    }
    const fs::path LogPath = Project.Path() / "Saved/Logs/Orvane.log";
    std::unique_ptr<FBackgroundRun> Run = Project.Start(Arguments, Options);
    ASSERT_TRUE(Run->WaitForFileLine(LogPath, Ready)) << Run->Described();
    ASSERT_TRUE(Run->Signal(Row.Signal)) << "it ended before the signal\n" << Run->Described();
    const int Status = Run->Wait();

    const std::vector<std::string> ErrLines = Lines(Run->Errors());
    const std::regex StopLine("LogGameLoop: Error: Stopped by " + SignalName(Row.Signal) +
                              " after ([0-9]+) frames, [0-9]+\\.[0-9]{3} s of world time");
    const auto Stop = std::find_if(ErrLines.begin(), ErrLines.end(),
                                   [&](const std::string& Line) { return std::regex_match(Line, StopLine); });
    ASSERT_NE(Stop, ErrLines.end()) << "no stop line\n" << Run->Described();
    std::smatch Frames;
    std::regex_match(*Stop, Frames, StopLine);
    EXPECT_GE(std::stoll(Frames[1]), 1) << "the frames before the signal are counted: " << *Stop;
    EXPECT_EQ(Run->Output().find("Quit after"), std::string::npos) << Run->Described();
    EXPECT_EQ(Run->Output().find("The window was closed"), std::string::npos) << Run->Described();
    if (Row.Mode == EMode::Window)
    {
        EXPECT_TRUE(FileHasLine(LogPath, "LogLaunch: Opened a window of 320x240 pixels (video driver x11)"))
            << Run->Described();
    }
    ExpectStoppedRun(Status, Run->Output(), Run->Errors(), LogPath, Row.Signal, {*Stop}, Run->Described());
}

// Whether the process waits in a write to its standard output, as /proc tells of it.
bool IsBlockedWritingStandardOutput(pid_t Pid)
{
    long Call = -1;
    unsigned long Descriptor = 0;
    const std::string Syscall = ReadFile("/proc/" + std::to_string(Pid) + "/syscall");
    return std::sscanf(Syscall.c_str(), "%ld %lx", &Call, &Descriptor) == 2 && Call == SYS_write && Descriptor == 1;
}

// Whether the process has no handler of its own for Signal any more, as /proc tells of it: the stop
// request's handler has taken a first signal and given the three their default action back.
bool CatchesNoSignal(pid_t Pid, int Signal)
{
    const std::string Status = ReadFile("/proc/" + std::to_string(Pid) + "/status");
    const size_t At = Status.find("\nSigCgt:");
    return At != std::string::npos && ((std::stoull(Status.substr(At + 8), nullptr, 16) >> (Signal - 1)) & 1) == 0;
}

// The automation runner takes about 0.2 s for its 40 tests, too short to signal it on a line it
// logged. Its standard output is instead a pipe the test has filled so far that the run's writes stop
// after the tenth test's line: the pipe holds one page, the filler leaves room for exactly the bytes the
// run prints up to and with that line (as an unstopped run of the same command prints them), and a
// write that finds too little room waits whole. Once the log file holds the tenth line and the run
// waits in its next write, it is held where the test wants it: the test signals it, then drains the
// pipe.
class FHeldRunnerRun
{
public:
    explicit FHeldRunnerRun(const FScratchProject& InProject) : Project(InProject) { Hold(); }
    ~FHeldRunnerRun()
    {
        if (Reader >= 0)
        {
            close(Reader);
        }
    }
    FHeldRunnerRun(const FHeldRunnerRun&) = delete;
    FHeldRunnerRun& operator=(const FHeldRunnerRun&) = delete;

    // Everything the run wrote to the pipe after the filler, read until the run closes it (once it
    // has ended).
    std::string Drain()
    {
        std::string Piped;
        const auto Deadline = std::chrono::steady_clock::now() + StoppedRunLimit;
        while (Reader >= 0)
        {
            pollfd Poll = {Reader, POLLIN, 0};
            if (poll(&Poll, 1, 100) > 0)
            {
                char Buffer[4096];
                const ssize_t Count = read(Reader, Buffer, sizeof(Buffer));
                if (Count == 0)
                {
                    break;
                }
                Piped.append(Buffer, static_cast<size_t>(std::max<ssize_t>(Count, 0)));
            }
            if (std::chrono::steady_clock::now() >= Deadline)
            {
                ADD_FAILURE() << "the pipe was never closed";
                break;
            }
        }
        EXPECT_EQ(Piped.compare(0, Fill.size(), Fill), 0) << "the filler comes first";
        return Piped.size() < Fill.size() ? std::string() : Piped.substr(Fill.size());
    }

    // Held: the run waits in its write, with the log up to the tenth result.
    bool bHeld = false;
    std::unique_ptr<FBackgroundRun> Run;
    pid_t Game = 0;
    fs::path LogPath;
    // The tests that finish once the held write goes on (the waiting line's), and their result lines.
    int Finished = 0;
    std::vector<std::string> FinishedResults;

private:
    void Hold()
    {
        const FRun Reference = Project.Run({"-ProjectDir={P}", "-RunTests=Orvane."});
        ASSERT_EQ(Reference.Status, 0) << Reference.Described();
        std::error_code Error;
        fs::remove_all(Project.Path() / "Saved", Error);

        // The room: the reference run's output up to and with its tenth result line. The line after it
        // waits; its test has finished, and when it is a result line it is the eleventh.
        const std::vector<std::string> ReferenceLines = Lines(Reference.Out);
        size_t Room = 0;
        int Results = 0;
        std::string TenthLine;
        size_t Index = 0;
        for (; Index < ReferenceLines.size() && Results < 10; ++Index)
        {
            Room += ReferenceLines[Index].size() + 1;
            if (ReferenceLines[Index].rfind("[", 0) == 0)
            {
                ++Results;
                TenthLine = ReferenceLines[Index];
            }
        }
        ASSERT_EQ(Results, 10) << Reference.Described();
        ASSERT_LT(Index, ReferenceLines.size());
        Finished = ReferenceLines[Index].rfind("[", 0) == 0 ? 11 : 10;
        for (const std::string& Line : ReferenceLines)
        {
            if (Line.rfind("[", 0) == 0 && static_cast<int>(FinishedResults.size()) < Finished)
            {
                FinishedResults.push_back(Line);
            }
        }

        const fs::path Fifo = Project.Path() / "stdout.fifo";
        ASSERT_EQ(mkfifo(Fifo.c_str(), 0600), 0) << std::strerror(errno);
        Reader = open(Fifo.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(Reader, 0) << std::strerror(errno);
        const int Filler = open(Fifo.c_str(), O_WRONLY | O_NONBLOCK);
        ASSERT_GE(Filler, 0) << std::strerror(errno);
        const long Page = sysconf(_SC_PAGESIZE);
        const bool bOnePage = fcntl(Filler, F_SETPIPE_SZ, Page) == Page;
        const bool bRoom = Room < static_cast<size_t>(Page);
        Fill.assign(bRoom ? static_cast<size_t>(Page) - Room : 0, '#');
        const bool bFilled =
            bOnePage && bRoom && write(Filler, Fill.data(), Fill.size()) == static_cast<ssize_t>(Fill.size());
        close(Filler);
        ASSERT_TRUE(bFilled) << "cannot make a pipe of one page holding " << Fill.size() << " bytes";

        FRunOptions Options;
        Options.Limit = StoppedRunLimit;
        Options.Streams = ">" + ShellQuoted(Fifo.string());
        LogPath = Project.Path() / "Saved/Logs/Orvane.log";
        Run = Project.Start({"-ProjectDir={P}", "-RunTests=Orvane."}, Options);
        ASSERT_TRUE(Run->WaitForFileLine(LogPath, TenthLine)) << Run->Described();
        const auto Deadline = std::chrono::steady_clock::now() + StoppedRunLimit;
        while (!Run->HasEnded() && std::chrono::steady_clock::now() < Deadline)
        {
            Game = Run->GetPid();
            if (IsBlockedWritingStandardOutput(Game))
            {
                bHeld = true;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ADD_FAILURE() << "the run never waited in a write after the tenth result\n" << Run->Described();
    }

    const FScratchProject& Project;
    int Reader = -1;
    std::string Fill;
};

// Signalled while held: the test whose line was waiting finishes and no further test runs.
void RunTestsRow(const FSignalRow& Row)
{
    FScratchProject Project;
    FHeldRunnerRun Held(Project);
    ASSERT_TRUE(Held.bHeld);
    ASSERT_TRUE(Held.Run->Signal(Row.Signal));
    const std::string Out = Held.Drain();
    const int Status = Held.Run->Wait();
    const std::string Described = Held.Run->Described() + "\nstandard output (the pipe):\n" + Out;

    std::vector<std::string> OutResults;
    for (const std::string& Line : Lines(Out))
    {
        if (Line.rfind("[", 0) == 0)
        {
            OutResults.push_back(Line);
        }
    }
    EXPECT_EQ(OutResults, Held.FinishedResults) << "the test in hand finishes, no other starts\n" << Described;
    const std::string StopLine =
        "Stopped by " + SignalName(Row.Signal) + " after " + std::to_string(Held.Finished) + " of 40 automation tests";
    const std::string ClosingLine = std::to_string(Held.Finished) + " passed, 0 failed";
    ExpectStoppedRun(Status, Out, Held.Run->Errors(), Held.LogPath, Row.Signal, {StopLine, ClosingLine}, Described);
}

TEST_P(SignalRunTest, StopsWithTheSignalNamedInTheLogAndTheExitStatus)
{
    if (GetParam().Mode == EMode::RunTests)
    {
        RunTestsRow(GetParam());
    }
    else
    {
        RunGameRow(GetParam());
    }
}

std::vector<FSignalRow> Rows()
{
    std::vector<FSignalRow> Result;
    for (const EMode Mode : {EMode::NullRhi, EMode::Offscreen, EMode::Window, EMode::RunTests})
    {
        for (const int Signal : {SIGINT, SIGTERM, SIGHUP})
        {
            Result.push_back({Mode, Signal});
        }
    }
    return Result;
}

INSTANTIATE_TEST_SUITE_P(Modes, SignalRunTest, ::testing::ValuesIn(Rows()), RowName);
// A second signal once the first has been taken ends a run that does not get to stop (here one held in
// a write) at once, by that signal: no stop line, no closing line.
TEST(SecondSignalRunTest, EndsAHeldRunAtOnce)
{
    FScratchProject Project;
    FHeldRunnerRun Held(Project);
    ASSERT_TRUE(Held.bHeld);
    ASSERT_TRUE(Held.Run->Signal(SIGTERM));
    // The bound only ends a wait on a run whose handler keeps the signals.
    const auto Deadline = std::chrono::steady_clock::now() + StoppedRunLimit;
    while (!Held.Run->HasEnded() && !CatchesNoSignal(Held.Game, SIGINT) && std::chrono::steady_clock::now() < Deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(CatchesNoSignal(Held.Game, SIGINT)) << "the handler kept SIGINT after SIGTERM\n"
                                                    << Held.Run->Described();
    ASSERT_TRUE(Held.Run->Signal(SIGINT)) << Held.Run->Described();
    const std::string Out = Held.Drain();
    EXPECT_EQ(Held.Run->Wait(), 128 + SIGINT);
    const std::string Log = ReadFile(Held.LogPath);
    EXPECT_EQ(Log.find("Stopped by"), std::string::npos) << Log;
    EXPECT_EQ(Log.find(" passed, "), std::string::npos) << Log;
    EXPECT_EQ(Held.Run->Errors(), "");
    EXPECT_EQ(Out.find(" passed, "), std::string::npos) << Out;
}
} // namespace
