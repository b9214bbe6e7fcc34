/*
 * Checks how ini text becomes sections, keys and values, and how lines that cannot be taken are
 * reported. ParseLines works on lines in memory and returns its complaints; Read takes a file, and
 * the tests find its complaints about lines in the captured log or the reason for a failure in an
 * output argument. Values are read back through ValueOf, and GetLocation tells which line a value
 * came from.
 */
#include "Misc/ConfigFile.h"
#include "HAL/FileManager.h"
#include "LogCapture.h"
#include "ScratchDirectory.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace
{
const TCHAR* const Maps = TEXT("/Script/EngineSettings.GameMapsSettings");

FString ValueOf(const FConfigFile& Config, const TCHAR* Section, const TCHAR* Key)
{
    // GetString must leave this text alone when the key is missing; the tests that look for
    // "<absent>" rely on it.
    FString Value = TEXT("<absent>");
    Config.GetString(Section, Key, Value);
    return Value;
}

TEST(ConfigFileTest, KeysOfSectionsWithTheirLines)
{
    FConfigFile Config;
    // Blanks are trimmed around the equals sign, inside the section brackets and before a comment
    // mark, and both ";" and "#" start a comment.
    const TArray<FString> Problems = Config.ParseLines(
        {TEXT("; comment"), TEXT("[/Script/EngineSettings.GameMapsSettings]"),
         TEXT("GameDefaultMap = /Game/Maps/Orvane"), TEXT("  # another comment"),
         TEXT("[ /Script/Engine.GameUserSettings ]"), TEXT("ResolutionSizeX=800"), TEXT("resolutionsizex=1024")},
        TEXT("Test.ini"));
    EXPECT_TRUE(Problems.IsEmpty());
    EXPECT_EQ(ValueOf(Config, Maps, TEXT("GameDefaultMap")), FString(TEXT("/Game/Maps/Orvane")));
    EXPECT_EQ(ValueOf(Config, TEXT("/script/engine.gameusersettings"), TEXT("ResolutionSizeX")), FString(TEXT("1024")))
        << "letter case does not matter and the last value holds";
    EXPECT_EQ(Config.GetLocation(TEXT("/Script/Engine.GameUserSettings"), TEXT("ResolutionSizeX")),
              FString(TEXT("Test.ini:7")));
    EXPECT_EQ(Config.GetLocation(Maps, TEXT("NoSuchKey")), FString());
}

TEST(ConfigFileTest, EachLineThatCannotBeTakenIsNamedAndTheRestIsRead)
{
    FConfigFile Config;
    const TArray<FString> Problems = Config.ParseLines(
        {TEXT("[/Script/EngineSettings.GameMapsSettings"), TEXT("GameDefaultMap=/Game/Maps/Lost"), TEXT("[]"),
         TEXT("Lost=1"), TEXT("[/Script/EngineSettings.GameMapsSettings]"), TEXT("just words"),
         TEXT("=/Game/Maps/None"), FString(std::string("Glob\0alDefaultGameMode=X", 24)),
         TEXT("GameDefaultMap=/Game/Maps/Kept")},
        TEXT("Test.ini"));
    const TArray<FString> Expected = {
        TEXT("Test.ini:1: \"[/Script/EngineSettings.GameMapsSettings\" is no section header \"[<Name>]\"; the keys up "
             "to the next section are left out"),
        TEXT("Test.ini:3: \"[]\" is no section header \"[<Name>]\"; the keys up to the next section are left out"),
        TEXT("Test.ini:6: \"just words\" is neither a [Section] nor a Key=Value line; it is left out"),
        TEXT("Test.ini:7: \"=/Game/Maps/None\" has no key before \"=\"; it is left out"),
        TEXT("Test.ini:8: \"Glob\\0alDefaultGameMode=X\" holds a NUL byte; the line is left out"),
    };
    // Asserted because the loop indexes both arrays with the same number.
    ASSERT_EQ(Problems.Num(), Expected.Num());
    for (int32 Index = 0; Index < Expected.Num(); ++Index)
    {
        EXPECT_STREQ(*Problems[Index], *Expected[Index]);
    }
    EXPECT_EQ(ValueOf(Config, Maps, TEXT("GameDefaultMap")), FString(TEXT("/Game/Maps/Kept")));
    EXPECT_EQ(Config.GetLocation(Maps, TEXT("GameDefaultMap")), FString(TEXT("Test.ini:9")));
    EXPECT_EQ(ValueOf(Config, TEXT(""), TEXT("Lost")), FString(TEXT("<absent>")));
    // The NUL must not simply be dropped from the key, which would make this name out of the
    // refused line.
    EXPECT_EQ(ValueOf(Config, Maps, TEXT("GlobalDefaultGameMode")), FString(TEXT("<absent>")));
}

class ConfigFileOnDiskTest : public FScratchDirectoryTest
{
protected:
    // As a member it is listening before the test's body starts, so it hears whatever Read logs
    // there.
    FLogCapture Capture;
};

TEST_F(ConfigFileOnDiskTest, AFileThatCannotBeReadGivesTheSystemsReason)
{
    // A folder that bears a file's name exists but cannot be read as one, which gives a second
    // reason beside the missing file.
    std::filesystem::create_directories(Root / "Folder.ini");
    const struct
    {
        FString Path;
        const TCHAR* Reason;
    } Cases[] = {
        {PathOf("Missing.ini"), TEXT("No such file or directory")},
        {PathOf("Folder.ini"), TEXT("Is a directory")},
    };
    for (const auto& Case : Cases)
    {
        FConfigFile Config;
        FString Reason;
        EXPECT_FALSE(Config.Read(Case.Path, Reason));
        EXPECT_STREQ(*Reason, Case.Reason);
    }
}

TEST_F(ConfigFileOnDiskTest, AFileOfRandomBytesIsReportedLineByLineAndCounted)
{
    // The seed is fixed and the generator's sequence is set by the C++ standard. Using its output
    // directly, without a library distribution, gives the same bytes on every platform.
    std::mt19937 Random(7);
    std::string Bytes;
    for (int Index = 0; Index < 200000; ++Index)
    {
        const char Byte = static_cast<char>(Random() % 256);
        Bytes += Byte == '=' ? 'x' : Byte; // no line is a key
    }
    const FString Path = PathOf("Random.ini");
    ASSERT_TRUE(FFileHelper::SaveStringToFile(FString(Bytes), *Path));
    TArray<FString> Lines;
    ASSERT_TRUE(FFileHelper::LoadFileToStringArray(Lines, *Path));
    // About one byte in 256 is a line feed, so some 780 lines are to be expected, far more than
    // the 20 that are named one by one.
    ASSERT_GT(Lines.Num(), 100);

    FConfigFile Config;
    ASSERT_TRUE(Config.Read(Path));
    const FString Prefix = TEXT("LogConfig: Warning: ") + Path + TEXT(":");
    const TArray<FString> Warnings =
        Capture.Lines.FilterByPredicate([&Prefix](const FString& Line) { return Line.StartsWith(Prefix); });
    ASSERT_EQ(Warnings.Num(), 21) << "20 lines named, then their count";
    EXPECT_TRUE(Warnings[0].StartsWith(Prefix + TEXT("1: \""))) << *Warnings[0];
    EXPECT_TRUE(Warnings.Last().EndsWith(TEXT(" more lines that cannot be read"))) << *Warnings.Last();
    for (const FString& Warning : Warnings)
    {
        // A line of random bytes can be very long; the message may add fewer than 160 characters
        // to the prefix.
        EXPECT_LT(Warning.Len(), Prefix.Len() + 160) << "cut to a readable length: " << *Warning;
    }
}

TEST_F(ConfigFileOnDiskTest, AByteOrderMarkStartsAGoodFile)
{
    const FString Path = PathOf("Marked.ini");
    // The three bytes are the UTF-8 byte order mark. Left on the first line they would stand
    // before the "[", the header would be refused, and the key below it would be lost with it.
    ASSERT_TRUE(FFileHelper::SaveStringToFile(
        TEXT("\xEF\xBB\xBF[/Script/EngineSettings.GameMapsSettings]\r\nGameDefaultMap=/Game/Maps/A\r\n"), *Path));
    FConfigFile Config;
    ASSERT_TRUE(Config.Read(Path));
    EXPECT_EQ(ValueOf(Config, Maps, TEXT("GameDefaultMap")), FString(TEXT("/Game/Maps/A")));
    EXPECT_TRUE(Capture.Lines.IsEmpty());
}
} // namespace
