/*
 * Drives the game loop from its command line to its shutdown. Options are built from argument
 * lists, Start loads a level and runs the -ExecCmds commands, Run or RunFrame takes frames through
 * a hooks object, and Shutdown ends it. The hooks classes here stand in for a renderer and its
 * input and record what the loop asks of them; the probe classes of the test levels write to the
 * same event log, which makes the order within a frame visible. Console commands, screenshot
 * requests and signals belong to the whole process, so small helper objects take back what they
 * add.
 */
#include "Engine/GameLoop.h"
#include "Camera/PlayerCameraManager.h"
#include "Engine/Canvas.h"
#include "Engine/Screenshot.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "LogCapture.h"
#include "Misc/ConfigFile.h"
#include "ProbeClasses.h"
#include "StopRequestGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

namespace
{
const TCHAR* const TestLevel = TEXT(FRAMEWORK_TEST_DATA_DIR "/EngineOnly.level");
const TCHAR* const ProbeLevel = TEXT(FRAMEWORK_TEST_DATA_DIR "/ProbeGame.level");
const TCHAR* const ProbeArmLevel = TEXT(FRAMEWORK_TEST_DATA_DIR "/ProbeArmGame.level");

// Frame hooks that record what the loop asks of them in the probe event log. With a canvas they stand
// for a renderer; without one, for the headless run (which gives the HUD no drawer either).
class FRecordingHooks : public IFrameHooks, public ICanvasDrawer
{
public:
    explicit FRecordingHooks(bool bInCanvas) : bCanvas(bInCanvas) {}
    void EvaluateInput(UWorld& World, float DeltaSeconds) override
    {
        ProbeEvents().push_back("EvaluateInput");
        // Two readings taken at the same moment: the delta passed in, and the world's own, which
        // must already be this frame's when input is handled.
        InputDeltas.push_back({DeltaSeconds, World.GetDeltaSeconds()});
    }
    void DrawScene(UWorld& /*World*/, const FMinimalViewInfo& /*View*/) override
    {
        ProbeEvents().push_back("DrawScene");
    }
    // The hooks object is its own canvas drawer; null tells the loop that there is nothing to draw
    // the HUD on.
    ICanvasDrawer* GetCanvasDrawer() override { return bCanvas ? this : nullptr; }
    // With a width of 0 it reports no view size, and the canvas is then expected at the size from
    // -ResX and -ResY.
    bool GetViewSize(FIntPoint& OutSize) const override
    {
        OutSize = ViewSize;
        return ViewSize.X > 0;
    }
    void Present() override { ProbeEvents().push_back("Present"); }
    void DrawTile(const FCanvasTileItem& /*Item*/) override {}
    void DrawText(const FCanvasTextItem& /*Item*/) override {}

    // Per input step: the delta handed to it and the world's delta that a handler reads.
    std::vector<std::pair<float, float>> InputDeltas;
    // The view's size as a window gives it (0 x 0: no view, as headless).
    FIntPoint ViewSize;

private:
    bool bCanvas;
};

FVector PlayerCameraLocation(const FGameLoop& Loop)
{
    // Follows each pointer unchecked, so call it only between a successful Start and Shutdown, on
    // a level that gives the first player a camera manager.
    return Loop.GetWorld()->GetFirstPlayerController()->PlayerCameraManager->GetCameraLocation();
}

// Records the real time of the world when the probe command runs, and how often it ran.
struct FCommandProbe
{
    // The lambda holds this object's address, so the probe has to stay where it is until the
    // destructor unregisters the command.
    FCommandProbe()
    {
        Command = IConsoleManager::Get().RegisterConsoleCommand(
            TEXT("test.RecordTime"), TEXT("test"),
            FConsoleCommandWithWorldAndArgsDelegate::CreateLambda([this](const TArray<FString>&, UWorld* World) {
                ++Runs;
                bSawWorldBegunPlay = World && World->HasBegunPlay();
                TimeAtRun = World ? World->GetRealTimeSeconds() : -1.0;
            }));
    }
    ~FCommandProbe() { IConsoleManager::Get().UnregisterConsoleObject(Command); }

    IConsoleObject* Command = nullptr;
    int Runs = 0;
    bool bSawWorldBegunPlay = false;
    double TimeAtRun = -1.0;
};

FGameLoopOptions OptionsFor(const TArray<FString>& Arguments)
{
    // The empty config leaves the built-in defaults in force, which the tests count on: 60 frames
    // per second and 1280 x 720.
    return FGameLoopOptions::FromCommandLine(Arguments, FConfigFile());
}

TEST(GameLoopTest, CommandLineIsRead)
{
    // The argument without a dash is the map. The command list is split at commas and trimmed, so
    // "a 1, b,c" gives three commands, the first with its argument still attached.
    const FGameLoopOptions Options =
        OptionsFor({FString(TestLevel), TEXT("-NullRHI"), TEXT("-benchmark"), TEXT("-fps=25"), TEXT("-QuitAfter=2"),
                    TEXT("-ResX=800"), TEXT("-ResY=600"), TEXT("-ExecCmds=a 1, b,c")});
    EXPECT_EQ(Options.MapName, FString(TestLevel));
    EXPECT_TRUE(Options.bNullRHI);
    EXPECT_TRUE(Options.bBenchmark);
    EXPECT_EQ(Options.BenchmarkFps, 25.0);
    EXPECT_EQ(Options.QuitAfterSeconds, 2.0);
    EXPECT_EQ(Options.ResX, 800);
    EXPECT_EQ(Options.ResY, 600);
    const TArray<FString> Expected = {TEXT("a 1"), TEXT("b"), TEXT("c")};
    EXPECT_EQ(Options.ExecCmds, Expected);
    EXPECT_EQ(OptionsFor({TEXT("-benchmark"), TEXT("-fps=-3")}).BenchmarkFps, 60.0) << "a bad rate keeps the default";
}

// Each argument is read whole: the map may hold spaces, a value holds whatever the argument does after
// its "=" (one pair of enclosing quotes aside), and switch text inside another argument does nothing.
TEST(GameLoopTest, EachArgumentIsReadWhole)
{
    const FGameLoopOptions Spaced = OptionsFor({TEXT("/home/me/My Maps/Bay.level"), TEXT("-NullRHI")});
    EXPECT_STREQ(*Spaced.MapName, "/home/me/My Maps/Bay.level");
    EXPECT_TRUE(Spaced.bNullRHI);

    // The first argument holds the text "-QuitAfter=2", but it belongs to the command; the limit
    // of 1 comes from the argument that is the switch itself.
    const FGameLoopOptions Inside =
        OptionsFor({TEXT("-ExecCmds=sail.LogTelemetry 1 -QuitAfter=2"), TEXT("-QuitAfter=1")});
    EXPECT_EQ(Inside.QuitAfterSeconds, 1.0);
    const TArray<FString> InsideCommands = {TEXT("sail.LogTelemetry 1 -QuitAfter=2")};
    EXPECT_EQ(Inside.ExecCmds, InsideCommands);

    // One argument that holds three switches with blanks between them matches none of them, so
    // every default stays.
    const FGameLoopOptions Joined = OptionsFor({TEXT("-NullRHI -benchmark -fps=30")});
    EXPECT_FALSE(Joined.bNullRHI);
    EXPECT_FALSE(Joined.bBenchmark);
    EXPECT_EQ(Joined.BenchmarkFps, 60.0);

    // Only the outer pair of quotes goes. The inner pair around 90 stays in the second command, so
    // the value cannot simply be cut at the first closing quote.
    const FGameLoopOptions Quoted =
        OptionsFor({TEXT("-ExecCmds=\"sail.WindSpeed 5, sail.WindFrom \"90\", sail.SeaFactor 0.3\"")});
    const TArray<FString> QuotedCommands = {TEXT("sail.WindSpeed 5"), TEXT("sail.WindFrom \"90\""),
                                            TEXT("sail.SeaFactor 0.3")};
    EXPECT_EQ(Quoted.ExecCmds, QuotedCommands);
}

// The game loop's warnings and errors among the lines a capture heard, without their category.
TArray<FString> GameLoopProblems(const FLogCapture& Capture)
{
    const FString Prefix = TEXT("LogGameLoop: ");
    TArray<FString> Problems;
    for (const FString& Line : Capture.Lines)
    {
        // Cut off before the prefix is known to be there, so Rest means something only once the
        // first condition below has held.
        const FString Rest = Line.Mid(Prefix.Len());
        if (Line.StartsWith(Prefix, ESearchCase::CaseSensitive) &&
            (Rest.StartsWith(TEXT("Warning: "), ESearchCase::CaseSensitive) ||
             Rest.StartsWith(TEXT("Error: "), ESearchCase::CaseSensitive)))
        {
            Problems.Add(Rest);
        }
    }
    return Problems;
}

TEST(GameLoopTest, SwitchesThatCannotBeMeantWarnAndKeepTheDefault)
{
    struct FCase
    {
        TArray<FString> Arguments;
        double Fps;
        double QuitAfter;
        int32 ResX;
        int32 ResY;
        const char* Problem; // the start of the one warning or error, or null for none
    };
    // A limit of -1 stands for no limit, while 0 is a real one. The clock is a double with about
    // 16 digits: near 1e16 its neighbouring values lie 2 apart, so adding a frame of 1/60 s would
    // leave it unchanged and the limit would never come. In frames of 1e-37 s the same already
    // holds for a limit of 1 s, whereas 1e6 s in steps of 1e-06 s can still be reached.
    const FCase Cases[] = {
        {{TEXT("-QuitAfter=0")}, 60.0, 0.0, 1280, 720, nullptr},
        {{TEXT("-QuitAfter=1e6")}, 60.0, 1e6, 1280, 720, nullptr},
        {{TEXT("-QuitAfter=\"2.5\"")}, 60.0, 2.5, 1280, 720, nullptr},
        {{TEXT("-QuitAfter=nan")},
         60.0,
         -1.0,
         1280,
         720,
         "Error: -QuitAfter=nan: not a number; it needs the seconds after which the run ends, 0 or more"},
        {{TEXT("-QuitAfter=-1")}, 60.0, -1.0, 1280, 720, "Error: -QuitAfter=-1: below 0;"},
        {{TEXT("-QuitAfter=soon")}, 60.0, -1.0, 1280, 720, "Error: -QuitAfter=soon: not a number;"},
        {{TEXT("-QuitAfter=1O")}, 60.0, -1.0, 1280, 720, "Error: -QuitAfter=1O: not a number;"},
        {{TEXT("-QuitAfter=1-2")}, 60.0, -1.0, 1280, 720, "Error: -QuitAfter=1-2: not a number;"},
        {{TEXT("-QuitAfter=")}, 60.0, -1.0, 1280, 720, "Error: -QuitAfter=: no value;"},
        {{TEXT("-QuitAfter=1e999")}, 60.0, -1.0, 1280, 720, "Error: -QuitAfter=1e999: out of range;"},
        {{TEXT("-QuitAfter=-1e999")}, 60.0, -1.0, 1280, 720, "Error: -QuitAfter=-1e999: out of range;"},
        {{TEXT("-QuitAfter=1e308")},
         60.0,
         -1.0,
         1280,
         720,
         "Error: -QuitAfter=1e308: beyond what the clock reaches in frames of 1e-06 s;"},
        {{TEXT("-benchmark"), TEXT("-QuitAfter=1e16")},
         60.0,
         -1.0,
         1280,
         720,
         "Error: -QuitAfter=1e16: beyond what the clock reaches in frames of 0.0166667 s;"},
        {{TEXT("-benchmark"), TEXT("-fps=1e37"), TEXT("-QuitAfter=1")},
         1e37,
         -1.0,
         1280,
         720,
         "Error: -QuitAfter=1: beyond what the clock reaches in frames of 1e-37 s;"},
        {{TEXT("-benchmark"), TEXT("-fps=0.5")}, 0.5, -1.0, 1280, 720, nullptr},
        {{TEXT("-benchmark"), TEXT("-fps=1e308")},
         60.0,
         -1.0,
         1280,
         720,
         "Warning: -fps=1e308 is no usable frame rate"},
        {{TEXT("-benchmark"), TEXT("-fps=1e-300")},
         60.0,
         -1.0,
         1280,
         720,
         "Warning: -fps=1e-300 is no usable frame rate"},
        {{TEXT("-benchmark"), TEXT("-fps=inf")}, 60.0, -1.0, 1280, 720, "Warning: -fps=inf is no usable frame rate"},
        {{TEXT("-benchmark"), TEXT("-fps=0")}, 60.0, -1.0, 1280, 720, "Warning: -fps=0 is no usable frame rate"},
        {{TEXT("-benchmark"), TEXT("-fps=30fps")},
         60.0,
         -1.0,
         1280,
         720,
         "Warning: -fps=30fps is no usable frame rate"},
        {{TEXT("-ResX=1"), TEXT("-ResY=16384")}, 60.0, -1.0, 1, 16384, nullptr},
        {{TEXT("-ResX=0")},
         60.0,
         -1.0,
         1280,
         720,
         "Warning: -ResX=0 is no view size: it needs a whole number of pixels from 1 to 16384; using 1280"},
        {{TEXT("-ResX=-5")}, 60.0, -1.0, 1280, 720, "Warning: -ResX=-5 is no view size"},
        {{TEXT("-ResX=abc")}, 60.0, -1.0, 1280, 720, "Warning: -ResX=abc is no view size"},
        {{TEXT("-ResX=12.5")}, 60.0, -1.0, 1280, 720, "Warning: -ResX=12.5 is no view size"},
        {{TEXT("-ResY=99999999999")},
         60.0,
         -1.0,
         1280,
         720,
         "Warning: -ResY=99999999999 is no view size: it needs a whole number of pixels from 1 to 16384; using 720"},
        {{TEXT("-ResY=16385")}, 60.0, -1.0, 1280, 720, "Warning: -ResY=16385 is no view size"},
    };
    for (const FCase& Case : Cases)
    {
        const FString Shown = FString::Join(Case.Arguments, TEXT(" | "));
        // Made anew for each case and before the options are read, so it hears this case's
        // messages and no others.
        FLogCapture Capture;
        const FGameLoopOptions Options = OptionsFor(Case.Arguments);
        const TArray<FString> Problems = GameLoopProblems(Capture);
        EXPECT_EQ(Options.BenchmarkFps, Case.Fps) << *Shown;
        EXPECT_EQ(Options.QuitAfterSeconds, Case.QuitAfter) << *Shown;
        EXPECT_EQ(Options.ResX, Case.ResX) << *Shown;
        EXPECT_EQ(Options.ResY, Case.ResY) << *Shown;
        // Also guards the index below: Problems[0] exists once the count is known to be 1.
        ASSERT_EQ(Problems.Num(), Case.Problem ? 1 : 0) << *Shown;
        if (Case.Problem)
        {
            EXPECT_TRUE(Problems[0].StartsWith(FString(Case.Problem), ESearchCase::CaseSensitive)) << *Problems[0];
        }
        // The start-up check refuses exactly the -QuitAfter values the options cannot quit on.
        double Seconds = 0.0;
        FString Error;
        const bool bReadable = FGameLoopOptions::ReadQuitAfter(Case.Arguments, Seconds, Error);
        // A case that only warns, such as a bad -fps, must not count as a refusal here; just the
        // expected texts that start with "Error: " do.
        EXPECT_EQ(bReadable, !(Case.Problem && FString(Case.Problem).StartsWith(TEXT("Error: ")))) << *Shown;
        // Starts at 0, so the cases that want -1 also show that the result is written when the
        // value is refused or the switch is absent.
        EXPECT_EQ(Seconds, Case.QuitAfter) << *Shown;
    }
}

TEST(GameLoopTest, ConfiguredViewSizesThatCannotBeMeantAreNamedByFileAndLine)
{
    FConfigFile Config;
    // Both lines are well-formed ini, so the parser has nothing to object to; -100 is judged when
    // the options are read, and its line number comes from the config.
    Config.ParseLines(
        {TEXT("[/Script/Engine.GameUserSettings]"), TEXT("ResolutionSizeX=800"), TEXT("ResolutionSizeY=-100")},
        TEXT("Test.ini"));
    FLogCapture Capture;
    const FGameLoopOptions Options = FGameLoopOptions::FromCommandLine({TEXT("-ResX=wide")}, Config);
    // The sizes come in layers: the built-in 1280 x 720, then the config, then the command line. A
    // refused value keeps what the layer below gave, so X stays at 800 from the config and Y at
    // the built-in 720.
    EXPECT_EQ(Options.ResX, 800) << "the command line's default is the configured size";
    EXPECT_EQ(Options.ResY, 720);
    const TArray<FString> Expected = {
        TEXT("Test.ini:3: ResolutionSizeY=-100 is no view size: it needs a whole number of pixels from 1 to 16384; "
             "using 720"),
        TEXT("-ResX=wide is no view size: it needs a whole number of pixels from 1 to 16384; using 800")};
    TArray<FString> Warnings;
    for (const FString& Problem : GameLoopProblems(Capture))
    {
        // Drops the nine characters of "Warning: ", which leaves texts that start with the place
        // at fault: file and line for the config, the switch for the command line.
        Warnings.Add(Problem.Mid(FString(TEXT("Warning: ")).Len()));
    }
    EXPECT_EQ(Warnings, Expected);
}

TEST(GameLoopTest, QuitAfterZeroQuitsAfterTheFirstFrame)
{
    FGameLoop Loop;
    FString Error;
    ASSERT_TRUE(
        Loop.Start(OptionsFor({FString(TestLevel), TEXT("-NullRHI"), TEXT("-benchmark"), TEXT("-QuitAfter=0")}), Error))
        << *Error;
    // The base class can be used as it stands: its own answers serve a run without window or
    // renderer.
    IFrameHooks Headless;
    Loop.Run(Headless);
    // The limit is compared after a frame, not before it: one frame of 1/60 s already passes 0, so
    // the count is 1 rather than 0.
    EXPECT_EQ(Loop.GetFrameCount(), 1);
    Loop.Shutdown();
}

TEST(GameLoopTest, ExecCmdsRunOnceAfterBeginPlayBeforeTheFirstFrame)
{
    // Declared before the loop, so the command exists when Start runs the list and is unregistered
    // after the loop is gone.
    FCommandProbe Probe;
    FGameLoop Loop;
    FString Error;
    ASSERT_TRUE(
        Loop.Start(OptionsFor({FString(TestLevel), TEXT("-NullRHI"), TEXT("-ExecCmds=test.RecordTime")}), Error))
        << *Error;
    // No frame has run yet, so it is Start itself that carries out the commands, with the world
    // already in play and its clock at 0.
    EXPECT_EQ(Probe.Runs, 1);
    EXPECT_TRUE(Probe.bSawWorldBegunPlay);
    EXPECT_EQ(Probe.TimeAtRun, 0.0);
    IFrameHooks Headless;
    Loop.RunFrame(Headless, 0.5);
    EXPECT_EQ(Probe.Runs, 1);
    Loop.Shutdown();
}

// The console manager answers an unknown command with its warning; the loop adds none of its own and
// goes on to the next command.
TEST(GameLoopTest, UnknownExecCmdIsWarnedOfOnceAndTheNextCommandRuns)
{
    FCommandProbe Probe;
    FGameLoop Loop;
    FString Error;
    FLogCapture Capture;
    ASSERT_TRUE(Loop.Start(
        OptionsFor({FString(TestLevel), TEXT("-NullRHI"), TEXT("-ExecCmds=no.such.thing 1, test.RecordTime")}), Error))
        << *Error;
    EXPECT_EQ(Probe.Runs, 1);
    // What the log says from the first command on.
    TArray<FString> CommandLines = Capture.Lines;
    // Start-up writes lines of its own first. The copy is cut at the first command, so the
    // comparison covers the commands and everything logged after them.
    const int32 First = CommandLines.IndexOfByPredicate([](const FString& Line) {
        return Line.StartsWith(TEXT("LogGameLoop: Command: "), ESearchCase::CaseSensitive);
    });
    ASSERT_NE(First, INDEX_NONE) << *FString::Join(Capture.Lines, TEXT("\n"));
    CommandLines.RemoveAt(0, First);
    // The whole text is pinned, so a second warning about the unknown command would fail the test
    // just as a missing second command would.
    EXPECT_EQ(FString::Join(CommandLines, TEXT("\n")).ToStdString(),
              "LogGameLoop: Command: no.such.thing 1\n"
              "LogConsoleResponse: Warning: Command not recognized: no.such.thing 1\n"
              "LogGameLoop: Command: test.RecordTime");
    Loop.Shutdown();
}

TEST(GameLoopTest, BenchmarkFramesAdvanceTimeExactlyAndQuitAfterTheTime)
{
    FGameLoop Loop;
    FString Error;
    ASSERT_TRUE(Loop.Start(
        OptionsFor({FString(TestLevel), TEXT("-NullRHI"), TEXT("-benchmark"), TEXT("-fps=50"), TEXT("-QuitAfter=2")}),
        Error));
    IFrameHooks Headless;
    Loop.Run(Headless);
    // 2 s at 50 frames per second make 100 frames. The step of 0.02 has no exact binary form, so a
    // sum of steps can land a hair below 2; that must not lead to a frame 101.
    EXPECT_EQ(Loop.GetFrameCount(), 100);
    EXPECT_NEAR(Loop.GetWorld()->GetRealTimeSeconds(), 2.0, 1e-9);
    EXPECT_FLOAT_EQ(Loop.GetWorld()->GetDeltaSeconds(), 0.02f);
    Loop.Shutdown();
}

TEST(GameLoopTest, QuitCommandEndsTheLoopAfterTheFrame)
{
    FGameLoop Loop;
    FString Error;
    ASSERT_TRUE(Loop.Start(OptionsFor({FString(TestLevel), TEXT("-NullRHI")}), Error));
    IFrameHooks Headless;
    EXPECT_TRUE(Loop.RunFrame(Headless, 0.1));
    // The command only asks for the end. The next RunFrame returns false and the count stays at 1,
    // so no further frame is taken.
    Loop.ExecuteCommand(TEXT("quit"));
    EXPECT_FALSE(Loop.RunFrame(Headless, 0.1));
    EXPECT_EQ(Loop.GetFrameCount(), 1);
    Loop.Shutdown();
    // The command belongs to the running loop: Shutdown has to take it out of the shared console
    // manager, or it would outlive the loop it acts on.
    EXPECT_EQ(IConsoleManager::Get().FindConsoleObject(TEXT("quit")), nullptr) << "unregistered at shutdown";
}

// Counts the engine's screenshot answers while it lives.
struct FScreenshotAnswers
{
    // The handle is kept so that the destructor can remove this very listener; left behind, the
    // lambda would count into an object that is gone.
    FScreenshotAnswers() : Handle(FScreenshotRequest::OnScreenshotRequestProcessed().AddLambda([this] { ++Count; })) {}
    ~FScreenshotAnswers() { FScreenshotRequest::OnScreenshotRequestProcessed().Remove(Handle); }

    int Count = 0;
    FDelegateHandle Handle;
};

TEST(GameLoopTest, HeadlessScreenshotRequestIsAnsweredExactlyOnce)
{
    FScreenshotAnswers Answers;
    FGameLoop Loop;
    FString Error;
    ASSERT_TRUE(Loop.Start(OptionsFor({FString(TestLevel), TEXT("-NullRHI")}), Error));
    IFrameHooks Headless;
    FScreenshotRequest::RequestScreenshot(TEXT("/tmp/never.png"), false, false);
    // The request waits in shared state until a frame takes it, so it can be made at any time
    // between frames.
    EXPECT_TRUE(FScreenshotRequest::IsScreenshotRequested());
    Loop.RunFrame(Headless, 0.1);
    // The second frame shows that the answer is not given again. Whoever waits for a screenshot
    // gets one answer even when nothing can draw a picture.
    Loop.RunFrame(Headless, 0.1);
    EXPECT_EQ(Answers.Count, 1);
    EXPECT_FALSE(FScreenshotRequest::IsScreenshotRequested());
    Loop.Shutdown();
}

// Hooks that write nothing and record the paths they were asked to write.
struct FRecordingShotHooks : IFrameHooks
{
    bool CaptureScreenshot(const FString& Path) override
    {
        Paths.Add(Path);
        // Reports that nothing was written. The request must be answered all the same, since the
        // counts below go up with these hooks too.
        return false;
    }
    TArray<FString> Paths;
};

TEST(GameLoopTest, EveryRequestIsAnsweredOnceAndTheFrameWritesThePathAsGiven)
{
    FScreenshotAnswers Answers;
    FGameLoop Loop;
    FString Error;
    ASSERT_TRUE(Loop.Start(OptionsFor({FString(TestLevel), TEXT("-NullRHI")}), Error));
    FRecordingShotHooks Hooks;

    // A request replaced before the frame takes it is answered at once; the newer one by the frame.
    FScreenshotRequest::RequestScreenshot(TEXT("/tmp/replaced.png"), false, false);
    EXPECT_EQ(Answers.Count, 0);
    // A blank, a two-byte UTF-8 letter and no extension: three things that a rewriting of the path
    // would be likely to touch.
    const FString Kept = TEXT("/tmp/a dir \xC3\xA9/no extension");
    FScreenshotRequest::RequestScreenshot(Kept, false, false);
    EXPECT_EQ(Answers.Count, 1) << "the replaced request";
    Loop.RunFrame(Hooks, 0.1);
    EXPECT_EQ(Answers.Count, 2);
    ASSERT_EQ(Hooks.Paths.Num(), 1);
    EXPECT_EQ(Hooks.Paths[0], Kept) << "neither normalised nor given an extension";

    const FString Relative = TEXT("relative/Shot.png");
    FScreenshotRequest::RequestScreenshot(Relative, false, false);
    Loop.RunFrame(Hooks, 0.1);
    Loop.RunFrame(Hooks, 0.1);
    // Three answers for three requests: the replaced one, the kept one and the relative one. The
    // extra frame adds none.
    EXPECT_EQ(Answers.Count, 3);
    ASSERT_EQ(Hooks.Paths.Num(), 2);
    EXPECT_EQ(Hooks.Paths[1], Relative);
    Loop.Shutdown();
}

TEST(GameLoopTest, InputThenTicksThenSceneThenTheHudOncePerRenderedFrame)
{
    struct FCase
    {
        bool bCanvas;
        std::vector<std::string> Frame;
    };
    // The order matters to the game: input is handled before anything ticks, the scene is drawn
    // after the ticks, and the HUD goes on top of it before Present. The cases differ in one
    // entry, the HUD's, which is missing where the hooks give no drawer.
    const FCase Cases[] = {
        {true,
         {"EvaluateInput", "Tick:ProbeGameState", "Tick:ProbePawn", "Tick:ProbeGameSubsystem", "DrawScene",
          "DrawHUD:ProbeHUD 320x200", "Present"}},
        {false,
         {"EvaluateInput", "Tick:ProbeGameState", "Tick:ProbePawn", "Tick:ProbeGameSubsystem", "DrawScene", "Present"}},
    };
    for (const FCase& Case : Cases)
    {
        FGameLoop Loop;
        FString Error;
        ASSERT_TRUE(Loop.Start(OptionsFor({FString(ProbeLevel), TEXT("-ResX=320"), TEXT("-ResY=200")}), Error))
            << *Error;
        FRecordingHooks Hooks(Case.bCanvas);
        // Two frames, because the first could differ from the later ones, for instance by work
        // left over from the start.
        for (int32 Frame = 0; Frame < 2; ++Frame)
        {
            // Cleared right before the frame, so events from Start or from the frame before cannot
            // slip into the comparison.
            ProbeEvents().clear();
            Loop.RunFrame(Hooks, 1.0 / 30.0);
            EXPECT_EQ(ProbeEvents(), Case.Frame) << "canvas " << Case.bCanvas << ", frame " << Frame;
        }
        Loop.Shutdown();
    }
}

// A window resized between frames: each frame's HUD is drawn on a canvas of the view's size then, not
// of -ResX x -ResY.
TEST(GameLoopTest, TheHudsCanvasIsTheViewsSizeOfEachFrame)
{
    FGameLoop Loop;
    FString Error;
    ASSERT_TRUE(Loop.Start(OptionsFor({FString(ProbeLevel), TEXT("-ResX=320"), TEXT("-ResY=200")}), Error)) << *Error;
    FRecordingHooks Hooks(true);
    // The first size equals the one on the command line; the other two differ from it, so a canvas
    // still tied to -ResX and -ResY would fail at the second frame.
    const FIntPoint Sizes[] = {{320, 200}, {1280, 720}, {401, 903}};
    for (const FIntPoint& Size : Sizes)
    {
        Hooks.ViewSize = Size;
        ProbeEvents().clear();
        Loop.RunFrame(Hooks, 1.0 / 30.0);
        const std::string Expected = "DrawHUD:ProbeHUD " + std::to_string(Size.X) + "x" + std::to_string(Size.Y);
        // Looks for the HUD's entry alone; the order of the other events is the concern of the
        // test above.
        EXPECT_NE(std::find(ProbeEvents().begin(), ProbeEvents().end(), Expected), ProbeEvents().end()) << Expected;
    }
    Loop.Shutdown();
}

TEST(GameLoopTest, InputHandlersReadTheDeltaOfTheirFrame)
{
    FGameLoop Loop;
    FString Error;
    ASSERT_TRUE(Loop.Start(OptionsFor({FString(ProbeLevel), TEXT("-NullRHI")}), Error)) << *Error;
    FRecordingHooks Hooks(false);
    // No two deltas are alike, so a handler that read the delta of the frame before would get a
    // wrong number in every frame after the first.
    const double Deltas[] = {0.1, 0.25, 1.0 / 30.0};
    for (const double Delta : Deltas)
    {
        Loop.RunFrame(Hooks, Delta);
    }
    ASSERT_EQ(Hooks.InputDeltas.size(), 3u);
    for (size_t Frame = 0; Frame < 3; ++Frame)
    {
        // The loop takes doubles while the world hands out floats. The same conversion on this
        // side allows an exact comparison.
        const float Expected = static_cast<float>(Deltas[Frame]);
        EXPECT_EQ(Hooks.InputDeltas[Frame].first, Expected) << "frame " << Frame;
        EXPECT_EQ(Hooks.InputDeltas[Frame].second, Expected) << "frame " << Frame << ": not the frame before's";
    }
    AProbePawn* Pawn = Loop.GetWorld()->GetFirstPlayerController()->GetPawn<AProbePawn>();
    EXPECT_EQ(Pawn->TickDeltas, (TArray<float>{0.1f, 0.25f, static_cast<float>(1.0 / 30.0)}))
        << "the same as the ticks";
    Loop.Shutdown();
}

TEST(GameLoopTest, CameraReadInATickIsTheViewOfTheFrameBefore)
{
    FGameLoop Loop;
    FString Error;
    ASSERT_TRUE(Loop.Start(OptionsFor({FString(ProbeLevel), TEXT("-NullRHI")}), Error)) << *Error;
    AProbePawn* Pawn = Loop.GetWorld()->GetFirstPlayerController()->GetPawn<AProbePawn>();
    ASSERT_NE(Pawn, nullptr);
    // The pawn starts at X = 100 and moves 10 per tick. Within tick 2 the camera still gives 110,
    // where the pawn stood when frame 1 ended, although this tick takes it on to 120.
    Pawn->StepPerTick = FVector(10, 0, 0);
    IFrameHooks Headless;
    for (int32 Frame = 0; Frame < 3; ++Frame)
    {
        Loop.RunFrame(Headless, 1.0 / 30.0);
    }
    // The pawn has no camera: the view is its location, read before each tick's step.
    const FVector Expected[] = {FVector(100, 200, 50), FVector(110, 200, 50), FVector(120, 200, 50)};
    ASSERT_EQ(Pawn->CameraInTicks.Num(), 3);
    for (int32 Frame = 0; Frame < 3; ++Frame)
    {
        EXPECT_EQ(Pawn->CameraInTicks[Frame], Expected[Frame])
            << "frame " << Frame << ": " << *Pawn->CameraInTicks[Frame].ToString()
            << (Frame == 0 ? " (the first frame reads the view of the start, not the origin)" : "");
    }
    EXPECT_EQ(PlayerCameraLocation(Loop), FVector(130, 200, 50)) << "after the frame: this frame's view";
    Loop.Shutdown();
}

TEST(GameLoopTest, SpringArmChangesOfATickAreInThatFramesView)
{
    FGameLoop Loop;
    FString Error;
    ASSERT_TRUE(Loop.Start(OptionsFor({FString(ProbeArmLevel), TEXT("-NullRHI")}), Error)) << *Error;
    // Without the arm pawn the camera checks below would measure something else, so the test stops
    // here if the level did not give one.
    ASSERT_NE(Loop.GetWorld()->GetFirstPlayerController()->GetPawn<AProbeArmPawn>(), nullptr);
    // Tick k: length 1000 + 100 k, offset (0, 0, 10 k), yaw 90 k; the camera sits at
    // pivot + offset - length * forward(yaw).
    const FVector Expected[] = {FVector(0, -1100, 10), FVector(1200, 0, 20), FVector(0, 1300, 30)};
    IFrameHooks Headless;
    // With the pivot at the origin, tick 1 has length 1100 and yaw 90, so forward is (0, 1, 0) and
    // the camera is at (0, -1100, 10). Tick 2 has length 1200 and yaw 180, which gives (1200, 0,
    // 20), and tick 3 length 1300 and yaw 270, which gives (0, 1300, 30). An arm updated before
    // the tick would lag one row behind.
    for (const FVector& View : Expected)
    {
        Loop.RunFrame(Headless, 1.0 / 30.0);
        const FVector Camera = PlayerCameraLocation(Loop);
        // Sine and cosine of these angles are not exact in floating point, hence a tolerance
        // instead of plain equality.
        EXPECT_TRUE(Camera.Equals(View, 1e-6)) << *Camera.ToString() << " instead of " << *View.ToString();
    }
    Loop.Shutdown();
}

TEST(GameLoopTest, BadLevelFailsToStartWithTheLineNamed)
{
    FGameLoop Loop;
    FString Error;
    EXPECT_FALSE(Loop.Start(OptionsFor({TEXT(FRAMEWORK_TEST_DATA_DIR "/Broken.level"), TEXT("-NullRHI")}), Error));
    // Only the end is compared, because the path before it depends on where the test data lies.
    EXPECT_TRUE(Error.EndsWith(TEXT("Broken.level:2: \"Boat\" is not an actor class"))) << *Error;
    Loop.Shutdown();
}
// Frame hooks that raise a signal in one frame's input step, as a signal comes in the middle of a frame,
// and count how far each frame got.
class FSignallingHooks : public IFrameHooks
{
public:
    FSignallingHooks(int InSignal, int64 InSignalFrame) : Signal(InSignal), SignalFrame(InSignalFrame) {}
    bool PollEvents() override
    {
        // Counted at the start of a frame, before its input step, so the first frame is number 1
        // when EvaluateInput compares it with SignalFrame.
        ++Polls;
        return true;
    }
    void EvaluateInput(UWorld& /*World*/, float /*DeltaSeconds*/) override
    {
        if (Polls == SignalFrame)
        {
            // raise returns only after the signal's handler has run, so the request to stop is
            // already there while the rest of this frame goes on.
            raise(Signal);
        }
    }
    void Present() override { ++Presents; }

    int Signal;
    int64 SignalFrame;
    int64 Polls = 0;
    int64 Presents = 0;
};

TEST(GameLoopStopTest, ASignalDuringAFrameEndsTheLoopOnceThatFrameHasFinished)
{
    // Declared first, so it is destroyed last, after the loop that received the signal.
    FStopRequestGuard Guard;
    FGameLoop Loop;
    FString Error;
    ASSERT_TRUE(Loop.Start(OptionsFor({FString(TestLevel), TEXT("-benchmark"), TEXT("-fps=60")}), Error)) << *Error;
    FSignallingHooks Hooks(SIGTERM, 3);
    EXPECT_TRUE(Loop.RunFrame(Hooks, 1.0 / 60.0));
    EXPECT_TRUE(Loop.RunFrame(Hooks, 1.0 / 60.0));
    EXPECT_EQ(Loop.GetStopSignal(), 0);
    // The call that runs the signal's frame already returns false: the loop looks at the stop
    // request once the frame is done, so a caller need not make another call to learn of it.
    EXPECT_FALSE(Loop.RunFrame(Hooks, 1.0 / 60.0)) << "the frame of the signal is the last";
    EXPECT_EQ(Hooks.Presents, 3) << "the frame of the signal was finished";
    EXPECT_EQ(Loop.GetFrameCount(), 3);
    EXPECT_NEAR(Loop.GetWorld()->GetRealTimeSeconds(), 3.0 / 60.0, 1e-9);
    EXPECT_EQ(Loop.GetStopSignal(), SIGTERM);
    EXPECT_FALSE(Loop.RunFrame(Hooks, 1.0 / 60.0));
    // The fourth call returned false without polling for events, so the count stays at 3.
    EXPECT_EQ(Hooks.Polls, 3) << "no frame starts after it";
    Loop.Shutdown();
}

struct FStoppedRunCase
{
    int Signal;
    int64 SignalFrame;
    int32 ExitStatus;
    const char* LastLine;
};

// GoogleTest finds this function by its name and the parameter's type, and uses it to show a case
// in readable words, for example "SIGTERM in frame 3", instead of as raw bytes.
void PrintTo(const FStoppedRunCase& Case, std::ostream* Out)
{
    *Out << *FStopRequest::SignalName(Case.Signal) << " in frame " << Case.SignalFrame;
}

class GameLoopStoppedRunTest : public ::testing::TestWithParam<FStoppedRunCase>
{
};

// The run's closing line names the signal and how far the run got, instead of "Quit after ...", and the
// exit status is 128 + the signal's number.
TEST_P(GameLoopStoppedRunTest, ClosingLineAndExitStatus)
{
    const FStoppedRunCase& Case = GetParam();
    FStopRequestGuard Guard;
    FLogCapture Capture;
    // The limit of 1000 s is 60000 frames away at 60 per second, so it is the signal that ends the
    // run in every case.
    FSignallingHooks Hooks(Case.Signal, Case.SignalFrame);
    EXPECT_EQ(
        RunGame(OptionsFor({FString(TestLevel), TEXT("-benchmark"), TEXT("-fps=60"), TEXT("-QuitAfter=1000")}), &Hooks),
        Case.ExitStatus);
    // Equal counts say two things: the signal's frame was presented, and no frame came after it.
    EXPECT_EQ(Hooks.Presents, Case.SignalFrame);
    const TArray<FString> LoopLines = Capture.Lines.FilterByPredicate(
        [](const FString& Line) { return Line.StartsWith(TEXT("LogGameLoop: "), ESearchCase::CaseSensitive); });
    ASSERT_FALSE(LoopLines.IsEmpty());
    EXPECT_STREQ(*LoopLines.Last(), Case.LastLine) << *FString::Join(Capture.Lines, TEXT("\n"));
    EXPECT_FALSE(
        Capture.Lines.ContainsByPredicate([](const FString& Line) { return Line.Contains(TEXT("Quit after")); }));
}

// The exit statuses are 128 + 2 for SIGINT, 128 + 15 for SIGTERM and 128 + 1 for SIGHUP. The world
// times are the frame count over 60: 1/60 is shown as 0.017, 3/60 as 0.050 and 60/60 as 1.000.
INSTANTIATE_TEST_SUITE_P(
    Signals, GameLoopStoppedRunTest,
    ::testing::Values(FStoppedRunCase{SIGINT, 1, 130,
                                      "LogGameLoop: Error: Stopped by SIGINT after 1 frames, 0.017 s of world time"},
                      FStoppedRunCase{SIGTERM, 3, 143,
                                      "LogGameLoop: Error: Stopped by SIGTERM after 3 frames, 0.050 s of world time"},
                      FStoppedRunCase{SIGHUP, 60, 129,
                                      "LogGameLoop: Error: Stopped by SIGHUP after 60 frames, 1.000 s of world time"}));

// A signal while the run starts (here from -ExecCmds) ends it before its first frame.
TEST(GameLoopStopTest, ASignalDuringTheStartEndsTheRunBeforeItsFirstFrame)
{
    FStopRequestGuard Guard;
    // Start runs the command list before any frame, so a command that raises the signal puts it in
    // the middle of the start.
    IConsoleObject* Raise = IConsoleManager::Get().RegisterConsoleCommand(
        TEXT("test.RaiseSigint"), TEXT("test"), FConsoleCommandDelegate::CreateLambda([] { raise(SIGINT); }));
    FLogCapture Capture;
    // These hooks never raise anything themselves: Polls counts up from 0 and cannot equal -1. The
    // signal comes from the command alone.
    FSignallingHooks Hooks(0, -1);
    EXPECT_EQ(RunGame(OptionsFor({FString(TestLevel), TEXT("-ExecCmds=test.RaiseSigint")}), &Hooks), 130);
    IConsoleManager::Get().UnregisterConsoleObject(Raise);
    // Zero polls means that no frame was begun, not merely that none was finished.
    EXPECT_EQ(Hooks.Polls, 0);
    EXPECT_TRUE(
        Capture.Lines.Contains(TEXT("LogGameLoop: Error: Stopped by SIGINT after 0 frames, 0.000 s of world time")))
        << *FString::Join(Capture.Lines, TEXT("\n"));
}
} // namespace
