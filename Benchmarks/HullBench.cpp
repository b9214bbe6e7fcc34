// Creating a boat: the hull generator, its hydrostatics and the whole default definition.
#include "BoatDefinition.h"
#include "HullMesh.h"
#include "Hydrostatics.h"

#include <benchmark/benchmark.h>

namespace
{
// Each benchmark builds its result afresh in every iteration and hands it to DoNotOptimize,
// without which the compiler could drop the unused work. The temporary result is also destroyed
// inside the loop, so its release counts in the time.
void BM_GenerateHullMeshes(benchmark::State& State)
{
    for (auto _ : State)
    {
        benchmark::DoNotOptimize(GenerateHullMeshes(34, 16));
    }
}
BENCHMARK(BM_GenerateHullMeshes)->Unit(benchmark::kMicrosecond);

void BM_ComputeHydrostatics(benchmark::State& State)
{
    // Built ahead of the loop so that only the hydrostatics are timed.
    const FHullGeometry Geometry = GenerateHullMeshes(34, 16);
    for (auto _ : State)
    {
        benchmark::DoNotOptimize(ComputeHydrostatics(Geometry.HullTriangles, 0.0));
    }
}
BENCHMARK(BM_ComputeHydrostatics)->Unit(benchmark::kMicrosecond);

void BM_BuildDefaultBoatDefinition(benchmark::State& State)
{
    for (auto _ : State)
    {
        benchmark::DoNotOptimize(BuildDefaultBoatDefinition());
    }
}
BENCHMARK(BM_BuildDefaultBoatDefinition)->Unit(benchmark::kMicrosecond);
} // namespace
