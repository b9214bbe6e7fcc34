// Spawning many actors into a begun-play world, a frame of them ticking, and the world's end: each of
// the three must cost the same per actor at 10 000 as at 80 000 actors.

#include "Components/StaticMeshComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"

#include <benchmark/benchmark.h>

// An actor as the game's look: a scene root with a drawn part under it, ticking every frame.
class ABenchActor : public AActor
{
    DECLARE_OBJECT_CLASS(ABenchActor, AActor)
public:
    ABenchActor()
    {
        PrimaryActorTick.bCanEverTick = true;
        RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
        UStaticMeshComponent* Part = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("Part"));
        Part->SetupAttachment(RootComponent);
    }
};

IMPLEMENT_OBJECT_CLASS(ABenchActor, TEXT("Game"), CLASS_None, EClassPlaceable::Placeable)

namespace
{
UWorld* StartWorld()
{
    UWorld* World = UWorld::CreateWorld(EWorldType::Game);
    World->BeginPlay();
    return World;
}

void SpawnActors(UWorld& World, int64 Count)
{
    for (int64 Index = 0; Index < Count; ++Index)
    {
        const FVector Location(static_cast<double>(Index % 100) * 100.0, static_cast<double>(Index / 100) * 100.0, 0.0);
        benchmark::DoNotOptimize(World.SpawnActor<ABenchActor>(Location));
    }
}

void BM_SpawnActors(benchmark::State& State)
{
    for (auto _ : State)
    {
        UWorld* World = StartWorld();
        SpawnActors(*World, State.range(0));
        State.PauseTiming();
        delete World;
        State.ResumeTiming();
    }
    State.SetItemsProcessed(State.iterations() * State.range(0));
}

void BM_TickActors(benchmark::State& State)
{
    UWorld* World = StartWorld();
    SpawnActors(*World, State.range(0));
    for (auto _ : State)
    {
        World->Tick(1.0 / 60.0);
    }
    delete World;
    State.SetItemsProcessed(State.iterations() * State.range(0));
}

void BM_DestroyWorld(benchmark::State& State)
{
    for (auto _ : State)
    {
        State.PauseTiming();
        UWorld* World = StartWorld();
        SpawnActors(*World, State.range(0));
        State.ResumeTiming();
        delete World;
    }
    State.SetItemsProcessed(State.iterations() * State.range(0));
}
} // namespace

BENCHMARK(BM_SpawnActors)->RangeMultiplier(2)->Range(10000, 80000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TickActors)->RangeMultiplier(2)->Range(10000, 80000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DestroyWorld)->RangeMultiplier(2)->Range(10000, 80000)->Unit(benchmark::kMillisecond);
