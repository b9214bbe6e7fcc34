#pragma once

// The orbit camera's rules that need no actor: the sail.CameraOrbit request and its arguments, the
// rise of the arm's pivot over ground and water, how the rise settles, and the look-down correction.

#include "CoreMinimal.h"
#include "SailCore.h"

struct FSailCameraOrbit
{
    // Degrees; 0 puts the camera astern, positive swings it clockwise seen from above.
    double YawOffset = 0.0;
    // Degrees; negative looks down.
    double Pitch = 0.0;
    // Arm length, metres.
    double Distance = 0.0;
};

// The one pending request of the console command: a newer request replaces one not yet taken, and a
// request is taken once.
struct FSailCameraOrbitRequest
{
    FSailCameraOrbit Orbit;
    bool bPending = false;
};

// Stores the orbit in the program's request slot and marks it pending.
void SetCameraOrbitRequest(const FSailCameraOrbit& Orbit);
// False when nothing is pending; otherwise copies the orbit out, clears the mark and returns true.
bool TakeCameraOrbitRequest(FSailCameraOrbit& OutOrbit);

// Exactly three arguments, each a finite number (yaw offset deg, pitch deg, distance m); OutOrbit is
// written only on success.
bool ParseCameraOrbitArgs(const TArray<FString>& Args, FSailCameraOrbit& OutOrbit);
// The handler of sail.CameraOrbit: stores a valid request, or warns and leaves the slot as it was.
void HandleCameraOrbitCommand(const TArray<FString>& Args);

// Degrees wrapped into (-180, 180]; -180 becomes 180.
double WrapOrbitDegrees(double Degrees);

// The camera arm's length is held within these, engine centimetres.
inline constexpr double MinCameraArmLength = 800.0;
inline constexpr double MaxCameraArmLength = 8000.0;
// The arm after WheelValue notches of the wheel: 1.1 times shorter per notch up (positive), longer per
// notch down, held within the arm's limits. Centimetres.
double ZoomArmLength(double ArmLength, double WheelValue);

// Metres the camera must rise so that it stays Clearance above the ground and the water under it and
// the sight line from the pivot clears the ground; the line's part is capped where the sight line
// would become steeper than 45 degrees, the camera's own clearance is not. Pivot and Camera are core
// frame points in metres; T is the sea's time in seconds.
double ComputeCameraRiseNeed(const FSeaHandle& Sea, double T, const FPoint3& Pivot, const FPoint3& Camera,
                             double Clearance);
// Fades small rises in without a kink: 0 up to -0.1 m (and for NaN), the rise itself from 0.1 m,
// 2.5 (r + 0.1)^2 between.
double CameraRiseSoftKnee(double Rise);
// A rising need is followed at once; a falling one over a time constant of 1 s, with a remainder
// below 1e-4 m snapped to 0 when the need is 0. Metres; Dt in seconds.
double SettleCameraRise(double Current, double Need, double Dt);
// The pitch in degrees from the raised camera to the pivot: atan2(sin P * L - H, cos P * L), with the
// arm length L and the rise H in one unit and P the arm's pitch in degrees.
double CameraLookDownPitch(double ArmLength, double PitchDeg, double Rise);
