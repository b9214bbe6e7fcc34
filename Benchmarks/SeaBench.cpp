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

static void BM_OrbitalMotion(benchmark::State& State)
{
    const FSeaState Sea(DefaultSeaSettings);
    double T = 0.0;
    for (auto _ : State)
    {
        benchmark::DoNotOptimize(ComputeOrbitalMotion(Sea, {1.0, 2.0, -0.5}, T));
        T += 0.008333333333333333;
    }
}
BENCHMARK(BM_OrbitalMotion);

static void BM_ExactPressureHead(benchmark::State& State)
{
    const FSeaState Sea(DefaultSeaSettings);
    double T = 0.0;
    for (auto _ : State)
    {
        benchmark::DoNotOptimize(ExactPressureHead(Sea, {1.0, 2.0, -0.5}, T));
        T += 0.008333333333333333;
    }
}
BENCHMARK(BM_ExactPressureHead);

static void BM_SampleSeaElevation(benchmark::State& State)
{
    FSeaHandle Sea;
    CreateDefaultSea(Sea);
    double T = 0.0;
    for (auto _ : State)
    {
        benchmark::DoNotOptimize(SampleSeaElevation(Sea, 1.0, 2.0, T));
        T += 0.008333333333333333;
    }
    DestroySea(Sea);
}
BENCHMARK(BM_SampleSeaElevation);
