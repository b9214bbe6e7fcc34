/*
 * Exercises the level file reader at three depths: parsing lines already in memory, loading a file
 * by path, and resolving a map name to a level file and loading that. Table-driven tests give each
 * case a fresh level and error string and mostly compare whole messages, so a change of wording in
 * the reader must be made here too. Cases that need odd files build them in a scratch directory;
 * the rest use stored test data. One helper forks a child process, because file permissions do not
 * stop root from reading.
 */
#include "Engine/LevelFile.h"
#include "Assets/TextFile.h"
#include "LogCapture.h"
#include "ProbeClasses.h"
#include "ScratchDirectory.h"

#include "HAL/FileManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
struct FBadLevelCase
{
    // Printed when a check fails, since the cases share one loop.
    const char* Name;
    TArray<FString> Lines;
    const TCHAR* ExpectedError;
};

TEST(LevelFileTest, BadLinesAreNamedInTheError)
{
    const FBadLevelCase Cases[] = {
        {"unknown statement",
         {TEXT("# comment"), TEXT(""), TEXT("Spawn ProbeActor 0 0 0")},
         TEXT("Test.level:3: unknown statement \"Spawn\" (GameMode, Actor or Property)")},
        {"unknown class",
         {TEXT("Actor NoSuchActor 0 0 0")},
         TEXT("Test.level:1: \"NoSuchActor\" is not an actor class")},
        {"not placeable",
         {TEXT("Actor ProbeGameState 0 0 0")},
         TEXT("Test.level:1: actors of class \"ProbeGameState\" cannot be placed in a level")},
        {"bad number", {TEXT("Actor ProbeActor 0 1x 0")}, TEXT("Test.level:1: \"1x\" is not a finite number")},
        {"not finite", {TEXT("Actor ProbeActor 0 nan 0")}, TEXT("Test.level:1: \"nan\" is not a finite number")},
        {"beyond a double",
         {TEXT("Actor ProbeActor 0 0 -1e999")},
         TEXT("Test.level:1: \"-1e999\" is not a finite number")},
        {"NUL in a word",
         {FString(std::string("Actor Probe\0Actor 0 0 0", 23))},
         TEXT("Test.level:1: \"Probe\\0Actor\" holds a NUL byte")},
        {"a word of 10 MB",
         {FString(std::string(10 << 20, 'A'))},
         TEXT("Test.level:1: unknown statement "
              "\"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA...\" (10485760 bytes) "
              "(GameMode, Actor or Property)")},
        {"wrong count",
         {TEXT("Actor ProbeActor 0 0")},
         TEXT("Test.level:1: Actor needs a class, a location x y z and optionally a rotation pitch yaw roll")},
        {"property first",
         {TEXT("Property ProbeMaterial /Game/Materials/M_Boat.M_Boat")},
         TEXT("Test.level:1: Property before any Actor")},
        {"unknown property",
         {TEXT("Actor ProbeActor 0 0 0"), TEXT("Property Colour /Game/Materials/M_Boat.M_Boat")},
         TEXT("Test.level:2: class \"ProbeActor\" has no editable property \"Colour\"")},
        {"game mode that is not one",
         {TEXT("GameMode ProbeActor")},
         TEXT("Test.level:1: \"ProbeActor\" is not a game mode class")},
        {"two game modes",
         {TEXT("GameMode ProbeGameMode"), TEXT("GameMode ProbeGameMode")},
         TEXT("Test.level:2: a second GameMode")},
    };
    for (const FBadLevelCase& Case : Cases)
    {
        FLevelDesc Level;
        FString Error;
        EXPECT_FALSE(ParseLevel(Case.Lines, TEXT("Test.level"), Level, Error)) << Case.Name;
        EXPECT_EQ(Error, FString(Case.ExpectedError)) << Case.Name;
    }
}

struct FLevelWarningCase
{
    const char* File;
    // The warnings, each after "<file>:".
    TArray<FString> Warnings;
    // Counts the actors without a warning too: FarActors.level has two warnings but four actors.
    int32 ActorCount;
};

// Shared ending of the distance warnings, joined to the line, class and location that each case
// spells out.
constexpr const TCHAR* TooFar = TEXT(" cm is more than 1e9 cm from the origin: too far out to be drawn right");

// Placements a level can hold but not show as meant are warned of by file and line, and the level loads
// all the same, every actor where the file puts it.
TEST(LevelFileTest, FarActorsAndLaterPlayerStartsAreWarnedOfByLine)
{
    // EdgeOfRange.level shows that the limit is on distance, not on each axis: (6e+08, 8e+08, 0)
    // lies exactly 1e9 from the origin, and the extra 1000 in z takes it just beyond. An empty
    // warning list means that loading must log nothing at all.
    const FLevelWarningCase Cases[] = {
        {"FarPlayerStart.level", {FString(TEXT("3: PlayerStart at (1e+300, 0, 0)")) + TooFar}, 1},
        {"FarActors.level",
         {FString(TEXT("3: ProbeActor at (-2e+09, 0, 0)")) + TooFar,
          FString(TEXT("4: ProbeActor at (0, 0, 3e+38)")) + TooFar},
         4},
        {"EdgeOfRange.level", {FString(TEXT("4: ProbeActor at (6e+08, 8e+08, 1000)")) + TooFar}, 3},
        {"ThreePlayerStarts.level",
         {TEXT("6: another PlayerStart (the pawn starts at the first, line 4)"),
          TEXT("7: another PlayerStart (the pawn starts at the first, line 4)")},
         4},
        {"EngineOnly.level", {}, 1},
        {"ProbeGame.level", {}, 1},
    };
    for (const FLevelWarningCase& Case : Cases)
    {
        const FString Path = FString(TEXT(FRAMEWORK_TEST_DATA_DIR "/")) + Case.File;
        // The raw lines are read separately so that the loaded locations can be checked against
        // the text. This happens before the log capture starts, which leaves only the load's own
        // output to compare.
        TArray<FString> FileLines;
        ASSERT_TRUE(ReadTextFileLines(Path, FileLines)) << Case.File;
        FLevelDesc Level;
        FString Error;
        FLogCapture Capture;
        ASSERT_TRUE(LoadLevelFile(Path, Level, Error)) << Case.File << ": " << *Error;
        TArray<FString> Expected;
        for (const FString& Warning : Case.Warnings)
        {
            Expected.Add(TEXT("LogLevel: Warning: ") + Path + TEXT(":") + Warning);
        }
        // Joining the lines compares number, order and text in one check, and a failure prints
        // both lists whole.
        EXPECT_EQ(FString::Join(Capture.Lines, TEXT("\n")), FString::Join(Expected, TEXT("\n"))) << Case.File;
        ASSERT_EQ(Level.Actors.Num(), Case.ActorCount) << Case.File;
        for (const FLevelActorDesc& Actor : Level.Actors)
        {
            // The location as the file writes it, not brought nearer.
            TArray<FString> Words;
            // Actor.Line counts from 1 and the array from 0. Words 0 and 1 are the statement and
            // the class, so x, y and z are words 2 to 4.
            ASSERT_TRUE(SplitLineWords(FileLines[Actor.Line - 1], Words));
            double X = 0, Y = 0, Z = 0;
            ASSERT_TRUE(ParseWholeNumber(Words[2], X) && ParseWholeNumber(Words[3], Y) &&
                        ParseWholeNumber(Words[4], Z));
            // Exact equality is intended: even 1e+300 must come through unclamped and unrounded.
            EXPECT_EQ(Actor.Transform.GetLocation(), FVector(X, Y, Z)) << Case.File << ":" << Actor.Line;
        }
    }
}

TEST(LevelFileTest, GoodLevelKeepsActorsTransformsAndProperties)
{
    FLevelDesc Level;
    FString Error;
    // The spaces around the second line check that indentation and trailing blanks do not upset
    // the word count.
    ASSERT_TRUE(
        ParseLevel({TEXT("GameMode ProbeGameMode"), TEXT("  Actor PlayerStart 1 2 3 0 -90 0  "),
                    TEXT("Actor ProbeActor 10 20 30"), TEXT("Property ProbeMaterial /Game/Materials/M_Boat.M_Boat")},
                   TEXT("Good.level"), Level, Error))
        << *Error;
    EXPECT_EQ(Level.GameModeClass, AProbeGameMode::StaticClass());
    ASSERT_EQ(Level.Actors.Num(), 2);
    EXPECT_TRUE(Level.Actors[0].Transform.GetLocation().Equals(FVector(1, 2, 3), 0.0));
    // The location is compared with zero tolerance, but the yaw is read back out of the
    // transform's rotation, so a tiny rounding error is allowed.
    EXPECT_NEAR(Level.Actors[0].Transform.Rotator().Yaw, -90.0, 1e-9);
    ASSERT_EQ(Level.Actors[1].Properties.Num(), 1);
    // The property keeps its own line in the file, 4, not the line of the actor it belongs to, 3.
    EXPECT_EQ(Level.Actors[1].Properties[0].Line, 4);
}

TEST(LevelFileTest, MissingFileIsAnErrorNotACrash)
{
    FLevelDesc Level;
    FString Error;
    EXPECT_FALSE(LoadLevelFile(TEXT("/nonexistent/dir/None.level"), Level, Error));
    EXPECT_TRUE(Error.Contains(TEXT("cannot be read")));
    // Reuses the level and error left by the failed load, so a failure must not spoil the next
    // attempt.
    EXPECT_TRUE(LoadLevelFile(TEXT(FRAMEWORK_TEST_DATA_DIR "/EngineOnly.level"), Level, Error)) << *Error;
}

class LevelFileOnDiskTest : public FScratchDirectoryTest
{
protected:
    void SetUp() override
    {
        FScratchDirectoryTest::SetUp();
        // A directory whose name ends in .level passes any check of the ending, so only a look at
        // the disk can tell it from a level file. The base SetUp runs first because Root comes
        // from there.
        std::filesystem::create_directories(Root / "Folder.level");
    }
};

TEST_F(LevelFileOnDiskTest, AByteOrderMarkStartsAGoodLevel)
{
    const FString Path = PathOf("Marked.level");
    // The three bytes are the UTF-8 byte order mark; left in place they would become part of the
    // first word, and "GameMode" would not be recognised. The literal works because G is not a hex
    // digit: a letter from A to F straight after \xBF would be taken into the escape.
    ASSERT_TRUE(
        FFileHelper::SaveStringToFile(TEXT("\xEF\xBB\xBFGameMode ProbeGameMode\nActor ProbeActor 1 2 3\n"), *Path));
    FLevelDesc Level;
    FString Error;
    ASSERT_TRUE(LoadLevelFile(Path, Level, Error)) << *Error;
    EXPECT_EQ(Level.GameModeClass, AProbeGameMode::StaticClass());
    EXPECT_EQ(Level.Actors.Num(), 1);
}

TEST_F(LevelFileOnDiskTest, MapsThatNameNoLevelFileAreNamedAsGiven)
{
    struct FCase
    {
        FString Map;
        FString Error;
    };
    const FCase Cases[] = {
        {PathOf("Folder.level"), PathOf("Folder.level") + TEXT(": is a folder, not a level file")},
        // The path as messages show words: in quotes, cut after 64 bytes (the scratch directory's path
        // may be longer) with its size.
        {PathOf(""), FString::Printf(TEXT("Map %s names no level: give /Game/Maps/<Name> or a file ending in .level"),
                                     *QuoteForMessage(PathOf("")))},
        {TEXT("Maps/Orvane"),
         TEXT("Map \"Maps/Orvane\" names no level: give /Game/Maps/<Name> or a file ending in .level")},
        {TEXT("/Game/Maps/NoSuchMap"), TEXT("Map \"/Game/Maps/NoSuchMap\": ") +
                                           GetLevelFilePath(TEXT("/Game/Maps/NoSuchMap")) +
                                           TEXT(": the level file cannot be read: No such file or directory")},
    };
    for (const FCase& Case : Cases)
    {
        FLevelDesc Level;
        FString Error;
        EXPECT_FALSE(LoadMapLevel(Case.Map, Level, Error)) << *Case.Map;
        EXPECT_EQ(Error, Case.Error);
    }
    FLevelDesc Level;
    FString Error;
    // The counterpart to the failures above: a plain path ending in .level is accepted where a map
    // name is expected.
    EXPECT_TRUE(LoadMapLevel(TEXT(FRAMEWORK_TEST_DATA_DIR "/EngineOnly.level"), Level, Error)) << *Error;
}

// What LoadLevelFile says of Path when run as the ordinary user nobody: in a child process that becomes
// nobody when this one runs as root (which may read any file). False when that cannot be done.
bool LoadAsOrdinaryUser(const FString& Path, FString& OutError)
{
    // Permissions already bind a process that is not root, so it loads directly. The result is
    // true even if the load fails, because it only tells whether the attempt could be made; the
    // load's outcome is in OutError.
    if (geteuid() != 0)
    {
        FLevelDesc Level;
        LoadLevelFile(Path, Level, OutError);
        return true;
    }
    int Pipe[2];
    if (pipe(Pipe) != 0)
    {
        return false;
    }
    const pid_t Child = fork();
    if (Child == 0)
    {
        close(Pipe[0]);
        // The order matters: groups are dropped first and the user last, since after setuid the
        // process no longer has the right to change its groups. _exit is used throughout the child
        // so that it does not run the exit handlers or flush the buffers copied from the test
        // process.
        if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)
        {
            _exit(2);
        }
        FLevelDesc Level;
        FString Error;
        LoadLevelFile(Path, Level, Error);
        // A short write counts as failure, so the parent never takes a truncated message for the
        // whole one.
        const bool bWritten = write(Pipe[1], *Error, static_cast<size_t>(Error.Len())) == Error.Len();
        _exit(bWritten ? 0 : 3);
    }
    // The parent must close its copy of the write end, or the read loop would never see end of
    // file and would hang.
    close(Pipe[1]);
    std::string Said;
    char Block[4096];
    for (ssize_t Count; (Count = read(Pipe[0], Block, sizeof Block)) > 0;)
    {
        Said.append(Block, static_cast<size_t>(Count));
    }
    close(Pipe[0]);
    int Status = 0;
    // Waiting comes after the pipe is drained: a child with more to say than the pipe holds would
    // block in write and never exit.
    waitpid(Child, &Status, 0);
    OutError = FString(Said);
    // True needs a successful fork, a normal exit and status 0; the child's 2 (could not change
    // user) and 3 (could not write) both give false.
    return Child > 0 && WIFEXITED(Status) && WEXITSTATUS(Status) == 0;
}

// "cannot be read" is followed by the system's reason, so a level that is missing and one that cannot be
// read differ; a path too long to be a file is shown cut.
TEST_F(LevelFileOnDiskTest, ALevelThatCannotBeReadSaysWhy)
{
    // Each entry sets up a different failure: a regular file used as a folder in the path, a link
    // that points to itself, and a pipe, which would block a plain open for reading until a writer
    // came.
    ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("notes"), *PathOf("Notes.txt")));
    std::filesystem::create_symlink("Loop.level", Root / "Loop.level");
    ASSERT_EQ(mkfifo((Root / "Pipe.level").c_str(), 0644), 0);
    // 131072 characters in one path component is far beyond what file systems accept.
    const FString Long = PathOf("") + FString(std::string(131072, 'x')) + TEXT(".level");
    const struct
    {
        FString Path;
        const TCHAR* Reason;
    } Cases[] = {
        {PathOf("Missing.level"), TEXT("No such file or directory")},
        {PathOf("Notes.txt/Map.level"), TEXT("Not a directory")},
        {PathOf("Loop.level"), TEXT("Too many levels of symbolic links")},
        {PathOf("Pipe.level"), TEXT("not a regular file")},
        {Long, TEXT("File name too long")},
    };
    for (const auto& Case : Cases)
    {
        FLevelDesc Level;
        FString Error;
        EXPECT_FALSE(LoadLevelFile(Case.Path, Level, Error));
        EXPECT_STREQ(*Error,
                     *(ShowPathForMessage(Case.Path) + TEXT(": the level file cannot be read: ") + Case.Reason));
        // Keeps the huge path from flooding the message. The allowance of 100 covers the fixed
        // text (33 bytes), the longest reason here (33 bytes for the symbolic links) and the marks
        // of a cut.
        EXPECT_LT(Error.Len(), MaxShownPathBytes + 100);
    }
}

TEST_F(LevelFileOnDiskTest, ALevelTheUserMayNotReadSaysSo)
{
    const FString Locked = PathOf("Locked.level");
    ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("Actor ProbeActor 1 2 3\n"), *Locked));
    // With no permission bits even the owner is refused, so the test also works when it is not run
    // as root.
    std::filesystem::permissions(Root / "Locked.level", std::filesystem::perms::none);
    const struct
    {
        FString Path;
        const TCHAR* Reason;
    } Cases[] = {
        {Locked, TEXT("Permission denied")},
        {PathOf("Missing.level"), TEXT("No such file or directory")},
    };
    // Both paths are read as the same user, so the pair shows that a forbidden file and an absent
    // one are told apart.
    for (const auto& Case : Cases)
    {
        FString Error;
        if (!LoadAsOrdinaryUser(Case.Path, Error))
        {
            // Ends the whole test as skipped, not failed, where the system does not let the
            // process change user.
            GTEST_SKIP() << "cannot read as the user nobody (setuid 65534 refused)";
        }
        EXPECT_STREQ(*Error, *(Case.Path + TEXT(": the level file cannot be read: ") + Case.Reason));
    }
}

TEST(LevelFileTest, MapNamesResolveToLevelFiles)
{
    // Only the ending is compared, as the folder above Content depends on where the project lies.
    // The form with a repeated name after the dot gives the same file, and a path already ending
    // in .level comes back unchanged, still relative.
    EXPECT_TRUE(GetLevelFilePath(TEXT("/Game/Maps/Orvane")).EndsWith(TEXT("/Content/Maps/Orvane.level")));
    EXPECT_TRUE(GetLevelFilePath(TEXT("/Game/Maps/Orvane.Orvane")).EndsWith(TEXT("/Content/Maps/Orvane.level")));
    EXPECT_EQ(GetLevelFilePath(TEXT("some/dir/Test.level")), FString(TEXT("some/dir/Test.level")));
}
} // namespace
