/*
 * Builds the 4x4 single-precision matrices handed to the shaders: local to world, its counterpart
 * for normals, and world to clip space for a view. The values are computed in double precision and
 * narrowed when stored. Elements lie column by column, so the object matrices are filled by
 * columns and the projection by rows.
 */
#include "RenderMatrix.h"

namespace
{
void SetColumn(FRenderMatrix& Matrix, int32 Column, const FVector& V, double W)
{
    Matrix.M[Column * 4 + 0] = static_cast<float>(V.X);
    Matrix.M[Column * 4 + 1] = static_cast<float>(V.Y);
    Matrix.M[Column * 4 + 2] = static_cast<float>(V.Z);
    Matrix.M[Column * 4 + 3] = static_cast<float>(W);
}

// A row is spread through the array with a step of 4: row 3 goes to elements 3, 7, 11 and 15.
void SetRow(FRenderMatrix& Matrix, int32 Row, const FVector& V, double W)
{
    Matrix.M[0 * 4 + Row] = static_cast<float>(V.X);
    Matrix.M[1 * 4 + Row] = static_cast<float>(V.Y);
    Matrix.M[2 * 4 + Row] = static_cast<float>(V.Z);
    Matrix.M[3 * 4 + Row] = static_cast<float>(W);
}

// A scale of 2 gives 0.5. A flattened axis, with scale 0, gives 0 rather than an infinity that
// would spoil the normal matrix.
double SafeReciprocal(double Value)
{
    return Value != 0.0 && FMath::IsFinite(Value) ? 1.0 / Value : 0.0;
}
} // namespace

FRenderMatrix FRenderMatrix::FromTransform(const FTransform& Transform)
{
    const FQuat& Q = Transform.GetRotation();
    const FVector& S = Transform.GetScale3D();
    FRenderMatrix Result;
    SetColumn(Result, 0, Q.GetAxisX() * S.X, 0.0);
    SetColumn(Result, 1, Q.GetAxisY() * S.Y, 0.0);
    SetColumn(Result, 2, Q.GetAxisZ() * S.Z, 0.0);
    SetColumn(Result, 3, Transform.GetTranslation(), 1.0);
    return Result;
}

FRenderMatrix FRenderMatrix::NormalFromTransform(const FTransform& Transform)
{
    // (R S)^-T = R S^-1 for a rotation R and a diagonal scale S.
    const FQuat& Q = Transform.GetRotation();
    const FVector& S = Transform.GetScale3D();
    FRenderMatrix Result;
    SetColumn(Result, 0, Q.GetAxisX() * SafeReciprocal(S.X), 0.0);
    SetColumn(Result, 1, Q.GetAxisY() * SafeReciprocal(S.Y), 0.0);
    SetColumn(Result, 2, Q.GetAxisZ() * SafeReciprocal(S.Z), 0.0);
    SetColumn(Result, 3, FVector::ZeroVector, 1.0);
    return Result;
}

FRenderMatrix FRenderView::ViewProjection() const
{
    const FQuat Q = Rotation.Quaternion();
    const FVector Forward = Q.GetAxisX();
    const FVector Right = Q.GetAxisY();
    const FVector Up = Q.GetAxisZ();
    // The clamp keeps the tangent finite and above zero. The angle is the horizontal one: 90
    // degrees gives ScaleX 1, and a 1920x1080 view then gives ScaleY 1.78.
    const double HalfFov = FMath::Clamp(FieldOfViewDeg, 1.0, 179.0) * 0.5 * UE_PI / 180.0;
    const double ScaleX = 1.0 / std::tan(HalfFov);
    const double ScaleY =
        ScaleX * static_cast<double>(FMath::Max(Width, 1)) / static_cast<double>(FMath::Max(Height, 1));

    // Clip x from the view's right, clip y from its up, w the depth along forward, z the near distance:
    // depth = Near / distance in the [0, 1] clip range.
    FRenderMatrix Result;
    SetRow(Result, 0, Right * ScaleX, -(Right | Location) * ScaleX);
    SetRow(Result, 1, Up * ScaleY, -(Up | Location) * ScaleY);
    // The row has no position part, so clip z is NearClip for every point. After the division by
    // w, a point at the near distance has depth 1 and one a hundred times farther 0.01.
    SetRow(Result, 2, FVector::ZeroVector, NearClip);
    SetRow(Result, 3, Forward, -(Forward | Location));
    return Result;
}
