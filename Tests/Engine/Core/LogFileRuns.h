#pragma once

// What the log file tests share: a run's log written as the game writes it (opened, one line logged,
// closed), with every line the run logged, and small helpers for the folders around it (the files'
// own are in TestFiles.h).

#include "CoreMinimal.h"
#include "LogCapture.h"
#include "Logging/LogFileBackup.h"
#include "TestFiles.h"
#include "TestScratchDirectory.h"

#include <chrono>
#include <filesystem>
#include <set>
#include <string>

struct FRunLog
{
    bool bOpened = false;
    // Every line logged from the opening to the closing, formatted as the log writes them.
    TArray<FString> Lines;

    bool HasLine(const std::string& Line) const { return Lines.Contains(FString(Line)); }
    bool HasLineWith(const std::string& Text) const
    {
        for (const FString& Line : Lines)
        {
            if (Line.ToStdString().find(Text) != std::string::npos)
            {
                return true;
            }
        }
        return false;
    }
};

// A run's log at LogPath: opened, Marker logged (a line of its own, without a category), closed.
inline FRunLog WriteRunLog(const std::filesystem::path& LogPath, const std::string& Marker)
{
    FLogCapture Capture;
    FRunLog Run;
    Run.bOpened = FLogOutput::Get().OpenLogFile(FString(LogPath.generic_string()));
    FLogOutput::Get().Serialize(Marker.c_str(), ELogVerbosity::Log, NAME_None);
    FLogOutput::Get().CloseLogFile();
    Run.Lines = Capture.Lines;
    return Run;
}

inline std::set<std::string> FileNames(const std::filesystem::path& Directory)
{
    std::set<std::string> Names;
    for (const std::filesystem::directory_entry& Entry : std::filesystem::directory_iterator(Directory))
    {
        Names.insert(Entry.path().filename().string());
    }
    return Names;
}

// An empty directory of this name under the program's scratch directory.
inline std::filesystem::path FreshDirectory(const std::string& Name)
{
    const std::filesystem::path Directory = ProgramScratchDirectory() / Name;
    std::filesystem::remove_all(Directory);
    std::filesystem::create_directories(Directory);
    return Directory;
}

inline void SetLastWrite(const std::filesystem::path& Path, std::chrono::sys_time<std::chrono::milliseconds> Time)
{
    std::filesystem::last_write_time(Path, std::chrono::file_clock::from_sys(Time));
}
