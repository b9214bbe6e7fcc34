// Figures for the drawing geometry that the sea surface and the island build once at begin-play.
#include "SailCore.h"
#include "SailMarks.h"
#include "SailSeaMesh.h"

#include <benchmark/benchmark.h>

static void BM_BuildSeaMesh(benchmark::State& State)
{
    for (auto _ : State)
    {
        FSailSeaMesh Mesh = BuildSeaMesh();
        benchmark::DoNotOptimize(Mesh.Vertices.GetData());
    }
}
BENCHMARK(BM_BuildSeaMesh)->Unit(benchmark::kMillisecond);

static void BM_BuildIslandMesh(benchmark::State& State)
{
    FSeaHandle Sea;
    CreateDefaultSea(Sea);
    for (auto _ : State)
    {
        FSailIslandMesh Mesh = BuildIslandMesh(Sea, IslandMeshStep);
        benchmark::DoNotOptimize(Mesh.Vertices.GetData());
    }
    DestroySea(Sea);
}
BENCHMARK(BM_BuildIslandMesh)->Unit(benchmark::kMillisecond);
