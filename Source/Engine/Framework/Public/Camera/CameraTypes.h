#pragma once

#include "CoreMinimal.h"

// A camera view: where it is, where it looks and its horizontal field of view (degrees).
struct FMinimalViewInfo
{
    FVector Location = FVector::ZeroVector;
    FRotator Rotation = FRotator::ZeroRotator;
    float FOV = 90.0f;
};
