#pragma once

// Geometry of the drawn hull: triangle lists in engine centimetres, welded corner normals and the
// vertex colours that tell the underwater body, topsides, deck and inner faces apart; plus the small
// vector helpers and test shapes the boat drawing and its tests share.
//
// A triangle list is a flat array of points, three consecutive points per triangle; one or two
// trailing points belong to no triangle. Face normals follow the engine's winding: (P2 - P0) x (P1 - P0).

#include "CoreMinimal.h"
#include "SailCore.h"

// Vertex colours of the boat (linear, single precision).
inline constexpr FLinearColor HullPaintColor{0.05f, 0.045f, 0.04f, 1.0f}; // dark topsides, the default
inline constexpr FLinearColor HullBottomColor{0.55f, 0.52f, 0.45f, 1.0f}; // corners below the waterline
inline constexpr FLinearColor HullDeckColor{0.35f, 0.28f, 0.18f, 1.0f};   // faces within ~25.8 deg of up
inline constexpr FLinearColor HullInnerColor{0.45f, 0.12f, 0.08f, 1.0f};  // inner faces of the topsides

// Smoothing angle of the boat's welded normals, degrees.
inline constexpr double HullSmoothingAngleDeg = 40.0;

// A core triangle list (body frame, metres) as engine points (cm); whole triangles only, with the
// second and third corners exchanged when bSwapSecondAndThird. Empty for no points or Count <= 0.
TArray<FVector> ToEngineTriangles(const FPoint3* Points, int32 Count, bool bSwapSecondAndThird);

// Every point of a list held in metres of the core frame, as engine centimetres.
TArray<FVector> ToEnginePoints(const TArray<FVector>& Points);

// One unit normal per point: corners at exactly the same position share the area-weighted sum of the
// faces there that lie within SmoothingAngleDeg of their own face. Trailing points get (0, 0, 0).
TArray<FVector> ComputeCornerNormals(const TArray<FVector>& Points, double SmoothingAngleDeg);

// One colour per point: deck faces, then corners below z = 0, else the dark paint.
TArray<FLinearColor> ComputeHullVertexColors(const TArray<FVector>& Points);

// 0, 1, ..., Count - 1; empty for Count <= 0.
TArray<int32> MakeSequentialIndices(int32 Count);

// (P[i+2] - P[i]) x (P[i+1] - P[i]), unnormalised: its length is twice the triangle's area. The index
// is used as given; (0, 0, 0) when the list has no three points from it.
FVector TriangleAreaNormal(const TArray<FVector>& Points, int32 CornerIndex);
// Unit normal of the triangle holding the corner (safe normalisation).
FVector TriangleFaceNormal(const TArray<FVector>& Points, int32 CornerIndex);
// Unit normal of the triangle (A, B, C): the safe normalisation of (C - A) x (B - A).
FVector FaceNormal(const FVector& A, const FVector& B, const FVector& C);

// Angle between two directions, degrees in [0, 180]; a zero vector counts as perpendicular to all.
double AngleBetweenDegrees(const FVector& A, const FVector& B);
// Distance of P from the line through A and B; 0 when A equals B.
double DistanceFromLine(const FVector& P, const FVector& A, const FVector& B);

// Appends A, B, C unless the triangle has no area (or a coordinate is not a number).
void AppendTriangle(TArray<FVector>& List, const FVector& A, const FVector& B, const FVector& C);

// The 12 outward-facing triangles of a box centred on the origin, full sizes in metres, core frame.
TArray<FVector> MakeBoxTriangles(double SizeX, double SizeY, double SizeZ);

// A closed, pointed stand-in hull in the core's body frame (x forward, y to port, z up), metres: a
// parabolic waterplane, a square-root section below the waterline, straight topsides and a flat deck.
TArray<FVector> MakeSimpleHullTriangles(double Length, double Beam, double Draft, double Freeboard, int32 Stations,
                                        int32 Levels);
