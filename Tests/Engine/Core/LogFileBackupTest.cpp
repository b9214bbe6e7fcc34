#include "Logging/LogFileBackup.h"
#include "CoreMinimal.h"
#include "LogCapture.h"
#include "TestScratchDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace
{
namespace fs = std::filesystem;
using namespace std::chrono;

// 2001-02-03 04:05:06.789 UTC.
const sys_time<milliseconds> SomeTime =
    sys_days(year(2001) / 2 / 3) + hours(4) + minutes(5) + seconds(6) + milliseconds(789);

void WriteFile(const fs::path& Path, const std::string& Text)
{
    std::ofstream(Path) << Text;
}

std::string ReadFile(const fs::path& Path)
{
    std::ifstream File(Path);
    return std::string(std::istreambuf_iterator<char>(File), {});
}

std::set<std::string> FileNames(const fs::path& Directory)
{
    std::set<std::string> Names;
    for (const fs::directory_entry& Entry : fs::directory_iterator(Directory))
    {
        Names.insert(Entry.path().filename().string());
    }
    return Names;
}

fs::path FreshDirectory(const std::string& Name)
{
    const fs::path Directory = ProgramScratchDirectory() / Name;
    fs::remove_all(Directory);
    fs::create_directories(Directory);
    return Directory;
}

void SetLastWrite(const fs::path& Path, sys_time<milliseconds> Time)
{
    fs::last_write_time(Path, file_clock::from_sys(Time));
}

TEST(LogFileBackup, NameIsTheUtcTimeWithMillisecondsInFixedWidthFields)
{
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

TEST(LogFileBackup, MovesTheLogToItsLastWriteTimeAndNeverOverwritesABackup)
{
    const fs::path Directory = FreshDirectory("SameMillisecond");
    const fs::path Log = Directory / "Orvane.log";
    const FString LogPath(Log.string().c_str());
    for (const char* Run : {"first run", "second run", "third run"})
    {
        WriteFile(Log, Run);
        SetLastWrite(Log, SomeTime);
        BackUpPreviousLogFile(LogPath);
        EXPECT_FALSE(fs::exists(Log)) << Run;
    }
    EXPECT_EQ(ReadFile(Directory / "Orvane-backup-2001.02.03-04.05.06.789.log"), "first run");
    EXPECT_EQ(ReadFile(Directory / "Orvane-backup-2001.02.03-04.05.06.790.log"), "second run");
    EXPECT_EQ(ReadFile(Directory / "Orvane-backup-2001.02.03-04.05.06.791.log"), "third run");
}

TEST(LogFileBackup, KeepsTheNewestBackupsAndNothingElseIsTouched)
{
    const fs::path Directory = FreshDirectory("Rotation");
    const std::set<std::string> Others = {"Orvane-backup-mine.log", "notes.txt",
                                          "Other-backup-2001.01.01-00.00.00.000.log",
                                          "Orvane-backup-2001.01.01-00.00.00.000.log.txt"};
    for (const std::string& Name : Others)
    {
        WriteFile(Directory / Name, "keep");
    }
    fs::create_directory(Directory / "Orvane-backup-2000.01.01-00.00.00.000.log"); // a folder, not a backup
    const fs::path Log = Directory / "Orvane.log";
    std::set<std::string> Expected = Others;
    Expected.insert("Orvane-backup-2000.01.01-00.00.00.000.log");
    for (int Run = 0; Run < 5; ++Run)
    {
        WriteFile(Log, "run " + std::to_string(Run));
        SetLastWrite(Log, SomeTime + seconds(Run));
        BackUpPreviousLogFile(FString(Log.string().c_str()), 3);
        if (Run >= 2)
        {
            Expected.erase(std::string(*MakeLogBackupName(TEXT("Orvane"), SomeTime + seconds(Run - 3))));
        }
        Expected.insert(std::string(*MakeLogBackupName(TEXT("Orvane"), SomeTime + seconds(Run))));
        EXPECT_EQ(FileNames(Directory), Expected) << "after run " << Run;
    }
    EXPECT_EQ(ReadFile(Directory / *MakeLogBackupName(TEXT("Orvane"), SomeTime + seconds(4))), "run 4");
}

TEST(LogFileBackup, NoLogMakesNoBackupAndNoWarning)
{
    const fs::path Directory = FreshDirectory("Failures");
    FLogCapture Log;
    BackUpPreviousLogFile(FString((Directory / "Orvane.log").string().c_str()));
    BackUpPreviousLogFile(FString((Directory / "Missing" / "Orvane.log").string().c_str()));
    EXPECT_TRUE(fs::is_empty(Directory));
    EXPECT_TRUE(Log.Lines.IsEmpty());
}
} // namespace
