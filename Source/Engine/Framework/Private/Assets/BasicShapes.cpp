/*
 * Generates the cylinder and cone meshes by appending vertices and triangles to a UStaticMesh.
 * AddSide and AddDisc each take the current vertex count as their base index, so parts can follow
 * one another in any order. Parts share no vertices, which lets the side and a cap have different
 * normals along the same rim. Build is called once, after the last part is in.
 */
#include "Assets/BasicShapes.h"

#include "Engine/StaticMesh.h"

namespace
{
constexpr int32 Sides = 32;
constexpr double Radius = 50.0;
constexpr double HalfHeight = 50.0;

// The three arrays grow together, so one index names the same vertex in all of them.
void AddVertex(UStaticMesh& Mesh, const FVector& Position, const FVector& Normal, const FVector2D& UV)
{
    Mesh.Positions.Add(Position);
    Mesh.Normals.Add(Normal);
    Mesh.UVs.Add(UV);
}

void AddTriangle(UStaticMesh& Mesh, uint32 A, uint32 B, uint32 C)
{
    Mesh.Indices.Add(A);
    Mesh.Indices.Add(B);
    Mesh.Indices.Add(C);
}

// Side 8 of 32 is a quarter turn, at about (0, 50, Z); side 32 comes back to side 0.
FVector RimPoint(int32 Side, double Z)
{
    const double Angle = 2.0 * UE_PI * Side / Sides;
    return FVector(Radius * std::cos(Angle), Radius * std::sin(Angle), Z);
}

// A flat disc at height Z facing up (+1) or down (-1). Seen from above in the engine's left-handed
// frame, increasing angle runs clockwise, so the up-facing fan takes the angles in increasing order.
void AddDisc(UStaticMesh& Mesh, double Z, double Facing)
{
    const uint32 Centre = static_cast<uint32>(Mesh.Positions.Num());
    const FVector Normal(0.0, 0.0, Facing);
    AddVertex(Mesh, FVector(0.0, 0.0, Z), Normal, FVector2D(0.5, 0.5));
    // The loop includes Sides, giving 33 rim vertices, so the last triangle can use First + 1
    // without wrapping round.
    for (int32 Side = 0; Side <= Sides; ++Side)
    {
        const FVector Point = RimPoint(Side, Z);
        // Maps X and Y from -50..50 to 0..1, so the disc fills a circle in the texture square.
        AddVertex(Mesh, Point, Normal, FVector2D(0.5 + Point.X / (2.0 * Radius), 0.5 + Point.Y / (2.0 * Radius)));
    }
    for (int32 Side = 0; Side < Sides; ++Side)
    {
        const uint32 First = Centre + 1 + static_cast<uint32>(Side);
        if (Facing > 0.0)
        {
            AddTriangle(Mesh, Centre, First, First + 1);
        }
        else
        {
            // Swapping the rim vertices reverses the winding, so the triangle faces down.
            AddTriangle(Mesh, Centre, First + 1, First);
        }
    }
}

// The side from the rim at the bottom to the rim (or apex) at the top; TopRadius 0 makes a cone.
void AddSide(UStaticMesh& Mesh, double TopRadius)
{
    const uint32 First = static_cast<uint32>(Mesh.Positions.Num());
    // The normal's rise per unit outward: 0 for the cylinder, 50 / 100 = 0.5 for the cone. There
    // (1, 0, 0.5) is perpendicular to the side line (-50, 0, 100).
    const double Slope = (Radius - TopRadius) / (2.0 * HalfHeight);
    // The first column is repeated at the end because U is 0 there and 1 here, though the
    // positions meet.
    for (int32 Side = 0; Side <= Sides; ++Side)
    {
        const FVector Bottom = RimPoint(Side, -HalfHeight);
        const FVector Outward = FVector(Bottom.X, Bottom.Y, 0.0).GetSafeNormal();
        const FVector Normal = (Outward + FVector(0.0, 0.0, Slope)).GetSafeNormal();
        const FVector Top(Outward.X * TopRadius, Outward.Y * TopRadius, HalfHeight);
        const double U = static_cast<double>(Side) / Sides;
        AddVertex(Mesh, Bottom, Normal, FVector2D(U, 1.0));
        AddVertex(Mesh, Top, Normal, FVector2D(U, 0.0));
    }
    for (int32 Side = 0; Side < Sides; ++Side)
    {
        // Vertices lie in bottom, top pairs, so the next column starts two further on.
        const uint32 B0 = First + 2 * static_cast<uint32>(Side);
        const uint32 T0 = B0 + 1;
        const uint32 B1 = B0 + 2;
        const uint32 T1 = B0 + 3;
        AddTriangle(Mesh, B0, B1, T0);
        // For a cone T0 and T1 are both at the apex, so this triangle has no area.
        AddTriangle(Mesh, B1, T1, T0);
    }
}
} // namespace

UStaticMesh* BuildCylinderMesh(UObject* Outer)
{
    UStaticMesh* Mesh = NewObject<UStaticMesh>(Outer, TEXT("Cylinder"));
    AddSide(*Mesh, Radius);
    AddDisc(*Mesh, HalfHeight, 1.0);
    AddDisc(*Mesh, -HalfHeight, -1.0);
    Mesh->Build();
    return Mesh;
}

UStaticMesh* BuildConeMesh(UObject* Outer)
{
    UStaticMesh* Mesh = NewObject<UStaticMesh>(Outer, TEXT("Cone"));
    // The side closes at the apex, so only the bottom needs a disc.
    AddSide(*Mesh, 0.0);
    AddDisc(*Mesh, -HalfHeight, -1.0);
    Mesh->Build();
    return Mesh;
}
