/*
 * Turns the boat's rig measurements and the boom and rudder angles into engine-space points,
 * two-sided triangle lists and the transform of a stretched mesh. Boat geometry is worked out in
 * the body frame and converted by ToEngineLocation as the last step; the triangle and cylinder
 * functions work in engine space alone. The points from ComputeRigPoints feed BuildSailTriangles,
 * and a rudder drawing's blade points have the form OutlineToMesh takes. The functions share no
 * state.
 */
#include "SailRigDraw.h"

#include "SailConversions.h"
#include "SailHullDraw.h"

#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"

#include <cmath>

void ZeroRigGeometry(FRigGeometry& Rig)
{
    Rig = FRigGeometry{};
}

FSailRigPoints ComputeRigPoints(const FRigGeometry& Rig, double BoomAngleDeg)
{
    const double Theta = BoomAngleDeg * 0.017453292519943295;
    const double Sin = std::sin(Theta);
    const double Cos = std::cos(Theta);
    FSailRigPoints Points;
    Points.MastFoot = ToEngineLocation(FPoint3{Rig.MastX, Rig.MastY, Rig.MastFootZ});
    Points.MastHead = ToEngineLocation(FPoint3{Rig.MastX, Rig.MastY, Rig.MastFootZ + Rig.MastHeight});
    Points.Gooseneck = ToEngineLocation(FPoint3{Rig.MastX, Rig.MastY, Rig.BoomZ});
    // With the mast at (1, 0), a 4 m boom and 30 degrees, the end lies at x = 1 - 3.464 = -2.464 m
    // and y = 2 m, which is (-246.4, -200) in engine cm.
    Points.BoomEnd =
        ToEngineLocation(FPoint3{Rig.MastX - Cos * Rig.BoomLength, Rig.MastY + Sin * Rig.BoomLength, Rig.BoomZ});
    return Points;
}

namespace
{
// Appends the triangle (A, B, C) with normal N and its reverse (A, C, B) with normal -N.
void AppendTwoSided(const FVector& A, const FVector& B, const FVector& C, const FVector& N, TArray<FVector>& Vertices,
                    TArray<FVector>& Normals)
{
    // The two faces need opposite normals, so they share no vertices. Both arrays grow by six and
    // stay parallel only if their lengths matched before.
    Vertices.Append({A, B, C, A, C, B});
    Normals.Append({N, N, N, -N, -N, -N});
}
} // namespace

void BuildSailTriangles(const FSailRigPoints& Points, TArray<FVector>& Vertices, TArray<FVector>& Normals)
{
    // The arrays are not emptied here, unlike in OutlineToMesh, so a caller that rebuilds the sail
    // has to reset them first.
    const FVector N = FaceNormal(Points.MastHead, Points.BoomEnd, Points.Gooseneck);
    AppendTwoSided(Points.MastHead, Points.BoomEnd, Points.Gooseneck, N, Vertices, Normals);
}

void OutlineToMesh(const TArray<FVector>& Outline, TArray<FVector>& Vertices, TArray<FVector>& Normals)
{
    // This happens before Outline is read, so neither output may be the same array as Outline.
    Vertices.Reset();
    Normals.Reset();
    // Five points give 3 fan triangles and so 18 vertices. The fan fills the outline exactly when
    // it is convex.
    for (int32 K = 1; K + 1 < Outline.Num(); ++K)
    {
        const FVector N = FaceNormal(Outline[0], Outline[K], Outline[K + 1]);
        AppendTwoSided(Outline[0], Outline[K], Outline[K + 1], N, Vertices, Normals);
    }
}

FVector RotateAboutHinge(const FPoint3& Point, const FPoint3& Pivot, const FPoint3& Axis, double CosTurn,
                         double SinTurn)
{
    const FPoint3 V{Point.X - Pivot.X, Point.Y - Pivot.Y, Point.Z - Pivot.Z};
    // The term Axis * K restores the part of V along the axis that the cosine factor shrinks, so
    // distances along the hinge do not change.
    const double K = (Axis.X * V.X + Axis.Y * V.Y + Axis.Z * V.Z) * (1.0 - CosTurn);
    const FPoint3 Cross{Axis.Y * V.Z - Axis.Z * V.Y, Axis.Z * V.X - Axis.X * V.Z, Axis.X * V.Y - Axis.Y * V.X};
    const FPoint3 Turned{Pivot.X + V.X * CosTurn + Cross.X * SinTurn + Axis.X * K,
                         Pivot.Y + V.Y * CosTurn + Cross.Y * SinTurn + Axis.Y * K,
                         Pivot.Z + V.Z * CosTurn + Cross.Z * SinTurn + Axis.Z * K};
    // Converted only after the turn, because the engine frame mirrors y and would reverse the
    // sense of rotation.
    return ToEngineLocation(Turned);
}

FSailRudderDrawing ComputeRudderDrawing(const FRigGeometry& Rig, double RudderAngle)
{
    const FPoint3& Root = Rig.RudderRoot;
    const FPoint3 D{Rig.RudderTip.X - Root.X, Rig.RudderTip.Y - Root.Y, Rig.RudderTip.Z - Root.Z};
    const double Length = std::sqrt(D.X * D.X + D.Y * D.Y + D.Z * D.Z);
    // The axis runs from root to tip, so the sign of the turn relies on the tip lying above the
    // root. With the zero axis, RotateAboutHinge merely scales a point's offset from the root by
    // the cosine.
    const FPoint3 Axis = Length >= 1e-12 ? FPoint3{D.X / Length, D.Y / Length, D.Z / Length} : FPoint3{};
    // The body frame's z is up and y to port, so a turn by minus the angle swings the blade aft to port.
    const double Cos = std::cos(-RudderAngle);
    const double Sin = std::sin(-RudderAngle);
    // For an upright hinge at the origin and an angle of 0.1, the point (-1, 0, 0) goes to about
    // (-0.995, 0.0998, 0).
    const auto Turn = [&](const FPoint3& P) { return RotateAboutHinge(P, Root, Axis, Cos, Sin); };

    FSailRudderDrawing Drawing;
    // A negative count gives no blade, and a count above 16 reads just the first 16 points.
    const int32 Count = FMath::Clamp(Rig.OutlineCount, 0, 16);
    Drawing.BladePoints.Reserve(Count);
    for (int32 I = 0; I < Count; ++I)
    {
        Drawing.BladePoints.Add(Turn(Rig.Outline[I]));
    }
    Drawing.Heel = Turn(Rig.RudderRoot);
    Drawing.Head = Turn(Rig.RudderTip);
    Drawing.TillerRoot = Turn(Rig.TillerRoot);
    Drawing.TillerEnd = Turn(Rig.TillerEnd);
    return Drawing;
}

namespace
{
// The rotation whose local axes are the orthonormal, right-handed X, Y and Z (Shepperd's method:
// the square root is taken of the largest of the four candidates, which keeps it well away from 0).
FQuat QuatFromAxes(const FVector& X, const FVector& Y, const FVector& Z)
{
    // Each row holds one local axis in parent coordinates. Q is stored in the order x, y, z, w.
    const double M[3][3] = {{X.X, X.Y, X.Z}, {Y.X, Y.Y, Y.Z}, {Z.X, Z.Y, Z.Z}};
    const double Trace = M[0][0] + M[1][1] + M[2][2];
    double Q[4];
    if (Trace > 0.0)
    {
        // A quarter turn about z has trace 1, so S is about 0.354 and both z and w come out as
        // 0.707.
        const double S = 0.5 / std::sqrt(Trace + 1.0);
        Q[3] = 0.25 / S;
        Q[0] = (M[1][2] - M[2][1]) * S;
        Q[1] = (M[2][0] - M[0][2]) * S;
        Q[2] = (M[0][1] - M[1][0]) * S;
    }
    else
    {
        int32 I = 0;
        if (M[1][1] > M[0][0])
        {
            I = 1;
        }
        if (M[2][2] > M[I][I])
        {
            I = 2;
        }
        const int32 J = (I + 1) % 3;
        const int32 K = (J + 1) % 3;
        const double Root = std::sqrt(M[I][I] - (M[J][J] + M[K][K]) + 1.0);
        const double S = 0.5 / Root;
        Q[I] = 0.5 * Root;
        Q[3] = (M[J][K] - M[K][J]) * S;
        Q[J] = (M[I][J] + M[J][I]) * S;
        Q[K] = (M[I][K] + M[K][I]) * S;
    }
    return FQuat(Q[0], Q[1], Q[2], Q[3]);
}
} // namespace

bool ComputeCylinderTransform(const FBox& MeshBounds, const FVector& A, const FVector& B, double Diameter,
                              FTransform& OutTransform)
{
    const FVector D = B - A;
    const double Length = D.Size();
    // Written so that a length that is not a number is refused as well.
    if (!(Length >= static_cast<double>(UE_KINDA_SMALL_NUMBER)) || !FMath::IsFinite(Length) || !MeshBounds.IsValid)
    {
        return false;
    }
    const FVector Size = MeshBounds.GetSize();
    // Each size is a divisor below, and the negated test also refuses one that is not a number.
    if (!(Size.X > 0.0 && Size.Y > 0.0 && Size.Z > 0.0))
    {
        return false;
    }
    const FVector W = D / Length;
    // World up as the reference, or world x when the axis is within 1e-4 of vertical.
    const double NearVertical = 1.0 - static_cast<double>(UE_KINDA_SMALL_NUMBER);
    // A reference parallel to the axis would make the cross product below zero and leave no
    // direction for AxisX.
    const FVector Reference = std::fabs(W.Z) >= NearVertical ? FVector(1.0, 0.0, 0.0) : FVector(0.0, 0.0, 1.0);
    const FVector AxisX = (Reference ^ W).GetSafeNormal();
    // W ^ AxisX, in this order, makes the three axes right-handed, as QuatFromAxes requires.
    const FVector AxisY = W ^ AxisX;
    const FQuat Rotation = QuatFromAxes(AxisX, AxisY, W);

    const FVector Scale(Diameter / Size.X, Diameter / Size.Y, Length / Size.Z);
    const FVector Centre = MeshBounds.GetCenter();
    // The transform scales, then rotates, then moves, so the bottom centre is scaled here before
    // it is rotated. A mesh 100 cm high, centred on its origin and stretched to 700 cm, has its
    // anchor at z = -350, which puts its origin 350 cm from A towards B.
    const FVector Anchor(Centre.X * Scale.X, Centre.Y * Scale.Y, MeshBounds.Min.Z * Scale.Z);
    OutTransform = FTransform(Rotation, A - Rotation.RotateVector(Anchor), Scale);
    return true;
}

void PlaceCylinderBetween(UStaticMeshComponent* Component, const FVector& A, const FVector& B, double Diameter)
{
    const UStaticMesh* Mesh = Component ? Component->GetStaticMesh() : nullptr;
    FTransform Transform;
    if (Mesh && ComputeCylinderTransform(Mesh->GetBoundingBox(), A, B, Diameter, Transform))
    {
        Component->SetRelativeTransform(Transform);
    }
}
