// The world actors' cost per frame. Game side (headless): the sea surface's tick (follow the camera,
// pack the 64 components, queue the 1 KB upload, set the material's parameters) with the upload step
// that runs its clean-up, and the buoys' tick (27 sea samples, 54 component moves). Drawn: one frame
// of the game loop at 1280 x 720 offscreen (SDL's offscreen driver) on the default level's world seen
// from where the orbit camera starts (Data/DefaultScene.level), a camera pawn of the world tests in
// the boat's place; run with SDL_VIDEODRIVER=offscreen.

#include "SailBuoys.h"
#include "SailGameState.h"
#include "SailSeaSurface.h"
#include "SailWorldTestClasses.h"

#include "Engine/GameLoop.h"
#include "Engine/GameWorld.h"
#include "Engine/LevelFile.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "Misc/ConfigFile.h"
#include "RenderFrameHooks.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
const TCHAR* const SceneLevel = TEXT(ORVANE_BENCH_DATA_DIR "/DefaultScene.level");

UWorld* StartWorld(const TArray<FString>& Lines)
{
    FLevelDesc Level;
    FString Error;
    return ParseLevel(Lines, TEXT("Bench.level"), Level, Error)
               ? StartGameWorld(Level, ASailWorldTestGameMode::StaticClass())
               : nullptr;
}

template <typename T> T* FindActor(UWorld& World)
{
    for (AActor* Actor : World.GetActors())
    {
        if (T* Typed = Cast<T>(Actor))
        {
            return Typed;
        }
    }
    return nullptr;
}

// One actor's tick as the world runs it each frame, the game state's clock advanced a frame between.
template <typename T> void RunActorTicks(benchmark::State& State, const TArray<FString>& Lines, bool bUploads)
{
    UWorld* World = StartWorld(Lines);
    T* Actor = World ? FindActor<T>(*World) : nullptr;
    ASailGameState* GameState = World ? World->GetGameState<ASailGameState>() : nullptr;
    if (!Actor || !GameState)
    {
        State.SkipWithError("the world did not start");
        delete World;
        return;
    }
    int64 Uploads = 0;
    for (auto _ : State)
    {
        GameState->GetClock().Advance(1.0 / 60.0);
        Actor->Tick(1.0f / 60.0f);
        if (bUploads)
        {
            Uploads += ProcessPendingTextureUploads(nullptr);
        }
    }
    // One wave texture update a frame, its clean-up run at the upload step.
    State.counters["uploads"] = benchmark::Counter(static_cast<double>(Uploads), benchmark::Counter::kAvgIterations);
    delete World;
    PurgeTransientPackage();
}

void BM_SeaSurfaceTick(benchmark::State& State)
{
    RunActorTicks<ASailSeaSurface>(State,
                                   {TEXT("Actor PlayerStart 0 3380.7 955.9 -15 -90 0"),
                                    TEXT("Actor SailSeaSurface 0 0 0"),
                                    TEXT("Property SeaMaterial /Game/Materials/M_Sea.M_Sea")},
                                   true);
}
BENCHMARK(BM_SeaSurfaceTick)->Unit(benchmark::kMicrosecond);

void BM_BuoysTick(benchmark::State& State)
{
    RunActorTicks<ASailBuoys>(State, {TEXT("Actor SailBuoys 0 0 0")}, false);
}
BENCHMARK(BM_BuoysTick)->Unit(benchmark::kMicrosecond);

// The game loop of the drawn scene, started once for the whole program: Google Benchmark calls a
// benchmark function more than once, and the loop's world is made once per program, as in the game.
struct FSceneLoop
{
    FRenderFrameHooks Hooks{nullptr};
    FGameLoop Loop;
    FString Error;
    bool bStarted = false;

    FSceneLoop()
    {
        const FGameLoopOptions Options = FGameLoopOptions::FromCommandLine(
            {FString(SceneLevel), TEXT("-Offscreen"), TEXT("-benchmark"), TEXT("-fps=30")}, FConfigFile());
        bStarted =
            Hooks.Initialize(ERenderMode::Offscreen, Options.ResX, Options.ResY, Error) && Loop.Start(Options, Error);
        // Warm-up: the first frames upload the meshes and prepare the sea's.
        for (int32 Frame = 0; bStarted && Frame < 3; ++Frame)
        {
            Loop.RunFrame(Hooks, 1.0 / 30.0);
        }
    }
    ~FSceneLoop() { Loop.Shutdown(); }
};
std::unique_ptr<FSceneLoop> SceneLoop;

// Frames of the game loop as the executable's -benchmark mode runs them: tick, camera, upload, scene,
// present (no HUD in this level).
void BM_DefaultSceneFrame(benchmark::State& State)
{
    if (!SceneLoop)
    {
        SceneLoop = std::make_unique<FSceneLoop>();
    }
    if (!SceneLoop->bStarted)
    {
        State.SkipWithError(*SceneLoop->Error);
        return;
    }
    for (auto _ : State)
    {
        SceneLoop->Loop.RunFrame(SceneLoop->Hooks, 1.0 / 30.0);
    }
    State.counters["fps"] = benchmark::Counter(static_cast<double>(State.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DefaultSceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
} // namespace

int main(int ArgC, char** ArgV)
{
    benchmark::Initialize(&ArgC, ArgV);
    benchmark::RunSpecifiedBenchmarks();
    SceneLoop.reset();
    benchmark::Shutdown();
    return 0;
}
