/*
 * Checks what becomes of a logged line: whether its category lets it through, how it is formatted,
 * and which of the streams, the log file and the listening devices receive it. The log output and
 * the categories are shared by the whole process, so a setting changed in one test is seen by the
 * next. Failures of a stream or of the file are staged in a child process, which replaces its own
 * descriptors, compares what arrived with what was expected, and answers with its exit code. The
 * last tests cover ensure, which reports and goes on, and check and Fatal, which end the process.
 */
#include "CoreMinimal.h"
#include "LogCapture.h"
#include "TestScratchDirectory.h"

#include <gtest/gtest.h>

#include "HAL/PlatformStandardStreams.h"

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

DEFINE_LOG_CATEGORY_STATIC(LogProbeAll, Log, All);
DEFINE_LOG_CATEGORY_STATIC(LogProbeQuiet, Warning, All);
// Nothing above Log is compiled in for this one.
DEFINE_LOG_CATEGORY_STATIC(LogProbeCapped, Log, Log);

namespace
{
using FCapture = FLogCapture;

int32 Evaluations = 0;
int32 CountedArgument()
{
    return ++Evaluations;
}

TEST(Log, LineFormat)
{
    FCapture Out;
    UE_LOG(LogProbeAll, Log, TEXT("Shot saved %s"), TEXT("/p/Saved/Shots/a.png"));
    UE_LOG(LogProbeAll, Warning, TEXT("sail.ShotAt needs <seconds> <name>"));
    UE_LOG(LogProbeAll, Error, TEXT("%d wave components do not fit"), 40);
    UE_LOG(LogProbeAll, Display, TEXT("shown"));
    UE_LOG(LogProbeAll, Verbose, TEXT("hidden by default"));
    // A line at Log verbosity carries no verbosity word, the others do. The Verbose line is
    // missing because the category starts at Log.
    const TArray<FString> Expected{TEXT("LogProbeAll: Shot saved /p/Saved/Shots/a.png"),
                                   TEXT("LogProbeAll: Warning: sail.ShotAt needs <seconds> <name>"),
                                   TEXT("LogProbeAll: Error: 40 wave components do not fit"),
                                   TEXT("LogProbeAll: Display: shown")};
    EXPECT_EQ(Out.Lines, Expected);
}

TEST(Log, VerbosityAtRunTime)
{
    FCapture Out;
    UE_LOG(LogProbeQuiet, Log, TEXT("suppressed"));
    EXPECT_TRUE(Out.Lines.IsEmpty());
    EXPECT_TRUE(LogProbeQuiet.IsSuppressed(ELogVerbosity::Log));
    EXPECT_FALSE(UE_LOG_ACTIVE(LogProbeQuiet, Log));
    EXPECT_TRUE(UE_LOG_ACTIVE(LogProbeQuiet, Warning));

    UE_SET_LOG_VERBOSITY(LogProbeQuiet, VeryVerbose);
    EXPECT_TRUE(UE_LOG_ACTIVE(LogProbeQuiet, VeryVerbose));
    UE_LOG(LogProbeQuiet, VeryVerbose, TEXT("now shown"));
    EXPECT_EQ(Out.Lines, (TArray<FString>{TEXT("LogProbeQuiet: VeryVerbose: now shown")}));
    // The category outlives this test, so its starting verbosity is put back.
    LogProbeQuiet.SetVerbosity(ELogVerbosity::Warning);

    // A suppressed message does not evaluate its arguments.
    Evaluations = 0;
    UE_LOG(LogProbeQuiet, Log, TEXT("%d"), CountedArgument());
    EXPECT_EQ(Evaluations, 0);
}

TEST(Log, CompiledInMaximum)
{
    FCapture Out;
    LogProbeCapped.SetVerbosity(ELogVerbosity::VeryVerbose);
    EXPECT_EQ(LogProbeCapped.GetVerbosity(), ELogVerbosity::Log) << "run time cannot exceed the compiled-in maximum";
    Evaluations = 0;
    UE_LOG(LogProbeCapped, Verbose, TEXT("%d"), CountedArgument());
    EXPECT_EQ(Evaluations, 0);
    EXPECT_FALSE(UE_LOG_ACTIVE(LogProbeCapped, Verbose));
    EXPECT_TRUE(Out.Lines.IsEmpty());
}

TEST(Log, CategoriesAreFoundByName)
{
    // Names compare without regard to case, and the result is the category object itself, not a
    // copy.
    EXPECT_EQ(FLogCategoryBase::Find(FName(TEXT("logprobeall"))), &LogProbeAll);
    EXPECT_EQ(FLogCategoryBase::Find(FName(TEXT("LogNoSuchCategory"))), nullptr);
}

TEST(Log, FileGetsEarlierAndLaterLines)
{
    const std::filesystem::path Path = ProgramScratchDirectory() / "OrvaneLogTest" / "Logs" / "Orvane.log";
    std::filesystem::remove_all(Path.parent_path().parent_path());
    // Logged before OpenLogFile, so the line has to be kept until there is a file to write it to.
    UE_LOG(LogProbeAll, Log, TEXT("before the file %s"), TEXT("\xC2\xB0"));
    ASSERT_TRUE(FLogOutput::Get().OpenLogFile(FString(Path.generic_string())));
    UE_LOG(LogProbeAll, Warning, TEXT("after the file"));
    FLogOutput::Get().CloseLogFile();

    std::ifstream File(Path);
    std::string Text((std::istreambuf_iterator<char>(File)), std::istreambuf_iterator<char>());
    EXPECT_NE(Text.find("LogProbeAll: before the file \xC2\xB0\n"), std::string::npos);
    EXPECT_NE(Text.find("LogProbeAll: Warning: after the file\n"), std::string::npos);
    std::filesystem::remove_all(Path.parent_path().parent_path());
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadWhole(const std::filesystem::path& Path)
{
    std::ifstream File(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(File), {});
}

// A newline at the end adds no empty line: two lines give two entries whether or not the last one
// is terminated.
std::vector<std::string> SplitLines(const std::string& Text)
{
    std::vector<std::string> Lines;
    std::istringstream Stream(Text);
    for (std::string Line; std::getline(Stream, Line);)
    {
        Lines.push_back(Line);
    }
    return Lines;
}

std::string Joined(const std::vector<std::string>& Lines)
{
    std::string Text;
    for (const std::string& Line : Lines)
    {
        Text += Line + "\n";
    }
    return Text;
}

// What a child process found wrong, on the descriptor it keeps for telling it; exits 0 when nothing.
[[noreturn]] void ReportFromChild(int Descriptor, const std::string& Wrong)
{
    if (!Wrong.empty())
    {
        // The exit code carries the verdict, so a failed write loses the explanation and nothing
        // else. Leaving by _exit then skips the exit handlers and stdio buffers the child has from
        // its parent.
        [[maybe_unused]] const ssize_t Ignored = ::write(Descriptor, Wrong.data(), Wrong.size());
    }
    ::_exit(Wrong.empty() ? 0 : 1);
}

// Empty when the two agree, so several results can be joined and the sum is empty exactly when
// nothing is wrong.
std::string Mismatch(const char* What, const std::vector<std::string>& Found, const std::vector<std::string>& Expected)
{
    return Found == Expected ? std::string()
                             : std::string(What) + " holds:\n" + Joined(Found) + "instead of:\n" + Joined(Expected);
}

TEST(Log, EveryLineBeforeTheFileReachesIt)
{
    const std::filesystem::path Path = ProgramScratchDirectory() / "EarlyLines" / "Orvane.log";
    FLogOutput::Get().CloseLogFile();
    // Keeps 10000 lines off standard output; they must still reach the file opened later.
    FLogOutput::Get().SetStandardOutputEnabled(false);
    const int32 Count = 10000;
    for (int32 Index = 0; Index < Count; ++Index)
    {
        UE_LOG(LogProbeAll, Warning, TEXT("early line %d"), Index);
    }
    FLogOutput::Get().SetStandardOutputEnabled(true);
    ASSERT_TRUE(FLogOutput::Get().OpenLogFile(FString(Path.generic_string())));
    FLogOutput::Get().CloseLogFile();
    std::vector<std::string> Early;
    for (const std::string& Line : SplitLines(ReadWhole(Path)))
    {
        // Finding the text at position 0 tests for a prefix. This leaves out what else the process
        // logged before the file was opened.
        if (Line.rfind("LogProbeAll: Warning: early line ", 0) == 0)
        {
            Early.push_back(Line);
        }
    }
    // Has to be fatal, because the loop below indexes Early up to Count.
    ASSERT_EQ(Early.size(), static_cast<size_t>(Count));
    for (int32 Index = 0; Index < Count; ++Index)
    {
        ASSERT_EQ(Early[Index], "LogProbeAll: Warning: early line " + std::to_string(Index));
    }
}

// A standard stream that cannot be written: set up in a child process, the stream that fails is
// /dev/full or a pipe whose reader has gone, the other one a file. Two warnings and two errors are
// logged, each kind to its stream; the stream that fails first is given up at its first line.
struct FFailingStreamCase
{
    const char* Name;
    int Failing; // 1 or 2
    bool bPipe;  // else /dev/full
    const char* Said;
};

// Runs in the child of a death test and does not return: every path ends in ReportFromChild. The
// order matters: the streams are replaced before the log is opened, and the log is closed before
// the files are compared.
void LogToAFailingStream(const FFailingStreamCase& Case, const std::filesystem::path& Folder)
{
    // A second descriptor for the original standard error, numbered 10 or higher, since descriptor
    // 2 is about to be replaced.
    const int Report = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 10);
    FPlatformStandardStreams::SetUp();
    // Text still buffered would otherwise go to whatever replaces standard output.
    std::fflush(stdout);
    int Failing = -1;
    if (Case.bPipe)
    {
        int Pipe[2];
        if (::pipe(Pipe) != 0)
        {
            ReportFromChild(Report, "no pipe");
        }
        ::close(Pipe[0]);
        // With the read end closed, a write fails with Broken pipe, unless SIGPIPE still has its
        // default action, which would end the child.
        Failing = Pipe[1];
    }
    else
    {
        Failing = ::open("/dev/full", O_WRONLY);
    }
    // Takes the place of the other stream: 3 - Failing turns 1 into 2 and 2 into 1.
    const std::filesystem::path Working = Folder / "working.txt";
    const int WorkingFile = ::open(Working.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(Failing, Case.Failing);
    ::dup2(WorkingFile, 3 - Case.Failing);
    const std::filesystem::path Log = Folder / "Orvane.log";
    if (!FLogOutput::Get().OpenLogFile(FString(Log.generic_string())))
    {
        ReportFromChild(Report, "the log file did not open");
    }
    // Only this child's lines, from here on.
    ::ftruncate(WorkingFile, 0);
    // What the file got on opening, cut off again below so that the four lines and the notice are
    // left to compare.
    const std::string LogStart = ReadWhole(Log);
    UE_LOG(LogProbeAll, Warning, TEXT("first to standard output"));
    UE_LOG(LogProbeAll, Error, TEXT("first to standard error"));
    UE_LOG(LogProbeAll, Warning, TEXT("second to standard output"));
    UE_LOG(LogProbeAll, Error, TEXT("second to standard error"));
    FLogOutput::Get().CloseLogFile();

    const std::vector<std::string> Out = {"LogProbeAll: Warning: first to standard output",
                                          "LogProbeAll: Warning: second to standard output"};
    const std::vector<std::string> Err = {"LogProbeAll: Error: first to standard error",
                                          "LogProbeAll: Error: second to standard error"};
    const std::string Said = Case.Said;
    std::vector<std::string> ExpectedLog = {Out[0], Err[0], Out[1], Err[1]};
    // The notice follows the line whose write failed: the first warning, so index 1, or the first
    // error, so index 2.
    ExpectedLog.insert(ExpectedLog.begin() + (Case.Failing == 1 ? 1 : 2), Said);
    std::vector<std::string> ExpectedWorking = Case.Failing == 1 ? Err : Out;
    // When standard output fails, the notice reaches standard error before the first error, at
    // index 0. When standard error fails, standard output already has its first warning, so the
    // notice is at index 1.
    ExpectedWorking.insert(ExpectedWorking.begin() + (Case.Failing == 1 ? 0 : 1), Said);
    const std::string LogText = ReadWhole(Log);
    const std::vector<std::string> LogLines =
        LogText.rfind(LogStart, 0) == 0 ? SplitLines(LogText.substr(LogStart.size())) : SplitLines(LogText);
    ReportFromChild(Report, Mismatch("the log file", LogLines, ExpectedLog) +
                                Mismatch("the stream that works", SplitLines(ReadWhole(Working)), ExpectedWorking));
}

TEST(LogDeathTest, AStandardStreamThatFailsIsGivenUpOnceAndTheFileGetsEveryLine)
{
    const FFailingStreamCase Cases[] = {
        {"OutputFull", 1, false,
         "LogLogOutput: Warning: Cannot write standard output: No space left on device; nothing more is written to it"},
        {"ErrorFull", 2, false,
         "LogLogOutput: Warning: Cannot write standard error: No space left on device; nothing more is written to it"},
        {"OutputReaderGone", 1, true,
         "LogLogOutput: Warning: Cannot write standard output: Broken pipe; nothing more is written to it"},
        {"ErrorReaderGone", 2, true,
         "LogLogOutput: Warning: Cannot write standard error: Broken pipe; nothing more is written to it"},
    };
    for (const FFailingStreamCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        const std::filesystem::path Folder = ProgramScratchDirectory() / (std::string("FailingStream") + Case.Name);
        std::filesystem::create_directories(Folder);
        // The empty pattern matches any text, so the exit code decides.
        EXPECT_EXIT(LogToAFailingStream(Case, Folder), ::testing::ExitedWithCode(0), "");
    }
}

// A log file that can take only so much (the process's file size limit, as a full disk): the write that
// fails is said once on standard error with the file and the reason, the file ends on the last whole
// line it took, and the log goes on to the streams and devices.
void LogPastTheFileSizeLimit(const std::filesystem::path& Folder)
{
    const int Report = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 10);
    // Going past the limit raises SIGXFSZ, which by default ends the process. Ignored, it leaves
    // the write to fail with File too large.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::filesystem::path Err = Folder / "err.txt";
    const int ErrFile = ::open(Err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(ErrFile, STDERR_FILENO);
    const int Null = ::open("/dev/null", O_WRONLY);
    ::dup2(Null, STDOUT_FILENO);
    const std::filesystem::path Log = Folder / "Orvane.log";
    if (!FLogOutput::Get().OpenLogFile(FString(Log.generic_string())))
    {
        ReportFromChild(Report, "the log file did not open");
    }
    const size_t Start = ReadWhole(Log).size();
    // Room for two lines and a part of a third.
    const std::string Line(29, 'x'); // 30 bytes with its newline
    // Two lines take 60 bytes, and 15 of the third line's 30 still fit. That part must be gone
    // from the file in the end.
    const rlimit Limit{Start + 75, Start + 75};
    ::setrlimit(RLIMIT_FSIZE, &Limit);
    // Set up after the opening, so it hears the five lines and the notice alone.
    FLogCapture Capture;
    for (int Index = 0; Index < 5; ++Index)
    {
        FLogOutput::Get().Serialize(Line.c_str(), ELogVerbosity::Log, NAME_None);
    }
    FLogOutput::Get().CloseLogFile();
    const std::string Said = "LogLogFile: Warning: Cannot write the log file " + Log.generic_string() +
                             ": File too large; logging to standard output only from here";
    const std::string Taken = ReadWhole(Log).substr(Start);
    std::string Wrong = Taken == Line + "\n" + Line + "\n" ? std::string() : "the log file ends with:\n" + Taken + "\n";
    Wrong += Mismatch("standard error", SplitLines(ReadWhole(Err)), {Said});
    std::vector<std::string> Heard;
    for (const FString& Text : Capture.Lines)
    {
        Heard.push_back(Text.ToStdString());
    }
    // The third line is the one that fails, so the notice comes right after it; the last two lines
    // still reach the devices.
    Wrong += Mismatch("the devices", Heard, {Line, Line, Line, Said, Line, Line});
    ReportFromChild(Report, Wrong);
}

TEST(LogDeathTest, AFailedWriteToTheFileIsSaidOnceOnStandardErrorAndTheFileEndsOnAWholeLine)
{
    const std::filesystem::path Folder = ProgramScratchDirectory() / "FileSizeLimit";
    std::filesystem::create_directories(Folder);
    EXPECT_EXIT(LogPastTheFileSizeLimit(Folder), ::testing::ExitedWithCode(0), "");
}

// One ensure in one place, so that repeated calls go through the same call site.
bool FailingEnsureAt(int32 Value)
{
    return ensureMsgf(Value > 0, TEXT("Value %d is not positive"), Value);
}

TEST(Ensure, ReportsOncePerCallSiteAndReturnsFalse)
{
    FCapture Out;
    EXPECT_TRUE(FailingEnsureAt(1));
    EXPECT_FALSE(FailingEnsureAt(-1));
    EXPECT_FALSE(FailingEnsureAt(-2));
    // One failure gives two lines, the condition and then the message. The call with -2 fails at
    // the same place and adds none.
    ASSERT_EQ(Out.Lines.Num(), 2);
    EXPECT_TRUE(Out.Lines[0].StartsWith(TEXT("LogOutputDevice: Error: Ensure condition failed: Value > 0 [File:"),
                                        ESearchCase::CaseSensitive))
        << *Out.Lines[0];
    EXPECT_STREQ(*Out.Lines[1], "LogOutputDevice: Error: Value -1 is not positive");

    Out.Lines.Reset();
    // An ensure without a message logs just the condition, so three failures here leave one line.
    for (int32 Pass = 0; Pass < 3; ++Pass)
    {
        const bool bHeld = ensure(Pass < 0);
        EXPECT_FALSE(bHeld);
    }
    EXPECT_EQ(Out.Lines.Num(), 1) << "a second call site reports once too";
}

TEST(Ensure, EvaluatesTheExpressionOnce)
{
    int32 Count = 0;
    EXPECT_TRUE(ensure(++Count == 1));
    EXPECT_EQ(Count, 1);
}

TEST(CheckDeathTest, AbortsWithTheExpression)
{
    const int32 Steps = 3;
    // The pattern is a regular expression matched against the child's standard error, hence the
    // escaped brackets; the line number may be any.
    EXPECT_DEATH(check(Steps == 8), "Assertion failed: Steps == 8 \\[File:.*LogTest.cpp\\] \\[Line: [0-9]+\\]");
    EXPECT_DEATH(checkf(Steps == 8, TEXT("%d steps"), Steps), "3 steps");
    EXPECT_DEATH(UE_LOG(LogProbeQuiet, Fatal, TEXT("cannot go on")), "LogProbeQuiet: Fatal: cannot go on");
}
} // namespace
