// Figures for the sea: building it (on creation and each change of settings) and the per-point queries
// that the boat's step makes.
#include "SailCore.h"

#include "SeaState.h"
#include "WaveKinematics.h"

#include <benchmark/benchmark.h>

static void BM_CreateDefaultSea(benchmark::State& State)
{
    for (auto _ : State)
    {
        FSeaHandle Sea;
        CreateDefaultSea(Sea);
        benchmark::DoNotOptimize(Sea.Sea);
        DestroySea(Sea);
    }
}
BENCHMARK(BM_CreateDefaultSea);

namespace
{
// Runs one query a time step apart, at world times 0, 1/120 s, 2/120 s and on.
template <typename FQuery> void QueryEachStep(benchmark::State& State, FQuery Query)
{
    double T = 0.0;
    for (auto _ : State)
    {
        benchmark::DoNotOptimize(Query(T));
        T += 0.008333333333333333;
    }
}
} // namespace

static void BM_OrbitalMotion(benchmark::State& State)
{
    const FSeaState Sea(DefaultSeaSettings);
    QueryEachStep(State, [&](double T) { return ComputeOrbitalMotion(Sea, {1.0, 2.0, -0.5}, T); });
}
BENCHMARK(BM_OrbitalMotion);

static void BM_ExactPressureHead(benchmark::State& State)
{
    const FSeaState Sea(DefaultSeaSettings);
    QueryEachStep(State, [&](double T) { return ExactPressureHead(Sea, {1.0, 2.0, -0.5}, T); });
}
BENCHMARK(BM_ExactPressureHead);

static void BM_SampleSeaElevation(benchmark::State& State)
{
    FSeaHandle Sea;
    CreateDefaultSea(Sea);
    QueryEachStep(State, [&](double T) { return SampleSeaElevation(Sea, 1.0, 2.0, T); });
    DestroySea(Sea);
}
BENCHMARK(BM_SampleSeaElevation);
