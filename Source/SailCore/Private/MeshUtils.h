// Triangle lists of the hull and the operations the generator and the physics share on them.
// Lists are built on the port side (y >= 0) and mirrored to starboard by negating y and reversing
// the corner order. A triangle faces the side from which its corners run counter-clockwise: its
// normal is (B - A) x (C - A).
#pragma once

#include "SailCore.h"

#include <array>
#include <cstdint>
#include <vector>

// Three corners, metres, in whichever frame the list is in; corner order is significant.
struct FHullTriangle
{
    FPoint3 A;
    FPoint3 B;
    FPoint3 C;
};

using FTriangleList = std::vector<FHullTriangle>;

// Shared vertices: each position once, in order of first appearance; triangles index them in the
// order and corner order of the list they were built from.
struct FIndexedMesh
{
    std::vector<FPoint3> Vertices;
    std::vector<std::array<int32_t, 3>> Triangles;
};

// A point pair of a strip: A and B lie on the port side; the strip is mirrored to starboard.
struct FPointPair
{
    FPoint3 A;
    FPoint3 B;
};

// The point mirrored to starboard: y negated.
FPoint3 Mirror(const FPoint3& P);

// Appends (A, B, C) unless its normal's squared length is 0 or not a number.
void AddTriangle(FTriangleList& List, const FPoint3& A, const FPoint3& B, const FPoint3& C);
// (A, B, C) then (A, C, D).
void AddQuad(FTriangleList& List, const FPoint3& A, const FPoint3& B, const FPoint3& C, const FPoint3& D);
// The quad and its starboard image with the corner order reversed, so both face outward.
void AddMirroredQuad(FTriangleList& List, const FPoint3& A, const FPoint3& B, const FPoint3& C, const FPoint3& D);
// Between each pair (A, B) and the next (A', B'): the mirrored quad (A, B, B', A') and the quad that
// crosses the centreline, (m(A), A, A', m(A')) when bCrossFirst, else (B, m(B), m(B'), B').
void AddPairStrip(FTriangleList& List, const std::vector<FPointPair>& Pairs, bool bCrossFirst);

// Sum of A . (B x C) / 6: the enclosed volume of a closed list facing outward, m^3.
double ComputeEnclosedVolume(const FTriangleList& List);
// Sum of the triangles' area vectors (B - A) x (C - A) / 2, m^2.
FPoint3 ComputeMeshAreaVector(const FTriangleList& List);
// Every corner plus Offset, same order.
FTriangleList TranslateTriangles(const FTriangleList& List, const FPoint3& Offset);
// Merges exactly equal positions (0 and -0 are equal).
FIndexedMesh BuildIndexedMesh(const FTriangleList& List);

// Closed box of the given full sizes centred at the origin, 12 triangles facing outward.
FTriangleList MakeBoxMesh(double SizeX, double SizeY, double SizeZ);
// Closed simple hull: parabolic waterline, square-root sections below z = 0, vertical sides up to a
// flat deck at Freeboard. Empty for dimensions not finite and positive, StationCount < 2 or
// LevelCount < 1.
FTriangleList MakeTestHullMesh(double Length, double Beam, double Draft, double Freeboard, int32_t StationCount,
                               int32_t LevelCount);
