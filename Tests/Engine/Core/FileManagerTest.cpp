/*
 * Exercises the file manager and the text and byte loaders against real files on disk. A fixture
 * makes an empty folder for the running test, the test lays out its files there with the standard
 * library, and the results of the code under test are compared with values known beforehand. The
 * tests share no files, so they can run in any order. Several calls pass bare booleans, and pairs
 * of calls that differ in one flag show what that flag decides.
 */
#include "HAL/FileManager.h"
#include "CoreMinimal.h"
#include "TestScratchDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

namespace
{
class FileManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Named after the running test, so that tests do not meet in one folder. It is emptied
        // first because a run that was killed never reached TearDown.
        Root =
            ProgramScratchDirectory() /
            ("OrvaneFileManagerTest_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(Root);
        std::filesystem::create_directories(Root);
    }
    void TearDown() override
    {
        // The overloads that take an error code do not throw, and the code is not read: tests
        // other than Delete have no ro.txt, so the permissions call fails for them.
        std::error_code Error;
        std::filesystem::permissions(Root / "ro.txt", std::filesystem::perms::owner_all, Error);
        std::filesystem::remove_all(Root, Error);
    }
    FString PathOf(const char* Name) const { return FString((Root / Name).generic_string()); }
    void Write(const char* Name, const std::string& Bytes) const
    {
        // The temporary stream is closed at the end of this statement, so the bytes are in the
        // file before the test goes on. Parent folders are not created here.
        std::ofstream(Root / Name, std::ios::binary) << Bytes;
    }

    std::filesystem::path Root;
};

TEST_F(FileManagerTest, FileSize)
{
    IFileManager& Files = IFileManager::Get();
    Write("five.bin", "12345");
    Write("empty.bin", "");
    EXPECT_EQ(Files.FileSize(*PathOf("five.bin")), 5);
    EXPECT_EQ(Files.FileSize(*PathOf("empty.bin")), 0);
    EXPECT_EQ(Files.FileSize(*PathOf("missing.bin")), -1);
    EXPECT_EQ(Files.FileSize(*FString(Root.generic_string())), -1) << "a directory has no file size";
}

TEST_F(FileManagerTest, Delete)
{
    IFileManager& Files = IFileManager::Get();
    Write("a.png", "x");
    EXPECT_TRUE(Files.Delete(*PathOf("a.png")));
    EXPECT_EQ(Files.FileSize(*PathOf("a.png")), -1);
    // The second argument decides whether a missing file is a failure, the third whether a
    // read-only file may be deleted.
    EXPECT_TRUE(Files.Delete(*PathOf("a.png"), false, true, true)) << "nothing there: nothing to do";
    EXPECT_FALSE(Files.Delete(*PathOf("a.png"), true, true, true)) << "unless the file was required";

    Write("ro.txt", "x");
    std::filesystem::permissions(Root / "ro.txt", std::filesystem::perms::owner_read);
    EXPECT_FALSE(Files.Delete(*PathOf("ro.txt"), false, false, true));
    EXPECT_EQ(Files.FileSize(*PathOf("ro.txt")), 1);
    EXPECT_TRUE(Files.Delete(*PathOf("ro.txt"), false, true, true));
    EXPECT_EQ(Files.FileSize(*PathOf("ro.txt")), -1);

    std::filesystem::create_directories(Root / "dir");
    EXPECT_FALSE(Files.Delete(*PathOf("dir"), false, true, true)) << "directories are not deleted as files";
}

TEST_F(FileManagerTest, MakeDirectory)
{
    IFileManager& Files = IFileManager::Get();
    const FString Deep = PathOf("Saved/Shots/Deep");
    EXPECT_FALSE(Files.MakeDirectory(*Deep)) << "without Tree the parents must exist";
    EXPECT_TRUE(Files.MakeDirectory(*Deep, true));
    EXPECT_TRUE(Files.DirectoryExists(*Deep));
    EXPECT_TRUE(Files.MakeDirectory(*Deep, true)) << "an existing directory is fine";
    Write("file", "x");
    EXPECT_FALSE(Files.MakeDirectory(*PathOf("file"), true));
}

TEST_F(FileManagerTest, SaveAndLoadText)
{
    // Sub does not exist yet, so saving has to create it.
    const FString Path = PathOf("Sub/Text.txt");
    // Both kinds of line ending are in the text: loading as one string keeps them, loading as an
    // array splits at either and drops the carriage return too.
    const FString Text(TEXT("Heading  093\xC2\xB0\nsecond line\r\nthird"));
    ASSERT_TRUE(FFileHelper::SaveStringToFile(Text, *Path));
    FString Loaded;
    ASSERT_TRUE(FFileHelper::LoadFileToString(Loaded, *Path));
    EXPECT_STREQ(*Loaded, *Text);
    TArray<FString> Lines;
    ASSERT_TRUE(FFileHelper::LoadFileToStringArray(Lines, *Path));
    EXPECT_EQ(Lines, (TArray<FString>{TEXT("Heading  093\xC2\xB0"), TEXT("second line"), TEXT("third")}));
    EXPECT_FALSE(std::filesystem::exists(Root / "Sub" / "Text.txt.tmp"));
    EXPECT_FALSE(FFileHelper::LoadFileToString(Loaded, *PathOf("missing.txt")));

    // The three bytes are the UTF-8 byte order mark, which loading drops; o is no hex digit, so
    // the last escape ends before it.
    Write("bom.txt", "\xEF\xBB\xBFok");
    ASSERT_TRUE(FFileHelper::LoadFileToString(Loaded, *PathOf("bom.txt")));
    EXPECT_STREQ(*Loaded, "ok");
}

TEST_F(FileManagerTest, AFolderIsNoFileToLoad)
{
    const FString Folder = PathOf("Folder.txt");
    ASSERT_TRUE(IFileManager::Get().MakeDirectory(*Folder));
    FString Text;
    TArray<uint8> Bytes;
    TArray<FString> Lines;
    EXPECT_FALSE(FFileHelper::LoadFileToString(Text, *Folder));
    EXPECT_FALSE(FFileHelper::LoadFileToArray(Bytes, *Folder));
    EXPECT_FALSE(FFileHelper::LoadFileToStringArray(Lines, *Folder));
}

// A file that cannot be loaded comes with the system's reason, whichever way it is loaded.
TEST_F(FileManagerTest, AFileThatCannotBeLoadedSaysWhy)
{
    ASSERT_TRUE(IFileManager::Get().MakeDirectory(*PathOf("Folder.txt")));
    Write("plain.txt", "text");
    // Opening a pipe for reading normally waits for a writer, and there is none here, so a loader
    // that simply opened it would hang the test.
    ASSERT_EQ(mkfifo(PathOf("pipe.txt").ToStdString().c_str(), 0644), 0);
    const struct
    {
        FString Path;
        const char* Reason;
    } Cases[] = {
        {PathOf("missing.txt"), "No such file or directory"},
        {PathOf("Folder.txt"), "Is a directory"},
        {PathOf("plain.txt/inner.txt"), "Not a directory"},
        {PathOf("pipe.txt"), "not a regular file"},
    };
    for (const auto& Case : Cases)
    {
        FString Text;
        TArray<uint8> Bytes;
        TArray<FString> Lines;
        FString Reasons[3];
        EXPECT_FALSE(FFileHelper::LoadFileToString(Text, *Case.Path, Reasons[0]));
        EXPECT_FALSE(FFileHelper::LoadFileToArray(Bytes, *Case.Path, Reasons[1]));
        EXPECT_FALSE(FFileHelper::LoadFileToStringArray(Lines, *Case.Path, Reasons[2]));
        for (const FString& Reason : Reasons)
        {
            EXPECT_STREQ(*Reason, Case.Reason) << *Case.Path;
        }
    }
    FString Text;
    FString Reason;
    EXPECT_TRUE(FFileHelper::LoadFileToString(Text, *PathOf("plain.txt"), Reason));
    EXPECT_STREQ(*Text, "text");
}

TEST_F(FileManagerTest, FindAndMoveFiles)
{
    IFileManager& Files = IFileManager::Get();
    Write("b.png", "1");
    Write("a.png", "1");
    Write("c.txt", "1");
    TArray<FString> Names;
    Files.FindFiles(Names, *FString(Root.generic_string()), TEXT(".png"));
    // Names come back sorted and without their folder, although b.png was written first.
    EXPECT_EQ(Names, (TArray<FString>{TEXT("a.png"), TEXT("b.png")}));
    // The destination comes first: a.png becomes d.png. The next call may not replace an existing
    // file, so b.png keeps its one byte.
    EXPECT_TRUE(Files.Move(*PathOf("d.png"), *PathOf("a.png")));
    EXPECT_FALSE(Files.Move(*PathOf("d.png"), *PathOf("b.png"), false));
    EXPECT_EQ(Files.FileSize(*PathOf("b.png")), 1);
}
} // namespace
