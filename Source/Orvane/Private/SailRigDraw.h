#pragma once

// Geometry of the rig, sail, rudder and tiller. Inputs are the boat's FRigGeometry (body frame: x
// forward, y to port, z up, metres); every result is in engine centimetres in the pawn's frame, where a
// body point (x, y, z) lies at (100 x, -100 y, 100 z).

#include "CoreMinimal.h"
#include "SailCore.h"

// The four points of mast and boom, engine cm.
struct FSailRigPoints
{
    FVector MastFoot;
    FVector MastHead;
    FVector Gooseneck; // the boom's inner end, on the mast
    FVector BoomEnd;
};

// The rudder blade and tiller turned about the hinge line, engine cm.
struct FSailRudderDrawing
{
    TArray<FVector> BladePoints; // one per valid outline point, at most 16
    FVector Heel;                // RudderRoot turned: on the hinge line, so it stays put
    FVector Head;                // RudderTip turned: on the hinge line
    FVector TillerRoot;
    FVector TillerEnd;
};

// Every field of the block to zero: all lengths 0, no outline points, every point at the origin.
void ZeroRigGeometry(FRigGeometry& Rig);

// Mast foot and head, gooseneck and boom end at the boom angle (degrees; 0 points the boom straight
// aft, positive swings its end to port).
FSailRigPoints ComputeRigPoints(const FRigGeometry& Rig, double BoomAngleDeg);

// Appends the sail's triangle (mast head, boom end, gooseneck) drawn from both sides: 6 vertices and
// 6 normals, the face normal three times and then its negation three times.
void BuildSailTriangles(const FSailRigPoints& Points, TArray<FVector>& Vertices, TArray<FVector>& Normals);

// Empties both arrays (keeping their storage) and fills them with the outline's fan from its first
// point, every fan triangle drawn from both sides. Fewer than three points give nothing.
void OutlineToMesh(const TArray<FVector>& Outline, TArray<FVector>& Vertices, TArray<FVector>& Normals);

// A body-frame point (m) turned about the line through Pivot along the unit Axis by the angle whose
// cosine and sine are given (Rodrigues' rotation), as engine cm.
FVector RotateAboutHinge(const FPoint3& Point, const FPoint3& Pivot, const FPoint3& Axis, double CosTurn,
                         double SinTurn);

// Blade and tiller at the rudder angle (radians): a positive angle moves what lies aft of the hinge to
// port and the tiller, forward of it, to starboard. A hinge shorter than 1e-12 m has the zero axis.
FSailRudderDrawing ComputeRudderDrawing(const FRigGeometry& Rig, double RudderAngle);

// The relative transform that stretches a mesh with local bounds MeshBounds from A to B (engine cm,
// the parent's frame): the centre of its bottom face at A, its z axis towards B, its cross-section
// Diameter x Diameter (cm). False, with OutTransform untouched, when A and B are closer than 1e-4 cm
// or their distance is not finite, or when the bounds are empty or flat along an axis.
bool ComputeCylinderTransform(const FBox& MeshBounds, const FVector& A, const FVector& B, double Diameter,
                              FTransform& OutTransform);

class UStaticMeshComponent;

// Stretches the component's static mesh from A to B (engine cm, its parent's frame) with a cross-section
// of Diameter x Diameter cm by setting its relative transform; without a mesh, or where
// ComputeCylinderTransform refuses, the component keeps its transform.
void PlaceCylinderBetween(UStaticMeshComponent* Component, const FVector& A, const FVector& B, double Diameter);
