#pragma once

// A 4 x 4 single-precision matrix in column-major order, as OpenGL takes it. Built in double from the
// engine's types and rounded once, so large centimetre coordinates lose no more than a float holds.

#include "CoreMinimal.h"

struct FRenderMatrix
{
    // M[Column * 4 + Row].
    float M[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    // Scale, then rotation, then translation (engine centimetres).
    static FRenderMatrix FromTransform(const FTransform& Transform);
    // The inverse transpose of the upper 3 x 3 of FromTransform, for normals under non-uniform scale;
    // a zero scale component gives a zero column instead of dividing by zero. Stored in the upper 3 x 3.
    static FRenderMatrix NormalFromTransform(const FTransform& Transform);

    float operator()(int32 Row, int32 Column) const { return M[Column * 4 + Row]; }
};

// The camera of one view. Engine frame: x forward, y right, z up, centimetres.
struct FRenderView
{
    FVector Location = FVector::ZeroVector;
    FRotator Rotation = FRotator::ZeroRotator;
    // Horizontal field of view in degrees, as the engine's cameras give it.
    double FieldOfViewDeg = 90.0;
    // Distance of the near plane in centimetres; the far plane is at infinity.
    double NearClip = 10.0;
    int32 Width = 1;
    int32 Height = 1;

    // World to clip for reversed depth: a point at the near plane gets depth 1, one at infinity 0.
    // With a [0, 1] clip range and a float depth buffer the precision is about even in relative terms
    // from 10 cm out to far beyond 70 km.
    FRenderMatrix ViewProjection() const;
};
