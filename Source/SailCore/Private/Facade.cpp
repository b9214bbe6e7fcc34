// The facade: free functions on the sea and boat handles. Nothing here throws: an allocation failure
// while building a sea or a boat leaves the handle empty, or the sea unchanged on reconfiguration.
#include "SailCore.h"

#include "BoatDefinition.h"
#include "BoatSim.h"
#include "BoatTelemetry.h"
#include "Island.h"
#include "SeaState.h"
#include "WaveKinematics.h"

#include <new>

namespace
{
FSeaState* NewSea(const FSeaSettings& ValidSettings)
{
    try
    {
        FSeaState* Sea = new (std::nothrow) FSeaState(ValidSettings);
        if (Sea != nullptr)
        {
            Sea->Revision = 1;
        }
        return Sea;
    }
    catch (const std::bad_alloc&)
    {
        // The component lists could not be allocated; the sea object itself has been freed.
        return nullptr;
    }
}

// The default boat at the world origin, bow north, level, at world time 0; null when memory runs out.
FBoatSim* NewBoat()
{
    try
    {
        // The definition is only needed while the boat object is built from it.
        FBoatSim* Boat = new (std::nothrow) FBoatSim(BuildDefaultBoatDefinition());
        if (Boat != nullptr)
        {
            Boat->Reset({}, 0.0);
        }
        return Boat;
    }
    catch (const std::bad_alloc&)
    {
        // Building the definition or the boat's arrays failed; whatever was built has been freed.
        return nullptr;
    }
}
} // namespace

void CreateSea(FSeaHandle& OutSea, const FSeaSettings& Settings)
{
    const FValidatedSeaSettings Validated = ValidateSeaSettings(Settings);
    OutSea.Sea = NewSea(Validated.bValid ? Validated.Settings : DefaultSeaSettings);
}

void CreateDefaultSea(FSeaHandle& OutSea)
{
    OutSea.Sea = NewSea(DefaultSeaSettings);
}

void DestroySea(FSeaHandle& Sea)
{
    // Cleared so that a second destroy of the same handle does nothing.
    delete Sea.Sea;
    Sea.Sea = nullptr;
}

bool ReconfigureSea(FSeaHandle& Sea, const FSeaSettings& Settings)
{
    try
    {
        return Sea.Sea->Reconfigure(Settings);
    }
    catch (const std::bad_alloc&)
    {
        // The rebuild is complete before it replaces anything, so the sea is as it was.
        return false;
    }
}

FSeaSettings GetSeaSettings(const FSeaHandle& Sea)
{
    return Sea.Sea->Settings;
}

FSeaStats GetSeaStats(const FSeaHandle& Sea)
{
    return Sea.Sea->Stats;
}

int64_t GetSeaRevision(const FSeaHandle& Sea)
{
    return Sea.Sea->Revision;
}

int32_t GetPrimaryWaveCount(const FSeaHandle& Sea)
{
    return static_cast<int32_t>(Sea.Sea->Primary.size());
}

const FWaveComponent* GetPrimaryWaves(const FSeaHandle& Sea)
{
    return Sea.Sea->Primary.data();
}

int32_t GetDetailWaveCount(const FSeaHandle& Sea)
{
    return static_cast<int32_t>(Sea.Sea->Detail.size());
}

const FWaveComponent* GetDetailWaves(const FSeaHandle& Sea)
{
    return Sea.Sea->Detail.data();
}

double SampleSeaElevation(const FSeaHandle& Sea, double X, double Y, double T)
{
    return ComputeElevation(*Sea.Sea, X, Y, T);
}

FPoint3 SampleOrbitalVelocity(const FSeaHandle& Sea, const FPoint3& Point, double T)
{
    return ComputeOrbitalVelocity(*Sea.Sea, Point, T);
}

FPoint3 GetWindVector(const FSeaHandle& Sea)
{
    return ComputeWindVector(*Sea.Sea);
}

// The ground does not depend on the sea's settings.
double SampleSeabedHeight(const FSeaHandle& /*Sea*/, double X, double Y)
{
    return SeabedHeight(X, Y);
}

FIslandDesc GetIslandDesc(const FSeaHandle& /*Sea*/)
{
    return MakeIslandDesc();
}

void CreateBoat(FBoatHandle& OutBoat)
{
    OutBoat.Boat = NewBoat();
}

void DestroyBoat(FBoatHandle& Boat)
{
    // Cleared so that a second destroy of the same handle does nothing.
    delete Boat.Boat;
    Boat.Boat = nullptr;
}

void ResetBoat(FBoatHandle& Boat, const FBoatPlacement& Placement, double WorldTime)
{
    Boat.Boat->Reset(Placement, WorldTime);
}

void SetBoatControls(FBoatHandle& Boat, const FBoatControls& Controls)
{
    Boat.Boat->SetControls(Controls);
}

void StepBoat(FBoatHandle& Boat, const FSeaHandle& Sea, double T)
{
    Boat.Boat->Step(*Sea.Sea, T);
}

FBoatPose GetBoatPose(const FBoatHandle& Boat)
{
    return Boat.Boat->Pose();
}

double GetBoatWorldTime(const FBoatHandle& Boat)
{
    return Boat.Boat->WorldTime;
}

double GetSimulatedTime(const FBoatHandle& Boat)
{
    return Boat.Boat->SimulatedTime();
}

FBoatTelemetry GetBoatTelemetry(const FBoatHandle& Boat, const FSeaHandle& Sea)
{
    return ComputeBoatTelemetry(*Boat.Boat, *Sea.Sea);
}

FRigGeometry CopyRigGeometry(const FBoatHandle& Boat)
{
    return Boat.Boat->RigGeometry;
}

int32_t GetHullVertexCount(const FBoatHandle& Boat)
{
    return static_cast<int32_t>(Boat.Boat->HullVertices.size());
}

const FPoint3* GetHullVertices(const FBoatHandle& Boat)
{
    return Boat.Boat->HullVertices.data();
}

int32_t GetTopsidesVertexCount(const FBoatHandle& Boat)
{
    return static_cast<int32_t>(Boat.Boat->TopsidesVertices.size());
}

const FPoint3* GetTopsidesVertices(const FBoatHandle& Boat)
{
    return Boat.Boat->TopsidesVertices.data();
}
