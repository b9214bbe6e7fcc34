/*
 * Passes a console orbit through a single shared slot, from the command handler to whoever takes
 * it, and holds the arithmetic of the camera arm. The rise is worked out in stages: the raw need
 * in metres, the soft knee that fades it in, then the settling over time. The look-down pitch then
 * turns the raised camera back to the pivot.
 */
#include "SailCameraRules.h"

#include "Orvane.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace
{
FSailCameraOrbitRequest& RequestSlot()
{
    static FSailCameraOrbitRequest Slot;
    return Slot;
}

// Line-of-sight samples start this far from the pivot, metres: nearer ground is the boat's own.
constexpr double NearSampleMetres = 6.1;
constexpr int32 SightSamples = 32;
} // namespace

void SetCameraOrbitRequest(const FSailCameraOrbit& Orbit)
{
    FSailCameraOrbitRequest& Slot = RequestSlot();
    Slot.Orbit = Orbit;
    Slot.bPending = true;
}

bool TakeCameraOrbitRequest(FSailCameraOrbit& OutOrbit)
{
    FSailCameraOrbitRequest& Slot = RequestSlot();
    if (!Slot.bPending)
    {
        return false;
    }
    OutOrbit = Slot.Orbit;
    Slot.bPending = false;
    return true;
}

bool ParseCameraOrbitArgs(const TArray<FString>& Args, FSailCameraOrbit& OutOrbit)
{
    if (Args.Num() != 3)
    {
        return false;
    }
    double Values[3] = {};
    for (int32 Index = 0; Index < 3; ++Index)
    {
        // Values go to a local array first, so a bad third argument leaves OutOrbit untouched.
        if (!LexTryParseString(Values[Index], Args[Index]) || !std::isfinite(Values[Index]))
        {
            return false;
        }
    }
    OutOrbit = FSailCameraOrbit{Values[0], Values[1], Values[2]};
    return true;
}

void HandleCameraOrbitCommand(const TArray<FString>& Args)
{
    FSailCameraOrbit Orbit{0.0, -15.0, 35.0};
    if (ParseCameraOrbitArgs(Args, Orbit))
    {
        SetCameraOrbitRequest(Orbit);
        UE_LOG(LogOrvane, Log, TEXT("Camera orbit requested yaw=%g pitch=%g distance=%g"), Orbit.YawOffset, Orbit.Pitch,
               Orbit.Distance);
    }
    else
    {
        UE_LOG(LogOrvane, Warning,
               TEXT("sail.CameraOrbit needs <yaw offset deg> <pitch deg> <distance m>: three finite numbers"));
    }
}

double WrapOrbitDegrees(double Degrees)
{
    // fmod keeps the sign, so -190 stays -190, gains a turn to 170 and is done; 270 skips that
    // step and loses a turn to -90.
    double R = std::fmod(Degrees, 360.0);
    if (R < 0.0)
    {
        R += 360.0;
    }
    if (R > 180.0)
    {
        R -= 360.0;
    }
    return R;
}

double ZoomArmLength(double ArmLength, double WheelValue)
{
    return std::clamp(ArmLength * std::pow(1.1, -WheelValue), MinCameraArmLength, MaxCameraArmLength);
}

double ComputeCameraRiseNeed(const FSeaHandle& Sea, double T, const FPoint3& Pivot, const FPoint3& Camera,
                             double Clearance)
{
    const double Under =
        std::max(SampleSeabedHeight(Sea, Camera.X, Camera.Y), SampleSeaElevation(Sea, Camera.X, Camera.Y, T));
    // Negative when there is room to spare: a camera at 1 m over a surface at 2 m with 0.5 m
    // clearance needs 1.5 m.
    const double Own = Clearance - Camera.Z + Under;

    const double Dx = Camera.X - Pivot.X;
    const double Dy = Camera.Y - Pivot.Y;
    const double Distance = std::sqrt(Dy * Dy + Dx * Dx);
    // At 30.5 m this is 0.2. Within 6.1 m it is 1, which puts every sample at the camera and keeps
    // the division by U away from zero.
    const double Start = Distance > NearSampleMetres ? NearSampleMetres / Distance : 1.0;

    // The sight line pivots at the pivot, so a rise h of the camera lifts the line by h * u at the
    // fraction u; the last sample stops short of the camera, whose own clearance is counted above.
    double LineNeed = -std::numeric_limits<double>::infinity();
    for (int32 Index = 0; Index < SightSamples; ++Index)
    {
        const double U = Start + Index * (1.0 - Start) / SightSamples;
        const double Ground = SampleSeabedHeight(Sea, Pivot.X + Dx * U, Pivot.Y + Dy * U);
        // With pivot and camera both at 2 m, ground at 4 m, U 0.5 and clearance 0.5, the line
        // lacks 2.5 m there, so the camera must rise 5 m.
        const double Need = (Clearance - Pivot.Z - (Camera.Z - Pivot.Z) * U + Ground) / U;
        LineNeed = std::max(LineNeed, Need);
    }
    // Beyond this rise the sight line would be steeper than 45 degrees.
    const double Cap = std::max(Distance + Pivot.Z - Camera.Z, 0.0);
    return std::max(std::min(Cap, LineNeed), Own);
}

double CameraRiseSoftKnee(double Rise)
{
    // Written as a negated test so that NaN also ends here.
    if (!(Rise > -0.1))
    {
        return 0.0;
    }
    if (Rise >= 0.1)
    {
        return Rise;
    }
    // Meets both neighbours in value and slope: 0 with slope 0 at -0.1, and 0.1 with slope 1 at
    // 0.1.
    return 2.5 * (Rise + 0.1) * (Rise + 0.1);
}

double SettleCameraRise(double Current, double Need, double Dt)
{
    if (Need >= Current)
    {
        return Need;
    }
    // An orbit change updates the camera with a zero Dt, which must not lower the rise.
    if (!(Dt > 0.0))
    {
        return Current;
    }
    const double Settled = Need + (Current - Need) * std::exp(-Dt);
    // The decay alone would only creep towards 0, and the camera would keep its raised branch for
    // a tiny remainder.
    if (Need == 0.0 && Settled < 1e-4)
    {
        return 0.0;
    }
    return Settled;
}

double CameraLookDownPitch(double ArmLength, double PitchDeg, double Rise)
{
    const double PitchRad = PitchDeg * (std::numbers::pi / 180.0);
    // A level arm of 1000 raised by 1000 gives -45 degrees; with no rise the arm's own pitch comes
    // back.
    return std::atan2(std::sin(PitchRad) * ArmLength - Rise, std::cos(PitchRad) * ArmLength) *
           (180.0 / std::numbers::pi);
}
