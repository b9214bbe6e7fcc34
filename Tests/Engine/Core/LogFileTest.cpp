// The file a run writes its log to when other running processes hold log files: the first name that
// none holds, named in a warning that says why; a hold that ends with its process, however it ends;
// a symbolic link written through. The other processes are LogFileHolder runs, each holding the file
// it was given, waited on until it says so.

#include "BackgroundRun.h"
#include "LogFileRuns.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

const std::string HolderLine = "LogHolder: Holding the log";

// A LogFileHolder run holding the log file at Path, for as long as a test of a few runs of the log
// lasts, a few times over.
std::unique_ptr<FBackgroundRun> StartHolder(const fs::path& Path)
{
    return std::make_unique<FBackgroundRun>(ShellQuoted(LOG_FILE_HOLDER) + " " + ShellQuoted(Path.string()),
                                            Path.parent_path(), std::chrono::seconds(30));
}

// Waits until the holder has its line in the file it holds: the line reaches standard output first, and a
// file the holder opened but has not yet written to is not what a test of a held log needs.
void AwaitHolding(FBackgroundRun& Holder, const fs::path& Path)
{
    ASSERT_TRUE(Holder.WaitForOutput(HolderLine + "\n")) << Holder.Described();
    ASSERT_EQ(Holder.Output().find("Another running process"), std::string::npos)
        << "the holder of " << Path << " writes another file\n"
        << Holder.Described();
    ASSERT_TRUE(Holder.WaitForFileLine(Path, HolderLine)) << Holder.Described();
}

std::string HeldWarning(const fs::path& Asked, const fs::path& Written)
{
    return "LogLogFile: Warning: Another running process holds the log file " + Asked.generic_string() +
           "; this run writes its log to " + Written.generic_string();
}

TEST(LogFile, AHeldLogSendsTheRunToTheFirstNameThatNoneHolds)
{
    struct FCase
    {
        const char* Name;
        // Files in the log's folder that other processes hold, each asked for by its own name.
        std::vector<std::string> Held;
        std::string Written;
    };
    const FCase Cases[] = {
        {"NoneHeld", {}, "Orvane.log"},
        {"LogHeld", {"Orvane.log"}, "Orvane-2.log"},
        {"LogAndSecondHeld", {"Orvane.log", "Orvane-2.log"}, "Orvane-3.log"},
        {"OnlySecondHeld", {"Orvane-2.log"}, "Orvane.log"},
        {"GapAfterTheLog", {"Orvane.log", "Orvane-3.log"}, "Orvane-2.log"},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        const fs::path Logs = FreshDirectory(std::string("Held") + Case.Name);
        std::vector<std::unique_ptr<FBackgroundRun>> Holders;
        for (const std::string& Name : Case.Held)
        {
            Holders.push_back(StartHolder(Logs / Name));
            ASSERT_NO_FATAL_FAILURE(AwaitHolding(*Holders.back(), Logs / Name));
        }

        const FRunLog Run = WriteRunLog(Logs / "Orvane.log", "this run");
        ASSERT_TRUE(Run.bOpened);
        EXPECT_TRUE(FileHasLine(Logs / Case.Written, "this run"));
        for (const std::string& Name : Case.Held)
        {
            const std::string Held = ReadFile(Logs / Name);
            EXPECT_TRUE(FileHasLine(Logs / Name, HolderLine)) << Name;
            EXPECT_EQ(Held.find("this run"), std::string::npos) << Name;
        }
        const bool bMovedOn = Case.Written != "Orvane.log";
        EXPECT_EQ(Run.HasLine(HeldWarning(Logs / "Orvane.log", Logs / Case.Written)), bMovedOn);
        EXPECT_EQ(Run.HasLineWith("Another running process"), bMovedOn);
        std::set<std::string> Expected(Case.Held.begin(), Case.Held.end());
        Expected.insert(Case.Written);
        EXPECT_EQ(FileNames(Logs), Expected) << "no other name is made, and nothing is backed up";
    }
}

// What a crashed run held is free at once: the hold is the system's, not a file left behind.
TEST(LogFile, AKilledHolderHoldsNothing)
{
    const fs::path Logs = FreshDirectory("Killed");
    const std::unique_ptr<FBackgroundRun> Holder = StartHolder(Logs / "Orvane.log");
    ASSERT_NO_FATAL_FAILURE(AwaitHolding(*Holder, Logs / "Orvane.log"));
    // As a crash would end it.
    ASSERT_TRUE(Holder->Signal(SIGKILL));
    ASSERT_EQ(Holder->Wait(), 128 + SIGKILL) << Holder->Described();

    const FRunLog Run = WriteRunLog(Logs / "Orvane.log", "after the crash");
    ASSERT_TRUE(Run.bOpened);
    EXPECT_FALSE(Run.HasLineWith("Another running process"));
    EXPECT_TRUE(FileHasLine(Logs / "Orvane.log", "after the crash"));
    // The crashed run's log is kept like any previous log.
    std::set<std::string> Names = FileNames(Logs);
    ASSERT_EQ(Names.erase("Orvane.log"), 1u);
    ASSERT_EQ(Names.size(), 1u);
    EXPECT_TRUE(IsLogBackupFileName(*Names.begin())) << *Names.begin();
    EXPECT_TRUE(FileHasLine(Logs / *Names.begin(), HolderLine));
}

TEST(LogFile, ASymbolicLinkIsWrittenThroughAndStaysALink)
{
    struct FCase
    {
        const char* Name;
        // What the link's target holds before the run; null: there is no target yet.
        const char* Previous;
        // Another process holds the target, asked for by the target's own name.
        bool bTargetHeld;
    };
    const FCase Cases[] = {
        {"ToAPreviousLog", "previous run\n", false},
        {"ToNoFileYet", nullptr, false},
        {"ToAFileAnotherProcessHolds", nullptr, true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        const fs::path Root = FreshDirectory(std::string("Link") + Case.Name);
        const fs::path Logs = Root / "Logs";
        const fs::path Elsewhere = Root / "Elsewhere";
        fs::create_directories(Logs);
        fs::create_directories(Elsewhere);
        const fs::path Target = fs::path("..") / "Elsewhere" / "Real.log";
        fs::create_symlink(Target, Logs / "Orvane.log");
        if (Case.Previous)
        {
            WriteFile(Elsewhere / "Real.log", Case.Previous);
        }
        std::unique_ptr<FBackgroundRun> Holder;
        if (Case.bTargetHeld)
        {
            Holder = StartHolder(Elsewhere / "Real.log");
            ASSERT_NO_FATAL_FAILURE(AwaitHolding(*Holder, Elsewhere / "Real.log"));
        }

        const FRunLog Run = WriteRunLog(Logs / "Orvane.log", "this run");
        ASSERT_TRUE(Run.bOpened);
        ASSERT_TRUE(fs::is_symlink(Logs / "Orvane.log"));
        EXPECT_EQ(fs::read_symlink(Logs / "Orvane.log"), Target);
        EXPECT_EQ(FileNames(Elsewhere), std::set<std::string>{"Real.log"});
        std::set<std::string> Names = FileNames(Logs);
        Names.erase("Orvane.log");
        const std::string Real = ReadFile(Elsewhere / "Real.log");
        if (Case.bTargetHeld)
        {
            // The hold is on the file, whatever name it is reached by.
            EXPECT_TRUE(Run.HasLine(HeldWarning(Logs / "Orvane.log", Logs / "Orvane-2.log")));
            EXPECT_EQ(Real.find("this run"), std::string::npos);
            EXPECT_EQ(Names, std::set<std::string>{"Orvane-2.log"});
            continue;
        }
        EXPECT_TRUE(FileHasLine(Elsewhere / "Real.log", "this run"));
        if (!Case.Previous)
        {
            EXPECT_TRUE(Names.empty());
            continue;
        }
        EXPECT_EQ(Real.find(Case.Previous), std::string::npos);
        ASSERT_EQ(Names.size(), 1u);
        const fs::path Backup = Logs / *Names.begin();
        EXPECT_TRUE(IsLogBackupFileName(*Names.begin())) << *Names.begin();
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Backup))) << "a copy, not the link";
        EXPECT_EQ(ReadFile(Backup), Case.Previous);
    }
}
} // namespace
