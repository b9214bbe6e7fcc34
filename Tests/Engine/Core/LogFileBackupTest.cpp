// Keeping the previous log: backup names, what counts as a backup, a new file for each backup that
// never replaces one, the newest ten kept, and the warning that the previous log is replaced exactly
// when it is. Each run is a log opened, written and closed as the game does (LogFileRuns.h).

#include "Logging/LogFileBackup.h"
#include "CoreMinimal.h"
#include "LogFileRuns.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using namespace std::chrono;

// 2001-02-03 04:05:06.789 UTC.
const sys_time<milliseconds> SomeTime =
    sys_days(year(2001) / 2 / 3) + hours(4) + minutes(5) + seconds(6) + milliseconds(789);

// The backup name for Orvane.log, as a std::string that can be joined to a path. Arithmetic on
// Time gives the neighbouring names: one millisecond more turns .789 into .790.
std::string BackupName(sys_time<milliseconds> Time)
{
    return std::string(*MakeLogBackupName(TEXT("Orvane"), Time));
}

TEST(LogFileBackup, NameIsTheUtcTimeWithMillisecondsInFixedWidthFields)
{
    // Short values are padded with zeros, so month 2 gives 02 and 1 millisecond gives 001. With
    // the fields at a fixed width, sorting the names as text sorts them by time.
    EXPECT_STREQ(*MakeLogBackupName(TEXT("Orvane"), SomeTime), "Orvane-backup-2001.02.03-04.05.06.789.log");
    EXPECT_STREQ(*MakeLogBackupName(TEXT("Engine"), sys_days(year(2030) / 12 / 31) + hours(23) + minutes(59) +
                                                        seconds(59) + milliseconds(1)),
                 "Engine-backup-2030.12.31-23.59.59.001.log");
}

TEST(LogFileBackup, OnlyTheExactPatternIsABackup)
{
    struct FCase
    {
        const char* Name;
        bool bBackup;
    };
    // The false entries near the pattern depart from it in one respect: too few or too many
    // digits, another ending, dashes in the date, a letter among the digits, a lower-case first
    // letter or another log's name.
    const FCase Cases[] = {
        {"Orvane-backup-2001.02.03-04.05.06.789.log", true},
        {"Orvane-backup-2001.02.03-04.05.06.78.log", false},
        {"Orvane-backup-2001.02.03-04.05.06.7890.log", false},
        {"Orvane-backup-2001.02.03-04.05.06.789.log.txt", false},
        {"Orvane-backup-2001.02.03-04.05.06.789.txt", false},
        {"Orvane-backup-2001-02-03-04.05.06.789.log", false},
        {"Orvane-backup-2001.02.03-04.05.0x.789.log", false},
        {"orvane-backup-2001.02.03-04.05.06.789.log", false},
        {"Other-backup-2001.02.03-04.05.06.789.log", false},
        {"Orvane-backup-mine.log", false},
        {"Orvane.log", false},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(IsLogBackupName(TEXT("Orvane"), FString(Case.Name)), Case.bBackup) << Case.Name;
    }
}

TEST(LogFileBackup, EachBackupIsANewFileAndNoFileIsReplaced)
{
    const fs::path Directory = FreshDirectory("SameMillisecond");
    const fs::path Log = Directory / "Orvane.log";
    // The first names a run would take are someone else's file and a folder.
    WriteFile(Directory / BackupName(SomeTime), "someone's file");
    // The log's last write time gives the name to try first, and a taken name, be it a file or a
    // folder, moves it on by a millisecond. With .789 and .790 taken, the three runs get .791,
    // .792 and .793.
    fs::create_directory(Directory / BackupName(SomeTime + milliseconds(1)));
    for (const char* Previous : {"first run", "second run", "third run"})
    {
        WriteFile(Log, Previous);
        // Set after the write, which would change the time again. Giving the three logs the same
        // time makes them compete for the same name.
        SetLastWrite(Log, SomeTime);
        const FRunLog Run = WriteRunLog(Log, "this run");
        ASSERT_TRUE(Run.bOpened);
        EXPECT_FALSE(Run.HasLineWith("Cannot")) << Previous;
        EXPECT_TRUE(FileHasLine(Log, "this run"));
        EXPECT_EQ(ReadFile(Log).find(Previous), std::string::npos) << "the log is emptied once it is kept";
    }
    EXPECT_EQ(ReadFile(Directory / BackupName(SomeTime)), "someone's file");
    EXPECT_TRUE(fs::is_directory(Directory / BackupName(SomeTime + milliseconds(1))));
    EXPECT_EQ(ReadFile(Directory / BackupName(SomeTime + milliseconds(2))), "first run");
    EXPECT_EQ(ReadFile(Directory / BackupName(SomeTime + milliseconds(3))), "second run");
    EXPECT_EQ(ReadFile(Directory / BackupName(SomeTime + milliseconds(4))), "third run");
    // Dated like the log it copies, as the log itself would be had it been moved.
    EXPECT_EQ(fs::last_write_time(Directory / BackupName(SomeTime + milliseconds(4))), file_clock::from_sys(SomeTime));
    // The log, the stranger's file, the folder and three backups.
    EXPECT_EQ(FileNames(Directory).size(), 6u);
}

TEST(LogFileBackup, KeepsTheNewestBackupsAndNothingElseIsTouched)
{
    const fs::path Directory = FreshDirectory("Rotation");
    // Names close to the pattern that do not match it: they must neither be deleted nor count
    // towards the limit.
    const std::set<std::string> Others = {"Orvane-backup-mine.log", "notes.txt",
                                          "Other-backup-2001.01.01-00.00.00.000.log",
                                          "Orvane-backup-2001.01.01-00.00.00.000.log.txt"};
    for (const std::string& Name : Others)
    {
        WriteFile(Directory / Name, "keep");
    }
    // Its name matches and is the oldest of all, so a rotation that went by names alone would pick
    // it first.
    fs::create_directory(Directory / "Orvane-backup-2000.01.01-00.00.00.000.log"); // a folder, not a backup
    std::set<std::string> Expected = Others;
    Expected.insert("Orvane-backup-2000.01.01-00.00.00.000.log");
    Expected.insert("Orvane.log");
    // One backup short of the most that are kept, each older than the runs' own.
    for (int Older = 1; Older < MaxLogBackups; ++Older)
    {
        WriteFile(Directory / BackupName(SomeTime - seconds(Older)), "older");
        Expected.insert(BackupName(SomeTime - seconds(Older)));
    }
    const fs::path Log = Directory / "Orvane.log";
    for (int Run = 0; Run < 3; ++Run)
    {
        WriteFile(Log, "run " + std::to_string(Run));
        // One second later per run, so each backup is newer than those before it and finds its
        // first name free.
        SetLastWrite(Log, SomeTime + seconds(Run));
        ASSERT_TRUE(WriteRunLog(Log, "next run").bOpened);
        // Run 0 brings the number of backups up to MaxLogBackups, so nothing goes. After that each
        // new backup pushes out the oldest: with a limit of ten, run 1 removes the one from 9
        // seconds before SomeTime and run 2 the one from 8 seconds before.
        if (Run >= 1)
        {
            Expected.erase(BackupName(SomeTime - seconds(MaxLogBackups - Run)));
        }
        Expected.insert(BackupName(SomeTime + seconds(Run)));
        EXPECT_EQ(FileNames(Directory), Expected) << "after run " << Run;
    }
    EXPECT_EQ(ReadFile(Directory / BackupName(SomeTime + seconds(2))), "run 2");
}

TEST(LogFileBackup, ThePreviousLogIsSaidToBeReplacedExactlyWhenItIs)
{
    struct FCase
    {
        const char* Name;
        // Sets up the log's folder: the previous log Orvane.log, last written at SomeTime, and what is
        // beside it.
        std::function<void(const fs::path&)> Prepare;
        bool bOpened;
        // The warning the run gets ("{D}": the folder); empty: no warning at all.
        std::string Warning;
        // What the backups the run makes hold.
        std::vector<std::string> Backups;
    };
    // Text is captured by copy because the returned function is called after the string passed in
    // is gone.
    const auto PreviousLog = [](const std::string& Text) {
        return [Text](const fs::path& Directory) {
            WriteFile(Directory / "Orvane.log", Text);
            SetLastWrite(Directory / "Orvane.log", SomeTime);
        };
    };
    // The number of names to block: the test takes every millisecond from 04:05:06.789 to
    // 04:05:07.788, and the run is expected to give up then.
    const int NameAttempts = 1000;
    const FCase Cases[] = {
        {"NoPreviousLog", [](const fs::path&) {}, true, "", {}},
        {"EmptyPreviousLog", PreviousLog(""), true, "", {}},
        {"PreviousLog", PreviousLog("previous run\n"), true, "", {"previous run\n"}},
        {"EveryBackupNameTaken",
         [&](const fs::path& Directory) {
             PreviousLog("previous run\n")(Directory);
             for (int Attempt = 0; Attempt < NameAttempts; ++Attempt)
             {
                 WriteFile(Directory / BackupName(SomeTime + milliseconds(Attempt)), "taken");
             }
         },
         true,
         "LogLogBackup: Warning: Cannot keep the previous log {D}/Orvane.log: no free backup name; it is replaced",
         {}},
        // Not a file: nothing is written and nothing replaced.
        {"LogIsAFolder",
         [](const fs::path& Directory) {
             fs::create_directory(Directory / "Orvane.log");
             WriteFile(Directory / "Orvane.log" / "inside", "kept");
         },
         false,
         "",
         {}},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        const fs::path Directory = FreshDirectory(std::string("Replaced") + Case.Name);
        Case.Prepare(Directory);
        // Taken after Prepare and before the run, so that names missing from it are those the run
        // made.
        const std::set<std::string> Before = FileNames(Directory);

        const FRunLog Run = WriteRunLog(Directory / "Orvane.log", "this run");
        EXPECT_EQ(Run.bOpened, Case.bOpened);
        std::vector<std::string> Warnings;
        for (const FString& Line : Run.Lines)
        {
            if (Line.ToStdString().find("Warning:") != std::string::npos)
            {
                Warnings.push_back(Line.ToStdString());
            }
        }
        std::vector<std::string> Expected;
        if (!Case.Warning.empty())
        {
            // The folder is known only now, so it is put in place of the three characters {D}. A
            // Warning that is not empty must contain them, or replace throws.
            Expected.push_back(Case.Warning);
            Expected.back().replace(Expected.back().find("{D}"), 3, Directory.generic_string());
        }
        // Comparing the whole list also fails when a warning comes without being expected or comes
        // twice.
        EXPECT_EQ(Warnings, Expected);

        std::vector<std::string> Made;
        for (const std::string& Name : FileNames(Directory))
        {
            if (!Before.count(Name))
            {
                EXPECT_TRUE(IsLogBackupFileName(Name) || Name == "Orvane.log") << Name;
                if (Name != "Orvane.log")
                {
                    // FileNames is sorted, so the contents are gathered in name order, which is
                    // time order.
                    Made.push_back(ReadFile(Directory / Name));
                }
            }
            else if (Name != "Orvane.log")
            {
                // Just one case puts files beside the log, and they all hold this text.
                EXPECT_EQ(ReadFile(Directory / Name), "taken") << "a file beside the log is touched: " << Name;
            }
        }
        EXPECT_EQ(Made, Case.Backups);
        if (Case.bOpened)
        {
            EXPECT_TRUE(FileHasLine(Directory / "Orvane.log", "this run"));
            EXPECT_EQ(ReadFile(Directory / "Orvane.log").find("previous run"), std::string::npos);
        }
        else
        {
            EXPECT_EQ(ReadFile(Directory / "Orvane.log" / "inside"), "kept");
        }
    }
}
} // namespace
