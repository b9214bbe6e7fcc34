// The boat pawn's drawing built at begin-play: the hull's two sections and the rig's parts.

#include "Components/ProceduralMeshComponent.h"
#include "SailBoatPawn.h"
#include "SailHullDraw.h"
#include "SailRigDraw.h"

namespace
{
// Cylinder diameters of the parts placed once, cm.
constexpr double MastDiameter = 25.0;
constexpr double StockDiameter = 12.0;
} // namespace

void ASailBoatPawn::BuildHullMesh()
{
    // The core's lists are in the body frame, so the sections sit in the pawn's frame as they are.
    const TArray<FVector> Closed =
        ToEngineTriangles(GetHullVertices(Driver.Boat), GetHullVertexCount(Driver.Boat), false);
    const FPoint3* Topsides = GetTopsidesVertices(Driver.Boat);
    const int32 TopsidesCount = GetTopsidesVertexCount(Driver.Boat);
    const TArray<FVector> Outer = ToEngineTriangles(Topsides, TopsidesCount, false);
    const TArray<FVector> Inner = ToEngineTriangles(Topsides, TopsidesCount, true);

    // One weld over the closed hull and the topsides' outer faces, so that their normals are shared
    // across the seam between them; the inner faces are welded among themselves.
    TArray<FVector> OuterSurface = Closed;
    OuterSurface.Append(Outer);
    const TArray<FVector> OuterNormals = ComputeCornerNormals(OuterSurface, HullSmoothingAngleDeg);
    const TArray<FVector> InnerNormals = ComputeCornerNormals(Inner, HullSmoothingAngleDeg);

    const TArray<FVector> ClosedNormals(OuterNormals.GetData(), Closed.Num());
    HullMesh->CreateMeshSection_LinearColor(0, Closed, MakeSequentialIndices(Closed.Num()), ClosedNormals,
                                            TArray<FVector2D>(), ComputeHullVertexColors(Closed),
                                            TArray<FProcMeshTangent>(), false);

    TArray<FVector> TopsideVertices = Outer;
    TopsideVertices.Append(Inner);
    TArray<FVector> TopsideNormals(OuterNormals.GetData() + Closed.Num(), Outer.Num());
    TopsideNormals.Append(InnerNormals);
    TArray<FLinearColor> TopsideColors;
    TopsideColors.Init(HullPaintColor, Outer.Num());
    TopsideColors.Reserve(TopsideVertices.Num());
    for (int32 Index = 0; Index < Inner.Num(); ++Index)
    {
        TopsideColors.Add(HullInnerColor);
    }
    HullMesh->CreateMeshSection_LinearColor(1, TopsideVertices, MakeSequentialIndices(TopsideVertices.Num()),
                                            TopsideNormals, TArray<FVector2D>(), TopsideColors,
                                            TArray<FProcMeshTangent>(), false);
}

void ASailBoatPawn::BuildRigMeshes()
{
    Rig = CopyRigGeometry(Driver.Boat);

    // Mast and stock stay where they are placed here; boom, sail, blade and tiller move with every
    // display update.
    const FSailRigPoints Points = ComputeRigPoints(Rig, 0.0);
    PlaceCylinderBetween(MastMesh, Points.MastFoot, Points.MastHead, MastDiameter);

    TArray<FVector> Vertices;
    TArray<FVector> Normals;
    BuildSailTriangles(Points, Vertices, Normals);
    SailMesh->CreateMeshSection(0, Vertices, MakeSequentialIndices(Vertices.Num()), Normals, TArray<FVector2D>(),
                                TArray<FColor>(), TArray<FProcMeshTangent>(), false);

    const FSailRudderDrawing Drawing = ComputeRudderDrawing(Rig, 0.0);
    PlaceCylinderBetween(StockMesh, Drawing.Head, Drawing.TillerRoot, StockDiameter);

    OutlineToMesh(Drawing.BladePoints, Vertices, Normals);
    TArray<FLinearColor> BladeColors;
    BladeColors.Init(HullPaintColor, Vertices.Num());
    RudderMesh->CreateMeshSection_LinearColor(0, Vertices, MakeSequentialIndices(Vertices.Num()), Normals,
                                              TArray<FVector2D>(), BladeColors, TArray<FProcMeshTangent>(), false);
}
