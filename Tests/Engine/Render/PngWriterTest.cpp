/*
 * Checks the PNG writer and reader against real files in a scratch directory. Written images must
 * read back pixel for pixel, replace older files and leave no temporary file behind; bad input
 * must give a failure with a message. The fixture clears the directory before and after each test
 * but does not create it, so tests that need it beforehand do so themselves.
 */
#include "PngWriter.h"
#include "TestScratchDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
namespace fs = std::filesystem;

class PngWriterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The test's own name is part of the path, so tests of this fixture running in parallel do
        // not delete each other's files.
        Directory = ProgramScratchDirectory() /
                    ("OrvanePngTest-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Directory);
    }
    void TearDown() override { fs::remove_all(Directory); }

    fs::path Directory;
};

TEST_F(PngWriterTest, WritesPixelsThatReadBackExactlyAndLeavesNoTemporaryFile)
{
    TArray<FColor> Pixels;
    for (int32 I = 0; I < 7 * 5; ++I)
    {
        // No channel wraps within 35 pixels (the last is 238, 221, 103), so every pixel is
        // distinct and a swapped row, column or channel shows up.
        Pixels.Add(FColor(static_cast<uint8>(I * 7), static_cast<uint8>(255 - I), static_cast<uint8>(I * 3 + 1), 255));
    }
    // Neither the scratch directory nor Shots exists yet, so the writer has to create both.
    const FString Path((Directory / "Shots" / "first.png").string());
    FString Error;
    ASSERT_TRUE(WritePngFile(Path, 7, 5, Pixels, Error)) << *Error;
    EXPECT_FALSE(fs::exists(Directory / "Shots" / "first.png.tmp"));
    int32 W = 0, H = 0;
    TArray<FColor> Read;
    ASSERT_TRUE(ReadPngFile(Path, W, H, Read));
    EXPECT_EQ(W, 7);
    EXPECT_EQ(H, 5);
    ASSERT_EQ(Read.Num(), Pixels.Num());
    for (int32 I = 0; I < Pixels.Num(); ++I)
    {
        EXPECT_EQ(Read[I], Pixels[I]) << I;
    }
}

TEST_F(PngWriterTest, ReplacesAnExistingFile)
{
    const FString Path((Directory / "shot.png").string());
    FString Error;
    ASSERT_TRUE(WritePngFile(Path, 1, 1, {FColor(1, 2, 3, 255)}, Error)) << *Error;
    // The second image has another width, so a leftover of the first would be noticed by size as
    // well as by colour.
    ASSERT_TRUE(WritePngFile(Path, 2, 1, {FColor(9, 9, 9, 255), FColor(8, 8, 8, 255)}, Error)) << *Error;
    int32 W = 0, H = 0;
    TArray<FColor> Read;
    ASSERT_TRUE(ReadPngFile(Path, W, H, Read));
    EXPECT_EQ(W, 2);
    EXPECT_EQ(Read[1], FColor(8, 8, 8, 255));
}

TEST_F(PngWriterTest, FailuresAreReportedAndLeaveNoFile)
{
    fs::create_directories(Directory);
    // A regular file where the directory should be.
    {
        std::FILE* Blocker = std::fopen((Directory / "blocker").string().c_str(), "wb");
        ASSERT_TRUE(Blocker);
        std::fclose(Blocker);
    }
    struct FCase
    {
        const char* Name;
        fs::path Path;
        int32 W, H, Count;
    };
    // The count case passes 3 pixels for a 2 x 2 image. The empty case is consistent, 0 pixels for
    // 0 x 0, and must still be refused.
    const FCase Cases[] = {{"directory is a file", Directory / "blocker" / "x.png", 1, 1, 1},
                           {"pixel count mismatch", Directory / "count.png", 2, 2, 3},
                           {"empty image", Directory / "empty.png", 0, 0, 0},
                           {"target is a directory", Directory, 1, 1, 1}};
    for (const FCase& Case : Cases)
    {
        TArray<FColor> Pixels;
        Pixels.SetNum(Case.Count);
        FString Error;
        EXPECT_FALSE(WritePngFile(FString(Case.Path.string()), Case.W, Case.H, Pixels, Error)) << Case.Name;
        EXPECT_FALSE(Error.IsEmpty()) << Case.Name;
        fs::path Temporary = Case.Path;
        // Appends to the file name without a separator: count.png becomes count.png.tmp.
        Temporary += ".tmp";
        EXPECT_FALSE(fs::exists(Temporary)) << Case.Name;
    }
    EXPECT_FALSE(fs::exists(Directory / "count.png"));
}

TEST_F(PngWriterTest, ReadingSomethingElseFails)
{
    fs::create_directories(Directory);
    const fs::path Text = Directory / "not.png";
    {
        std::FILE* File = std::fopen(Text.string().c_str(), "wb");
        ASSERT_TRUE(File);
        std::fputs("hello", File);
        // Closing flushes the text to disk before the reader opens the file.
        std::fclose(File);
    }
    int32 W = 0, H = 0;
    TArray<FColor> Read;
    EXPECT_FALSE(ReadPngFile(FString(Text.string()), W, H, Read));
    EXPECT_FALSE(ReadPngFile(FString((Directory / "absent.png").string()), W, H, Read));
}
} // namespace
