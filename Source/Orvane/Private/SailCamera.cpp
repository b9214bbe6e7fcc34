// The boat pawn's orbit camera: the arm placed each frame, raised over ground and waves, and the
// player's and the console's orbit changes.

#include "Camera/CameraComponent.h"
#include "GameFramework/SpringArmComponent.h"
#include "SailBoatPawn.h"
#include "SailCameraRules.h"
#include "SailConversions.h"

#include <cmath>

namespace
{
// How far the camera and the sight line to the boat stay above the ground and the water, m.
constexpr double CameraClearance = 0.5;
constexpr double MinPitchDeg = -80.0;
constexpr double MaxPitchDeg = -5.0;
} // namespace

void ASailBoatPawn::UpdateCamera(double Dt)
{
    // The arm turns with the boat's yaw and holds the player's pitch; with absolute rotation its
    // relative rotation is its world rotation.
    const FRotator ArmRotation(CameraPitch, WrapOrbitDegrees(GetActorRotation().Yaw + CameraYawOffset), 0.0);
    CameraArm->SetRelativeRotation(ArmRotation);

    const double ArmLength = static_cast<double>(CameraArm->TargetArmLength);
    const FVector Pivot = CameraArm->GetComponentLocation();
    const FVector Unraised = Pivot - ArmRotation.Vector() * ArmLength;
    const double Need = CameraRiseSoftKnee(ComputeCameraRiseNeed(
        GetSea(), GetWorldClock().DisplayTime(), ToSimPosition(Pivot), ToSimPosition(Unraised), CameraClearance));
    CameraRise = SettleCameraRise(CameraRise, std::isfinite(Need) ? Need : 0.0, Dt);

    if (CameraRise > 0.0)
    {
        // The pivot rises; the camera tilts down by the difference so that it still looks at the boat.
        const double RiseCm = 100.0 * CameraRise;
        CameraArm->TargetOffset = FVector(0.0, 0.0, RiseCm);
        Camera->SetRelativeRotation(
            FRotator(CameraLookDownPitch(ArmLength, CameraPitch, RiseCm) - CameraPitch, 0.0, 0.0));
    }
    else
    {
        CameraArm->TargetOffset = FVector::ZeroVector;
        Camera->SetRelativeRotation(FRotator::ZeroRotator);
    }
}

void ASailBoatPawn::OrbitBy(double DeltaYaw, double DeltaPitch)
{
    SetOrbitAngles(CameraYawOffset + DeltaYaw, CameraPitch + DeltaPitch);
}

void ASailBoatPawn::SetOrbitAngles(double YawOffset, double Pitch)
{
    CameraYawOffset = WrapOrbitDegrees(YawOffset);
    CameraPitch = FMath::Clamp(Pitch, MinPitchDeg, MaxPitchDeg);
    UpdateCamera(0.0);
}

void ASailBoatPawn::ApplyCameraOrbit(const FSailCameraOrbit& Orbit)
{
    CameraArm->TargetArmLength =
        static_cast<float>(FMath::Clamp(Orbit.Distance * 100.0, MinCameraArmLength, MaxCameraArmLength));
    SetOrbitAngles(Orbit.YawOffset, Orbit.Pitch);
}
