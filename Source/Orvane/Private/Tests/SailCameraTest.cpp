#include "CoreMinimal.h"
#include "Misc/AutomationTest.h"
#include "SailCameraRules.h"
#include "SailTestChecks.h"

#include <cmath>

// The camera 60 m north of a boat at the island's centre and 1 m above it: the nearest sample of the
// sight line, 6.1 m out, is so high on the island that the line alone would lift the camera past the
// 45 degree cap, while the ground under the camera asks for less.
IMPLEMENT_SIMPLE_AUTOMATION_TEST(FOrvaneCameraRiseCapAt45DegreesTest, "Orvane.Camera.RiseCapAt45Degrees",
                                 OrvaneTestFlags)
bool FOrvaneCameraRiseCapAt45DegreesTest::RunTest(const FString& /*Parameters*/)
{
    FSeaHandle Sea;
    CreateSea(Sea, FSeaSettings{6.0, 0.0, 1, 0.0});
    const FPoint3 Boat{500.0, -250.0, 0.0};
    const FPoint3 Camera{500.0, -190.0, 1.0};
    const double UnderCamera = SampleSeabedHeight(Sea, 500.0, -190.0);
    const double NearestGround = SampleSeabedHeight(Sea, 500.0, -243.9);
    const double NearestNeed = NearestGround * 9.836065573770492 + 3.918032786885246;
    AddInfo(FString::Printf(
        TEXT("cap %.3f m; the nearest sample of the line asks for %.3f m, the camera's own clearance for %.3f m"), 59.0,
        NearestNeed, UnderCamera - 0.5));
    TestTrue(TEXT("the line of sight alone would ask for more than the cap"),
             NearestGround * 9.836065573770492 > 55.08196721311475);
    TestTrue(TEXT("the camera's own clearance asks for less"), UnderCamera < 59.5);
    TestEqual(TEXT("the rise stops at the 45 degree cap"), ComputeCameraRiseNeed(Sea, 0.0, Boat, Camera, 0.5), 59.0,
              1e-9);
    DestroySea(Sea);
    return true;
}

IMPLEMENT_SIMPLE_AUTOMATION_TEST(FOrvaneCameraSettledRiseTest, "Orvane.Camera.SettledRise", OrvaneTestFlags)
bool FOrvaneCameraSettledRiseTest::RunTest(const FString& /*Parameters*/)
{
    TestEqual(TEXT("a rising need is followed at once"), SettleCameraRise(0.2, 0.7, 0.1), 0.7, 0.0);
    TestEqual(TEXT("a falling need is followed over the settling time"), SettleCameraRise(1.0, 0.25, 0.1),
              0.9286280635269697, 1e-12);
    // 5e-5 m decays to about 3e-5 m in half a second: below the snap, so the rise is gone.
    TestEqual(TEXT("a settled remainder below the zero snap is gone"), SettleCameraRise(5e-5, 0.0, 0.5), 0.0, 0.0);
    TestEqual(TEXT("no time: the higher of the two"), SettleCameraRise(0.3, 0.1, 0.0), 0.3, 0.0);
    TestEqual(TEXT("a full settling time leaves 1/e"), SettleCameraRise(1.0, 0.0, 1.0), std::exp(-1.0), 1e-15);

    // The need is softened before it settles: the two pieces meet with equal value and slope at +-0.1 m.
    const double KneeCases[][2] = {{-0.1, 0.0}, {0.0, 0.025}, {0.1, 0.1}, {2.0, 2.0}, {-5.0, 0.0}};
    for (const auto& Case : KneeCases)
    {
        TestEqual(FString::Printf(TEXT("soft knee of %g m"), Case[0]), CameraRiseSoftKnee(Case[0]), Case[1], 1e-15);
    }
    TestEqual(TEXT("soft knee of a broken need"), CameraRiseSoftKnee(std::nan("")), 0.0, 0.0);

    // Unraised, the camera looks along the arm at the pivot; raised, it tilts down to keep the pivot in view.
    TestEqual(TEXT("no rise, no correction"), CameraLookDownPitch(3500.0, -15.0, 0.0), -15.0, 1e-12);
    TestEqual(TEXT("raised by a level arm's length, it looks down 45 degrees"),
              CameraLookDownPitch(3500.0, 0.0, 3500.0), -45.0, 1e-12);
    return true;
}

IMPLEMENT_SIMPLE_AUTOMATION_TEST(FOrvaneCameraOrbitRequestTest, "Orvane.Camera.OrbitRequest", OrvaneTestFlags)
bool FOrvaneCameraOrbitRequestTest::RunTest(const FString& /*Parameters*/)
{
    FSailCameraOrbit Orbit{0.0, -15.0, 35.0};
    if (!TestTrue(TEXT("three numbers parse"), ParseCameraOrbitArgs({TEXT("150"), TEXT("-10"), TEXT("14")}, Orbit)))
    {
        return false;
    }
    TestEqual(TEXT("the yaw offset"), Orbit.YawOffset, 150.0, 0.0);
    TestEqual(TEXT("the pitch"), Orbit.Pitch, -10.0, 0.0);
    TestEqual(TEXT("the distance"), Orbit.Distance, 14.0, 0.0);

    struct FRefusedCase
    {
        const TCHAR* Label;
        TArray<FString> Args;
    };
    const FRefusedCase Refused[] = {
        {TEXT("not a number fails"), {TEXT("nan"), TEXT("-10"), TEXT("14")}},
        {TEXT("an infinite number fails"), {TEXT("150"), TEXT("-10"), TEXT("inf")}},
        {TEXT("two arguments fail"), {TEXT("150"), TEXT("-10")}},
        {TEXT("four arguments fail"), {TEXT("150"), TEXT("-10"), TEXT("14"), TEXT("1")}},
        {TEXT("a word fails"), {TEXT("150"), TEXT("down"), TEXT("14")}},
    };
    for (const FRefusedCase& Case : Refused)
    {
        FSailCameraOrbit Untouched = Orbit;
        TestFalse(Case.Label, ParseCameraOrbitArgs(Case.Args, Untouched));
        TestTrue(TEXT("a failed parse leaves the orbit as it was"),
                 Untouched.YawOffset == 150.0 && Untouched.Pitch == -10.0 && Untouched.Distance == 14.0);
    }

    // A request's yaw offset is applied wrapped into (-180, 180].
    TestEqual(TEXT("190 degrees wraps to -170"), WrapOrbitDegrees(190.0), -170.0, 1e-12);
    TestEqual(TEXT("-180 degrees wraps to 180"), WrapOrbitDegrees(-180.0), 180.0, 0.0);

    // The slot is the program's own: empty it of anything earlier use left behind.
    FSailCameraOrbit Taken;
    TakeCameraOrbitRequest(Taken);
    TestFalse(TEXT("nothing requested, nothing taken"), TakeCameraOrbitRequest(Taken));
    SetCameraOrbitRequest(Orbit);
    TestTrue(TEXT("a request is taken"), TakeCameraOrbitRequest(Taken));
    TestEqual(TEXT("as it was requested"), Taken.YawOffset, 150.0, 0.0);
    TestFalse(TEXT("only once"), TakeCameraOrbitRequest(Taken));
    SetCameraOrbitRequest(FSailCameraOrbit{-30.0, -20.0, 50.0});
    SetCameraOrbitRequest(Orbit);
    TestTrue(TEXT("of two requests"), TakeCameraOrbitRequest(Taken));
    TestEqual(TEXT("the newer is taken"), Taken.Distance, 14.0, 0.0);
    TestFalse(TEXT("and the older is gone"), TakeCameraOrbitRequest(Taken));
    return true;
}
