#include "CoreMinimal.h"
#include "Misc/AutomationTest.h"
#include "SailCore.h"
#include "SailTestChecks.h"

#include <cmath>

IMPLEMENT_SIMPLE_AUTOMATION_TEST(FOrvaneSimulationFloatsTest, "Orvane.Core.SimulationFloats", OrvaneTestFlags)
bool FOrvaneSimulationFloatsTest::RunTest(const FString& /*Parameters*/)
{
    FSeaHandle Sea;
    CreateSea(Sea, FSeaSettings{0.0, 0.0, 1, 0.0});
    FBoatHandle Boat;
    CreateBoat(Boat);
    SetBoatControls(Boat, FBoatControls{0.0, 0.5, false});
    // Step i starts at i times the step, not at i / 120: the world time the game itself gives.
    for (int32 Step = 0; Step < 1200; ++Step)
    {
        StepBoat(Boat, Sea, Step * 0.008333333333333333);
    }
    TestEqual(TEXT("ten seconds were simulated"), GetSimulatedTime(Boat), 10.0, 1e-9);
    TestTrue(TEXT("floats near its waterline"), std::fabs(GetBoatPose(Boat).Z) < 0.1);
    const int32 HullVertices = GetHullVertexCount(Boat);
    TestTrue(TEXT("hull triangles"), HullVertices >= 1 && HullVertices % 3 == 0);
    DestroyBoat(Boat);
    DestroySea(Sea);
    return true;
}
