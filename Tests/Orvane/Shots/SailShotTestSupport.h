#pragma once

// What the screenshot subsystem's suites share: a scratch project directory per test (its name holds
// a space and a letter beyond ASCII, so paths are used exactly as made), the LogOrvane lines of the
// run, and the test world's level.

#include "CoreMinimal.h"
#include "Logging/LogMacros.h"
#include "Misc/Paths.h"
#include "TestScratchDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace SailShotTest
{
inline FString LevelPath()
{
    return FString(ORVANE_TEST_DATA_DIR "/ShotWorld.level");
}

inline FString FromPath(const std::filesystem::path& Path)
{
    const std::u8string Utf8 = Path.generic_u8string();
    return FString(std::string(Utf8.begin(), Utf8.end()));
}

// Collects the lines of one log category while it lives.
class FCategoryLines : public FOutputDevice
{
public:
    explicit FCategoryLines(const TCHAR* InCategory) : Category(InCategory) { FLogOutput::Get().AddOutputDevice(this); }
    ~FCategoryLines() override { FLogOutput::Get().RemoveOutputDevice(this); }
    FCategoryLines(const FCategoryLines&) = delete;
    FCategoryLines& operator=(const FCategoryLines&) = delete;

    void Serialize(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName& InCategory) override
    {
        if (InCategory == Category)
        {
            Lines.Add(FLogOutput::FormatLine(Text, Verbosity, InCategory));
        }
    }
    // The lines that start with Prefix.
    TArray<FString> StartingWith(const FString& Prefix) const
    {
        return Lines.FilterByPredicate([&Prefix](const FString& Line) { return Line.StartsWith(Prefix); });
    }

    TArray<FString> Lines;

private:
    FName Category;
};

// A fresh project directory for the running test, made the program's project directory: the shots go
// to its Saved/Shots.
class FScratchProject
{
public:
    FScratchProject()
    {
        const ::testing::TestInfo* Info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string Name = std::string("Orvane shots \xC3\xA9-") + Info->test_suite_name() + "-" + Info->name();
        std::replace(Name.begin(), Name.end(), '/', '-');
        Root = ProgramScratchDirectory() / std::filesystem::path(std::u8string(Name.begin(), Name.end()));
        std::filesystem::remove_all(Root);
        std::filesystem::create_directories(Root);
        FPaths::SetProjectDir(FromPath(Root));
    }
    ~FScratchProject() { std::filesystem::remove_all(Root); }
    FScratchProject(const FScratchProject&) = delete;
    FScratchProject& operator=(const FScratchProject&) = delete;

    std::filesystem::path ShotsDir() const { return Root / "Saved" / "Shots"; }
    std::filesystem::path ShotFile(const char* Name) const { return ShotsDir() / (std::string(Name) + ".png"); }
    FString ShotPath(const char* Name) const { return FromPath(ShotFile(Name)); }

    std::filesystem::path Root;
};
} // namespace SailShotTest
