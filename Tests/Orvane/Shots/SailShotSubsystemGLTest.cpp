/*
 * Runs the game once per case with the offscreen renderer and judges the scheduled shot by its log
 * lines and the PNG on disk. The scratch project and the log collector must both exist before the
 * run, since one sets where shots go and the other keeps only lines logged during its lifetime.
 * Each case expects exactly one report, saved or failed, naming the shot's full path.
 */
#include "SailShotSubsystem.h"

#include "SailShotTestSupport.h"

#include "PngWriter.h"
#include "RenderFrameHooks.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
using namespace SailShotTest;

struct FRenderedShotCase
{
    const char* Name;
    // A file where the Shots folder should be.
    bool bBlockShotsFolder;
};

class SailShotRenderedTest : public ::testing::TestWithParam<FRenderedShotCase>
{
};

// sail.ShotAt through the executable's run with the real renderer, offscreen: the picture is the
// view's size when saved, and a folder that cannot be made is reported as a failed shot.
TEST_P(SailShotRenderedTest, ScheduledShotIsReportedByWhatTheRendererWrote)
{
    FScratchProject Project;
    FCategoryLines Log(TEXT("LogOrvane"));
    if (GetParam().bBlockShotsFolder)
    {
        // The stream does not create missing parents, so without Saved the blocking file would
        // silently not appear.
        std::filesystem::create_directories(Project.ShotsDir().parent_path());
        std::ofstream(Project.ShotsDir()) << "not a directory";
    }
    // At 30 frames a second the shot falls due around frame 6 and the quit around frame 15,
    // leaving frames to write and report it. A failed shot must still exit with 0.
    ASSERT_EQ(RunGameWithRenderer({LevelPath(), TEXT("-Offscreen"), TEXT("-benchmark"), TEXT("-fps=30"),
                                   TEXT("-QuitAfter=0.5"), TEXT("-ResX=160"), TEXT("-ResY=120"),
                                   TEXT("-ExecCmds=sail.ShotAt 0.2 view")},
                                  nullptr),
              0);

    const FString Path = Project.ShotPath("view");
    const TArray<FString> Saved = Log.StartingWith(TEXT("LogOrvane: Shot saved"));
    const TArray<FString> Failed = Log.StartingWith(TEXT("LogOrvane: Warning: Shot failed"));
    if (GetParam().bBlockShotsFolder)
    {
        EXPECT_TRUE(Saved.IsEmpty());
        // Stops here on a wrong count, as Failed[0] is read next.
        ASSERT_EQ(Failed.Num(), 1);
        EXPECT_EQ(Failed[0], TEXT("LogOrvane: Warning: Shot failed ") + Path);
        return;
    }
    EXPECT_TRUE(Failed.IsEmpty());
    ASSERT_EQ(Saved.Num(), 1);
    EXPECT_EQ(Saved[0], TEXT("LogOrvane: Shot saved ") + Path);
    int32 W = 0, H = 0;
    TArray<FColor> Pixels;
    ASSERT_TRUE(ReadPngFile(Path, W, H, Pixels));
    EXPECT_EQ(W, 160);
    EXPECT_EQ(H, 120);
}

INSTANTIATE_TEST_SUITE_P(Shots, SailShotRenderedTest,
                         ::testing::Values(FRenderedShotCase{"Saved", false}, FRenderedShotCase{"FolderBlocked", true}),
                         [](const ::testing::TestParamInfo<FRenderedShotCase>& Info) {
                             return std::string(Info.param.Name);
                         });
} // namespace
