// Per-step cost of the hull pressure integration of the default boat in the default sea: the wave
// grid build, the per-vertex samples and the clipped triangle integration.
#include "BoatDefinition.h"
#include "HullPressure.h"
#include "SeaState.h"

#include <benchmark/benchmark.h>

namespace
{
// Holds the one boat, sea and workspace that the three benchmarks share through Bench(). A
// pressure call fills the workspace, so the grid build and the sampling each make one before their
// loops and don't depend on which benchmark ran first.
struct FBench
{
    FBoatDefinition Def = BuildDefaultBoatDefinition();
    // Reads Def, so it must stay declared after it. The shift puts the centre of gravity at the
    // mesh's origin, matching the position the constructor gives State.
    FIndexedMesh Mesh = BuildIndexedMesh(TranslateTriangles(
        Def.HullTriangles, {-Def.CentreOfGravity.X, -Def.CentreOfGravity.Y, -Def.CentreOfGravity.Z}));
    FSeaState Sea{DefaultSeaSettings};
    FRigidBodyState State;
    FPressureWorkspace Workspace;
    FBench() { State.Position = Def.CentreOfGravity; }
};

FBench& Bench()
{
    static FBench B;
    return B;
}

void BM_HullPressure(benchmark::State& S)
{
    FBench& B = Bench();
    double T = 0.0;
    for (auto _ : S)
    {
        benchmark::DoNotOptimize(ComputeHullPressure(B.Mesh, B.State, B.Sea, T, false, B.Workspace));
        // Moves the sea on between calls: 120 iterations cover one second.
        T += 1.0 / 120.0;
    }
}
BENCHMARK(BM_HullPressure);

void BM_HullWaveGridBuild(benchmark::State& S)
{
    FBench& B = Bench();
    ComputeHullPressure(B.Mesh, B.State, B.Sea, 0.0, false, B.Workspace);
    double T = 0.0;
    for (auto _ : S)
    {
        BuildHullWaveGrid(B.Workspace.Grid, B.Sea, T, B.Workspace.VertexPoints, 0.0);
        benchmark::DoNotOptimize(B.Workspace.Grid.Values.data());
        T += 1.0 / 120.0;
    }
}
BENCHMARK(BM_HullWaveGridBuild);

void BM_HullWaveGridSamples(benchmark::State& S)
{
    FBench& B = Bench();
    ComputeHullPressure(B.Mesh, B.State, B.Sea, 0.0, false, B.Workspace);
    for (auto _ : S)
    {
        // One iteration samples every vertex, so the time is per hull, not per sample.
        for (const FPoint3& P : B.Workspace.VertexPoints)
        {
            benchmark::DoNotOptimize(SampleHullWaveGrid(B.Workspace.Grid, P));
        }
    }
}
BENCHMARK(BM_HullWaveGridSamples);
} // namespace
