// Figures for the boat: one fixed step of the default boat in the default sea (a frame takes up to 8),
// its main parts, the telemetry read, and creating a boat.
#include "SailCore.h"

#include "BoatSim.h"
#include "HullPressure.h"
#include "HullWaveGrid.h"

#include <benchmark/benchmark.h>

namespace
{
// The default sea and a boat that has sailed a beam reach in it for ten seconds, so that it heels,
// pitches and moves as in play. T is the world time the boat has reached.
struct FSailingBoat
{
    FSeaHandle Sea;
    FBoatHandle Boat;
    double T = 0.0;

    FSailingBoat()
    {
        CreateDefaultSea(Sea);
        CreateBoat(Boat);
        ResetBoat(Boat, {0.0, 0.0, 0.0, 90.0, 0.0, 0.0}, 0.0);
        for (int I = 0; I < 1200; ++I)
        {
            Step();
        }
    }
    ~FSailingBoat()
    {
        DestroyBoat(Boat);
        DestroySea(Sea);
    }
    FSailingBoat(const FSailingBoat&) = delete;
    FSailingBoat& operator=(const FSailingBoat&) = delete;

    void Step()
    {
        StepBoat(Boat, Sea, T);
        T = GetBoatWorldTime(Boat);
    }
};
} // namespace

static void BM_StepBoat(benchmark::State& State)
{
    FSailingBoat Sailing;
    for (auto _ : State)
    {
        Sailing.Step();
    }
    benchmark::DoNotOptimize(GetBoatPose(Sailing.Boat));
}
BENCHMARK(BM_StepBoat)->Unit(benchmark::kMicrosecond);

// The hull pressure with its wave grid, the largest part of a step.
static void BM_HullPressure(benchmark::State& State)
{
    FSailingBoat Sailing;
    FBoatSim& Sim = *Sailing.Boat.Boat;
    for (auto _ : State)
    {
        benchmark::DoNotOptimize(
            ComputeHullPressure(Sim.PhysicsMesh, Sim.State, *Sailing.Sea.Sea, Sailing.T, false, Sim.PressureWorkspace));
    }
}
BENCHMARK(BM_HullPressure)->Unit(benchmark::kMicrosecond);

static void BM_BuildHullWaveGrid(benchmark::State& State)
{
    FSailingBoat Sailing;
    FBoatSim& Sim = *Sailing.Boat.Boat;
    const double Heading = HorizontalHeading(Sim.State.Orientation);
    for (auto _ : State)
    {
        BuildHullWaveGrid(Sim.PressureWorkspace.Grid, *Sailing.Sea.Sea, Sailing.T, Sim.PressureWorkspace.VertexPoints,
                          Heading);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BuildHullWaveGrid)->Unit(benchmark::kMicrosecond);

static void BM_BoatTelemetry(benchmark::State& State)
{
    FSailingBoat Sailing;
    for (auto _ : State)
    {
        benchmark::DoNotOptimize(GetBoatTelemetry(Sailing.Boat, Sailing.Sea));
    }
}
BENCHMARK(BM_BoatTelemetry);

// Lofting, meshes, hydrostatics, the definition and the boat object, then the reset.
static void BM_CreateBoat(benchmark::State& State)
{
    for (auto _ : State)
    {
        FBoatHandle Boat;
        CreateBoat(Boat);
        benchmark::DoNotOptimize(Boat.Boat);
        DestroyBoat(Boat);
    }
}
BENCHMARK(BM_CreateBoat)->Unit(benchmark::kMicrosecond);
