// The boat's instruments, read from its state after the last step or reset: times, speeds, attitude,
// leeway, true and apparent wind, sail and rudder. Reads only.
#pragma once

#include "BoatSim.h"
#include "SailCore.h"
#include "SeaState.h"

// The sea gives the wind and the water's motion at the boat's world time.
FBoatTelemetry ComputeBoatTelemetry(const FBoatSim& Boat, const FSeaState& Sea);
