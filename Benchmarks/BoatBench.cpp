// Figures for the boat: one fixed step of the default boat in the default sea (a frame takes up to 8),
// its main parts, the telemetry read, and creating a boat.
#include "SailCore.h"

#include "BoatSim.h"
#include "HullPressure.h"
#include "HullWaveGrid.h"

#include <benchmark/benchmark.h>

namespace
{
// A boat that has sailed a beam reach in the default sea for ten seconds, so that it heels, pitches
// and moves as in play.
void StartSailing(FBoatHandle& Boat, const FSeaHandle& Sea, double& T)
{
    CreateBoat(Boat);
    ResetBoat(Boat, {0.0, 0.0, 0.0, 90.0, 0.0, 0.0}, 0.0);
    T = 0.0;
    for (int I = 0; I < 1200; ++I)
    {
        StepBoat(Boat, Sea, T);
        T = GetBoatWorldTime(Boat);
    }
}
}  // namespace

static void BM_StepBoat(benchmark::State& State)
{
    FSeaHandle Sea;
    CreateDefaultSea(Sea);
    FBoatHandle Boat;
    double T = 0.0;
    StartSailing(Boat, Sea, T);
    for (auto _ : State)
    {
        StepBoat(Boat, Sea, T);
        T = GetBoatWorldTime(Boat);
    }
    benchmark::DoNotOptimize(GetBoatPose(Boat));
    DestroyBoat(Boat);
    DestroySea(Sea);
}
BENCHMARK(BM_StepBoat)->Unit(benchmark::kMicrosecond);

// The hull pressure with its wave grid, the largest part of a step.
static void BM_HullPressure(benchmark::State& State)
{
    FSeaHandle Sea;
    CreateDefaultSea(Sea);
    FBoatHandle Boat;
    double T = 0.0;
    StartSailing(Boat, Sea, T);
    FBoatSim& Sim = *Boat.Boat;
    for (auto _ : State)
    {
        benchmark::DoNotOptimize(ComputeHullPressure(Sim.PhysicsMesh, Sim.State, *Sea.Sea, T, false, Sim.PressureWorkspace));
    }
    DestroyBoat(Boat);
    DestroySea(Sea);
}
BENCHMARK(BM_HullPressure)->Unit(benchmark::kMicrosecond);

static void BM_BuildHullWaveGrid(benchmark::State& State)
{
    FSeaHandle Sea;
    CreateDefaultSea(Sea);
    FBoatHandle Boat;
    double T = 0.0;
    StartSailing(Boat, Sea, T);
    FBoatSim& Sim = *Boat.Boat;
    const double Heading = HorizontalHeading(Sim.State.Orientation);
    for (auto _ : State)
    {
        BuildHullWaveGrid(Sim.PressureWorkspace.Grid, *Sea.Sea, T, Sim.PressureWorkspace.VertexPoints, Heading);
        benchmark::ClobberMemory();
    }
    DestroyBoat(Boat);
    DestroySea(Sea);
}
BENCHMARK(BM_BuildHullWaveGrid)->Unit(benchmark::kMicrosecond);

static void BM_BoatTelemetry(benchmark::State& State)
{
    FSeaHandle Sea;
    CreateDefaultSea(Sea);
    FBoatHandle Boat;
    double T = 0.0;
    StartSailing(Boat, Sea, T);
    for (auto _ : State)
    {
        benchmark::DoNotOptimize(GetBoatTelemetry(Boat, Sea));
    }
    DestroyBoat(Boat);
    DestroySea(Sea);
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
