#include "SailShotSubsystem.h"

#include "SailShotTestSupport.h"

#include "Engine/GameLoop.h"
#include "Engine/Screenshot.h"
#include "Engine/World.h"
#include "Misc/ConfigFile.h"
#include "PngWriter.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
using namespace SailShotTest;

// What stands at a shot's path or on its way before the shot is due.
enum class EShotSetup : uint8
{
    Nothing,
    StalePicture,         // a picture of an earlier run at the shot's path
    DirectoryAtPath,      // a directory at the shot's path: the old "file" cannot be deleted
    FileForShotsFolder,   // a file where the Shots folder should be: it cannot be made
    DirectoryForTemporary // a directory where the PNG writer's temporary file goes: it cannot be written
};

void Prepare(const FScratchProject& Project, const char* Name, EShotSetup Setup)
{
    namespace fs = std::filesystem;
    switch (Setup)
    {
    case EShotSetup::Nothing:
        break;
    case EShotSetup::StalePicture:
        fs::create_directories(Project.ShotsDir());
        std::ofstream(Project.ShotFile(Name), std::ios::binary) << "an old picture";
        break;
    case EShotSetup::DirectoryAtPath:
        fs::create_directories(Project.ShotFile(Name) / "inside");
        break;
    case EShotSetup::FileForShotsFolder:
        fs::create_directories(Project.ShotsDir().parent_path());
        std::ofstream(Project.ShotsDir()) << "not a directory";
        break;
    case EShotSetup::DirectoryForTemporary:
        fs::create_directories(fs::path(Project.ShotFile(Name)).concat(".tmp") / "inside");
        break;
    }
}

// The engine's answers without a renderer: headless hooks write nothing; writing hooks write a small
// PNG through the engine's PNG writer (with its directory and temporary-file rules); failing hooks
// capture nothing, as with a minimised window. Each records the paths it was asked for.
enum class EHooks : uint8
{
    Headless,
    Writing,
    Failing
};

class FShotHooks : public IFrameHooks
{
public:
    explicit FShotHooks(EHooks InKind) : Kind(InKind) {}

    bool CaptureScreenshot(const FString& Path) override
    {
        Paths.Add(Path);
        if (Kind != EHooks::Writing)
        {
            return false;
        }
        TArray<FColor> Pixels;
        Pixels.Init(FColor(10, 20, 30, 255), 4 * 3);
        FString Error;
        return WritePngFile(Path, 4, 3, Pixels, Error);
    }

    TArray<FString> Paths;

private:
    EHooks Kind;
};

class SailShotSubsystemTest : public ::testing::Test
{
protected:
    void Start()
    {
        FString Error;
        const TArray<FString> Arguments = {LevelPath(), TEXT("-NullRHI"), TEXT("-benchmark"), TEXT("-fps=10")};
        ASSERT_TRUE(Loop.Start(FGameLoopOptions::FromCommandLine(Arguments, FConfigFile()), Error)) << *Error;
        ASSERT_NE(Shots(), nullptr) << "a game world has the subsystem";
    }
    void TearDown() override { Loop.Shutdown(); }

    // Frames of 1/8 s, so the world's real time adds up exactly.
    static constexpr double FrameSeconds = 0.125;

    USailShotSubsystem* Shots() const { return Loop.GetWorld()->GetSubsystem<USailShotSubsystem>(); }
    void RunFrames(IFrameHooks& Hooks, int32 Count)
    {
        for (int32 I = 0; I < Count; ++I)
        {
            Loop.RunFrame(Hooks, FrameSeconds);
        }
    }

    FScratchProject Project;
    FCategoryLines Log{TEXT("LogOrvane")};
    FGameLoop Loop;
};

struct FOutcomeCase
{
    const char* Name;
    EHooks Hooks;
    EShotSetup Setup;
    bool bSaved;
    // Whether the engine was asked for the picture at all.
    bool bRequested;
};

class SailShotOutcomeTest : public SailShotSubsystemTest, public ::testing::WithParamInterface<FOutcomeCase>
{
};

// Every shot is reported once, as saved only when a new file was written at its path.
TEST_P(SailShotOutcomeTest, IsReportedOnceAsSavedOnlyWhenANewFileIsThere)
{
    const FOutcomeCase& Case = GetParam();
    Prepare(Project, "shot", Case.Setup);
    Start();
    FShotHooks Hooks(Case.Hooks);
    Loop.ExecuteCommand(TEXT("sail.ShotAt 0.3 shot"));
    EXPECT_EQ(Shots()->GetPendingCount(), 1);
    RunFrames(Hooks, 2);
    EXPECT_TRUE(Hooks.Paths.IsEmpty()) << "not due before 0.3 s of real time";
    RunFrames(Hooks, 3);

    const FString Path = Project.ShotPath("shot");
    EXPECT_EQ(Shots()->GetPendingCount(), 0);
    EXPECT_EQ(Hooks.Paths.Num(), Case.bRequested ? 1 : 0);
    if (Case.bRequested)
    {
        EXPECT_EQ(Hooks.Paths[0], Path);
    }
    const TArray<FString> Saved = Log.StartingWith(TEXT("LogOrvane: Shot saved"));
    const TArray<FString> Failed = Log.StartingWith(TEXT("LogOrvane: Warning: Shot failed"));
    ASSERT_EQ(Saved.Num(), Case.bSaved ? 1 : 0) << "one report per shot";
    ASSERT_EQ(Failed.Num(), Case.bSaved ? 0 : 1) << "one report per shot";
    if (Case.bSaved)
    {
        EXPECT_EQ(Saved[0], TEXT("LogOrvane: Shot saved ") + Path);
        int32 W = 0, H = 0;
        TArray<FColor> Pixels;
        EXPECT_TRUE(ReadPngFile(Path, W, H, Pixels));
    }
    else
    {
        EXPECT_TRUE(Failed[0].StartsWith(TEXT("LogOrvane: Warning: Shot failed ") + Path)) << *Failed[0];
        EXPECT_FALSE(std::filesystem::is_regular_file(Project.ShotFile("shot"))) << "no picture, old or new";
    }
    EXPECT_FALSE(FScreenshotRequest::IsScreenshotRequested());
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, SailShotOutcomeTest,
    ::testing::Values(
        FOutcomeCase{"Written", EHooks::Writing, EShotSetup::Nothing, true, true},
        FOutcomeCase{"WrittenOverAStalePicture", EHooks::Writing, EShotSetup::StalePicture, true, true},
        FOutcomeCase{"NoRenderer", EHooks::Headless, EShotSetup::Nothing, false, true},
        FOutcomeCase{"NoRendererStalePictureNotTakenForNew", EHooks::Headless, EShotSetup::StalePicture, false, true},
        FOutcomeCase{"CaptureFailed", EHooks::Failing, EShotSetup::Nothing, false, true},
        FOutcomeCase{"ShotsFolderCannotBeMade", EHooks::Writing, EShotSetup::FileForShotsFolder, false, true},
        FOutcomeCase{"FileCannotBeWritten", EHooks::Writing, EShotSetup::DirectoryForTemporary, false, true},
        FOutcomeCase{"OldFileCannotBeDeleted", EHooks::Writing, EShotSetup::DirectoryAtPath, false, false}),
    [](const ::testing::TestParamInfo<FOutcomeCase>& Info) { return std::string(Info.param.Name); });

TEST_F(SailShotSubsystemTest, RequestsAreTakenInTimeOrderOnePerFrame)
{
    Start();
    FShotHooks Hooks(EHooks::Headless);
    Shots()->Schedule(1.0, TEXT("a"));
    Shots()->Schedule(0.5, TEXT("b"));
    Shots()->Schedule(1.0, TEXT("c"));
    Shots()->Schedule(0.0, TEXT("now"));
    EXPECT_EQ(Shots()->GetPendingCount(), 4);

    RunFrames(Hooks, 1);
    ASSERT_EQ(Hooks.Paths.Num(), 1) << "a shot for 0 s is taken on the first tick";
    EXPECT_EQ(Hooks.Paths[0], Project.ShotPath("now"));
    RunFrames(Hooks, 2);
    EXPECT_EQ(Hooks.Paths.Num(), 1) << "b waits for 0.5 s";
    RunFrames(Hooks, 6);
    // 0.5 s: b; 1.0 s: a, and c on the frame after (one request at a time, equal times in the order
    // scheduled).
    const TArray<FString> Expected = {Project.ShotPath("now"), Project.ShotPath("b"), Project.ShotPath("a"),
                                      Project.ShotPath("c")};
    EXPECT_EQ(Hooks.Paths, Expected);
    EXPECT_EQ(Shots()->GetPendingCount(), 0);
    EXPECT_EQ(Log.StartingWith(TEXT("LogOrvane: Warning: Shot failed")).Num(), 4);
    EXPECT_EQ(Log.StartingWith(TEXT("LogOrvane: Shot scheduled b at 0.50 s")).Num(), 1);
}

TEST_F(SailShotSubsystemTest, WaitsWhileTheEngineHoldsAnotherRequest)
{
    Start();
    FShotHooks Hooks(EHooks::Headless);
    Shots()->Schedule(0.0, TEXT("mine"));
    const FString Other = FromPath(Project.Root / "other.png");
    FScreenshotRequest::RequestScreenshot(Other, false, false);
    RunFrames(Hooks, 2);
    const TArray<FString> Expected = {Other, Project.ShotPath("mine")};
    EXPECT_EQ(Hooks.Paths, Expected) << "the other request is neither replaced nor reported as this shot";
    EXPECT_EQ(Log.StartingWith(TEXT("LogOrvane: Warning: Shot failed")).Num(), 1);
}

TEST_F(SailShotSubsystemTest, CommandArgumentsAndWorldsWithoutTheSubsystemAreRefusedWithAWarning)
{
    Start();
    Loop.ExecuteCommand(TEXT("sail.ShotAt soon a"));
    Loop.ExecuteCommand(TEXT("sail.ShotAt 5"));
    EXPECT_EQ(Shots()->GetPendingCount(), 0);
    EXPECT_EQ(Log.StartingWith(TEXT("LogOrvane: Warning: sail.ShotAt needs <seconds> <name>")).Num(), 2);

    HandleShotAtCommand({TEXT("3"), TEXT("x")}, nullptr);
    UWorld* Editor = UWorld::CreateWorld(EWorldType::Editor);
    EXPECT_EQ(Editor->GetSubsystem<USailShotSubsystem>(), nullptr);
    HandleShotAtCommand({TEXT("3"), TEXT("../x y")}, Editor);
    delete Editor;
    const FString Refused =
        TEXT("LogOrvane: Warning: sail.ShotAt works only in a game (or Play In Editor) world; shot xy not scheduled");
    EXPECT_EQ(Log.StartingWith(TEXT("LogOrvane: Warning: sail.ShotAt works only in a game")).Num(), 2);
    EXPECT_EQ(Log.StartingWith(Refused).Num(), 1) << "the filtered name";
    EXPECT_EQ(Shots()->GetPendingCount(), 0);
}

// The pending shots of a world that ends go with it, silently, and its binding to the engine's
// notification goes too: a later answer reaches only the next world's subsystem.
TEST_F(SailShotSubsystemTest, AnEndedWorldDropsItsShotsAndHearsNoMoreAnswers)
{
    Start();
    Shots()->Schedule(100.0, TEXT("never"));
    Loop.Shutdown();
    Start();
    FShotHooks Hooks(EHooks::Headless);
    EXPECT_EQ(Shots()->GetPendingCount(), 0);
    Shots()->Schedule(0.0, TEXT("next"));
    RunFrames(Hooks, 1);
    ASSERT_EQ(Log.StartingWith(TEXT("LogOrvane: Warning: Shot failed")).Num(), 1);
    EXPECT_EQ(Log.StartingWith(TEXT("LogOrvane: Warning: Shot failed")).Last(),
              TEXT("LogOrvane: Warning: Shot failed ") + Project.ShotPath("next"));
}
} // namespace
