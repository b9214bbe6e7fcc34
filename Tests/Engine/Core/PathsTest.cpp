/*
 * Checks the path rules of FPaths: joining, telling relative from absolute, collapsing dots,
 * finding the project and splitting file names. Much of it works on text alone, with tables of
 * inputs and results. The tests for full paths and the project search also change the working
 * directory or make real directories, and they undo this at their end.
 */
#include "Misc/Paths.h"
#include "CoreMinimal.h"
#include "HAL/PlatformProcess.h"
#include "TestScratchDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
TEST(Paths, CombineJoinRule)
{
    struct FCase
    {
        FString Actual;
        const char* Expected;
    };
    // Exactly one separator goes between parts. An existing slash or backslash at the join is
    // reused, empty parts vanish without leaving a double slash, and a later part with a leading
    // slash does not restart the path, so "a" and "/b" give "a/b".
    const FCase Cases[] = {
        {FPaths::Combine(TEXT("/p/Saved/"), TEXT("Shots"), TEXT("abc.png")), "/p/Saved/Shots/abc.png"},
        {FPaths::Combine(TEXT("/p/Saved"), TEXT("Shots")), "/p/Saved/Shots"},
        {FPaths::Combine(TEXT("C:\\p\\Saved\\"), TEXT("Shots")), "C:\\p\\Saved\\Shots"},
        {FPaths::Combine(TEXT("a"), TEXT("/b")), "a/b"},
        {FPaths::Combine(TEXT(""), TEXT("b")), "b"},
        {FPaths::Combine(TEXT("a"), TEXT(""), TEXT("c")), "a/c"},
        {FPaths::Combine(TEXT("a")), "a"},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_STREQ(*Case.Actual, Case.Expected);
    }
}

TEST(Paths, RelativeOrAbsolute)
{
    struct FCase
    {
        const char* Path;
        bool bRelative;
    };
    // A leading slash or backslash, or a letter with a colon, makes a path absolute; the digit in
    // "1:/a" is no drive letter, and an empty path is relative.
    const FCase Cases[] = {{"/usr/x", false},     {"\\\\server\\share", false},
                           {"C:/Games", false},   {"c:", false},
                           {"Saved/Shots", true}, {"./a", true},
                           {"../a", true},        {"", true},
                           {"1:/a", true}};
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(FPaths::IsRelative(FString(Case.Path)), Case.bRelative) << Case.Path;
    }
}

TEST(Paths, CollapseRelativeDirectories)
{
    struct FCase
    {
        const char* In;
        const char* Out;
        bool bInside; // no ".." climbed above the start
    };
    // In "a/../../b" the first ".." cancels "a" and the second climbs above the start, so a
    // relative path keeps it as "../b". Above a root there is nowhere to climb, so "/../a" drops
    // it. Both cases return false.
    const FCase Cases[] = {{"/a/b/../c", "/a/c", true},   {"/a/./b/", "/a/b/", true}, {"/a//b", "/a/b", true},
                           {"a/../../b", "../b", false},  {"/../a", "/a", false},     {"C:/x/../y", "C:/y", true},
                           {"/a/b/../../..", "/", false}, {"a/..", "", true},         {"/", "/", true}};
    for (const FCase& Case : Cases)
    {
        FString Path(Case.In);
        EXPECT_EQ(FPaths::CollapseRelativeDirectories(Path), Case.bInside) << Case.In;
        EXPECT_STREQ(*Path, Case.Out) << Case.In;
    }
}

TEST(Paths, FullPathDoesNotDependOnTheWorkingDirectory)
{
    // The working directory belongs to the whole process, so it is put back before any expectation
    // runs.
    const std::filesystem::path Before = std::filesystem::current_path();
    const FString FromHere = FPaths::ConvertRelativePathToFull(TEXT("Saved/x.png"));
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    const FString FromElsewhere = FPaths::ConvertRelativePathToFull(TEXT("Saved/x.png"));
    std::filesystem::current_path(Before);

    EXPECT_EQ(FromHere, FromElsewhere);
    EXPECT_FALSE(FPaths::IsRelative(FromHere));
    EXPECT_STREQ(*FromHere, *(FPaths::BaseDir() + TEXT("Saved/x.png")));
    // The ".." cancels "a", and the backslash becomes a slash.
    EXPECT_STREQ(*FPaths::ConvertRelativePathToFull(TEXT("/p/a/../b\\c.png")), "/p/b/c.png");
    EXPECT_STREQ(*FPaths::ConvertRelativePathToFull(TEXT("/base/dir/"), TEXT("../up.txt")), "/base/up.txt");
}

TEST(Paths, ProjectDirectories)
{
    const FString Project = FPaths::ProjectDir();
    EXPECT_FALSE(FPaths::IsRelative(Project));
    EXPECT_TRUE(Project.EndsWith(TEXT("/")));
    // ProjectDir ends in a slash, so the name can be appended directly.
    EXPECT_STREQ(*FPaths::ProjectSavedDir(), *(Project + TEXT("Saved/")));
    const FString Shot =
        FPaths::ConvertRelativePathToFull(FPaths::Combine(FPaths::ProjectSavedDir(), TEXT("Shots"), TEXT("abc.png")));
    EXPECT_FALSE(FPaths::IsRelative(Shot));
    EXPECT_TRUE(Shot.EndsWith(TEXT("/Saved/Shots/abc.png"), ESearchCase::IgnoreCase)) << *Shot;
}

TEST(Paths, ProjectIsTheNearestDirectoryWithConfigAbove)
{
    const std::filesystem::path Root = ProgramScratchDirectory() / "OrvanePathsTest";
    // Leftovers of an interrupted run could hold other directories, so the tree is built from
    // nothing.
    std::filesystem::remove_all(Root);
    std::filesystem::create_directories(Root / "Project" / "Config");
    std::filesystem::create_directories(Root / "Project" / "build" / "bin");
    std::filesystem::create_directories(Root / "Elsewhere");
    // generic_string writes forward slashes on every platform, as the expected text does.
    const FString RootText(Root.generic_string());

    // The search climbs from bin through build, neither of which holds Config, to Project, which
    // does. A trailing slash on the start makes no difference, and the start directory itself
    // counts.
    EXPECT_STREQ(*FPaths::FindProjectDirAbove(RootText + TEXT("/Project/build/bin")), *(RootText + TEXT("/Project/")));
    EXPECT_STREQ(*FPaths::FindProjectDirAbove(RootText + TEXT("/Project/build/bin/")), *(RootText + TEXT("/Project/")));
    EXPECT_STREQ(*FPaths::FindProjectDirAbove(RootText + TEXT("/Project")), *(RootText + TEXT("/Project/")));
    // Holds only while no directory above the scratch directory has a Config of its own.
    EXPECT_STREQ(*FPaths::FindProjectDirAbove(RootText + TEXT("/Elsewhere")), "");
    std::filesystem::remove_all(Root);
}

TEST(Paths, FileNameParts)
{
    EXPECT_STREQ(*FPaths::GetPath(TEXT("/a/b/c.txt")), "/a/b");
    EXPECT_STREQ(*FPaths::GetCleanFilename(TEXT("/a/b/c.txt")), "c.txt");
    // The dot belongs to the directory b.d, so it must not be taken for the start of an extension.
    EXPECT_STREQ(*FPaths::GetBaseFilename(TEXT("/a/b.d/c")), "c");
    // Only the last dot splits the name, so "c.tar.gz" gives "c.tar".
    EXPECT_STREQ(*FPaths::GetBaseFilename(TEXT("/a/b/c.tar.gz")), "c.tar");
    EXPECT_STREQ(*FPaths::GetExtension(TEXT("/a/b/c.PNG")), "PNG");
    EXPECT_STREQ(*FPaths::GetExtension(TEXT("/a/b.d/c"), true), "");
    // The flag asks for the dot to be kept in the result.
    EXPECT_STREQ(*FPaths::GetExtension(TEXT("c.png"), true), ".png");
}
} // namespace
