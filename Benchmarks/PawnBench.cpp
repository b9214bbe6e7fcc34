// Figures for the boat pawn's frame: its tick at the worst case of 8 core steps (controls, the steps,
// the display update with its two mesh section updates, the camera and the telemetry check) and the
// same tick when the world clock took no step.
#include "Engine/World.h"
#include "SailBoatPawn.h"
#include "SailGameState.h"

#include <benchmark/benchmark.h>

namespace
{
// A headless world with the game's game state and one pawn on a beam reach (facing east, the wind
// from the north), begun and under way for a second.
struct FPawnWorld
{
    FPawnWorld()
    {
        World = UWorld::CreateWorld(EWorldType::Game);
        GameState = World->SpawnActor<ASailGameState>();
        World->SetGameState(GameState);
        Pawn = World->SpawnActor<ASailBoatPawn>(FVector::ZeroVector, FRotator(0.0, 0.0, 0.0));
        World->BeginPlay();
        GameState->GetClock().Steps += 120;
        Pawn->Tick(1.0f);
    }
    ~FPawnWorld()
    {
        delete World;
        PurgeTransientPackage();
    }

    UWorld* World = nullptr;
    ASailGameState* GameState = nullptr;
    ASailBoatPawn* Pawn = nullptr;
};

// Sailing for this many frames between resets keeps the boat near its start.
constexpr int64 FramesPerRun = 600;
} // namespace

static void BM_PawnTickEightSteps(benchmark::State& State)
{
    FPawnWorld Test;
    int64 Frames = 0;
    for (auto _ : State)
    {
        if (++Frames % FramesPerRun == 0)
        {
            State.PauseTiming();
            Test.Pawn->OnReset();
            State.ResumeTiming();
        }
        Test.GameState->GetClock().Steps += MaxCatchUpSteps;
        Test.Pawn->Tick(static_cast<float>(MaxCatchUpSteps * StepSeconds));
        benchmark::DoNotOptimize(Test.Pawn->Driver.StepsDone);
    }
}
BENCHMARK(BM_PawnTickEightSteps)->Unit(benchmark::kMicrosecond);

// Frames in which the world clock takes no step.
static void BM_PawnFrameNoStep(benchmark::State& State, void (*Frame)(ASailBoatPawn&))
{
    FPawnWorld Test;
    for (auto _ : State)
    {
        Frame(*Test.Pawn);
        benchmark::DoNotOptimize(Test.Pawn->CameraRise);
    }
}
// The whole tick.
BENCHMARK_CAPTURE(
    BM_PawnFrameNoStep, Tick, +[](ASailBoatPawn& Pawn) { Pawn.Tick(1.0f / 240.0f); })
    ->Unit(benchmark::kMicrosecond);
// Of which: moving the actor, the spars and the two mesh sections, and placing the camera.
BENCHMARK_CAPTURE(
    BM_PawnFrameNoStep, DisplayUpdate, +[](ASailBoatPawn& Pawn) { Pawn.UpdateDisplay(1.0 / 60.0); })
    ->Unit(benchmark::kMicrosecond);
