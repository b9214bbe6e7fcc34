/*
 * Computes where the buoys lie and builds the island's ground as an indexed grid. The mesh builder
 * fits whole cells to the island's outer box, samples the seabed at each vertex for position,
 * normal and colour, then joins neighbouring vertices into triangles. Sampling is in core metres,
 * while the stored positions and normals are in the engine's frame.
 */
#include "SailMarks.h"

#include "SailConversions.h"

#include <cmath>
#include <limits>

TArray<FVector2D> ComputeBuoyPositions(const FIslandDesc& Island)
{
    TArray<FVector2D> Positions;
    Positions.Reserve(27);
    // A row of 21 buoys 25 m apart, from x = 15 to x = 515.
    for (int32 I = 0; I <= 20; ++I)
    {
        Positions.Add(FVector2D(15.0 + 25.0 * I, 15.0));
    }
    for (int32 I = 0; I < 6; ++I)
    {
        // Steps of 60 degrees in radians, starting due east of the centre, on an ellipse 1.6 times
        // the island's radii.
        const double Theta = 1.0471975511965976 * I;
        Positions.Add(FVector2D(Island.CentreX + std::cos(Theta) * Island.RadiusX * 1.6,
                                Island.CentreY + std::sin(Theta) * Island.RadiusY * 1.6));
    }
    return Positions;
}

namespace
{
double SmoothStep(double A, double B, double V)
{
    if (V < A)
    {
        return 0.0;
    }
    if (V >= B)
    {
        return 1.0;
    }
    // Reached only when A < B for numeric input, so the division is never by zero; a NaN passes
    // both tests and comes out as NaN.
    const double T = (V - A) / (B - A);
    return T * T * (3.0 - 2.0 * T);
}

FLinearColor LerpColor(const FLinearColor& A, const FLinearColor& B, float Alpha)
{
    return FLinearColor(FMath::Lerp(A.R, B.R, Alpha), FMath::Lerp(A.G, B.G, Alpha), FMath::Lerp(A.B, B.B, Alpha), 1.0f);
}

constexpr FLinearColor SeaFloorColor{0.30f, 0.27f, 0.18f, 1.0f};
constexpr FLinearColor BeachColor{0.45f, 0.38f, 0.22f, 1.0f};
constexpr FLinearColor GrassColor{0.08f, 0.16f, 0.04f, 1.0f};
constexpr FLinearColor RockColor{0.18f, 0.17f, 0.16f, 1.0f};

// Sand to beach by height at the waterline, grass to rock by slope, and the two by height up the hill.
FLinearColor GroundColor(double Height, double Slope)
{
    const float Wet = static_cast<float>(SmoothStep(-1.0, 0.0, Height));
    const float Steep = static_cast<float>(SmoothStep(0.5, 0.7, Slope));
    const float High = static_cast<float>(SmoothStep(0.5, 6.0, Height));
    // Below 0.5 m High is 0 and slope has no effect: at 0.25 m the result is plain beach. At 3.25
    // m High is 0.5, an even mix of beach and the slope's colour.
    return LerpColor(LerpColor(SeaFloorColor, BeachColor, Wet), LerpColor(GrassColor, RockColor, Steep), High);
}

// Cells along one axis of the island's box for the step; 0 when more than a mesh can index.
int32 IslandCells(double OuterRadius, double Step)
{
    // Rounding up keeps cells no wider than the step: a radius of 12 and a step of 5 give 5 cells
    // of 4.8 m. The small subtraction stops rounding noise from adding a cell to an exact fit.
    const double Cells = FMath::Max(std::ceil(2.0 * OuterRadius / Step - 1e-9), 1.0);
    return Cells <= 1.0e6 ? static_cast<int32>(Cells) : 0;
}
} // namespace

FSailIslandMesh BuildIslandMesh(const FSeaHandle& Sea, double Step)
{
    FSailIslandMesh Mesh;
    if (!(Step > 0.0) || !FMath::IsFinite(Step))
    {
        return Mesh;
    }
    const FIslandDesc Island = GetIslandDesc(Sea);
    const int32 CellsX = IslandCells(Island.OuterRadiusX, Step);
    const int32 CellsY = IslandCells(Island.OuterRadiusY, Step);
    // Six indices a cell, and every one of them must be an int32.
    if (CellsX == 0 || CellsY == 0 ||
        static_cast<int64>(CellsX) * CellsY * 6 > static_cast<int64>(std::numeric_limits<int32>::max()))
    {
        return Mesh;
    }
    const int32 RowVertices = CellsX + 1;
    const int32 Rows = CellsY + 1;
    // Spacing is taken from the cell count, not the step, so the last row and column land on the
    // box's edge.
    const double SpacingX = 2.0 * Island.OuterRadiusX / CellsX;
    const double SpacingY = 2.0 * Island.OuterRadiusY / CellsY;
    const double X0 = Island.CentreX - Island.OuterRadiusX;
    const double Y0 = Island.CentreY - Island.OuterRadiusY;

    // This fits an int32 because the index count does: with at least one cell each way, there are
    // at most four vertices per cell.
    const int32 VertexCount = RowVertices * Rows;
    Mesh.Vertices.Reserve(VertexCount);
    Mesh.Normals.Reserve(VertexCount);
    Mesh.VertexColors.Reserve(VertexCount);
    for (int32 R = 0; R < Rows; ++R)
    {
        const double Y = Y0 + R * SpacingY;
        for (int32 C = 0; C < RowVertices; ++C)
        {
            const double X = X0 + C * SpacingX;
            const double H = SampleSeabedHeight(Sea, X, Y);
            const double West = SampleSeabedHeight(Sea, X - 0.5, Y);
            const double East = SampleSeabedHeight(Sea, X + 0.5, Y);
            const double South = SampleSeabedHeight(Sea, X, Y - 0.5);
            const double North = SampleSeabedHeight(Sea, X, Y + 0.5);
            Mesh.Vertices.Add(ToEngineLocation(FPoint3{X, Y, H}));
            // Height differences over 1 m; the engine's y is the core's y reversed.
            const double F = std::sqrt((West - East) * (West - East) + (South - North) * (South - North) + 1.0);
            // The normal leans downhill. The added 1 keeps F at 1 or more, so flat ground gives
            // (0, 0, 1) without a division by zero.
            Mesh.Normals.Add(FVector((West - East) / F, (North - South) / F, 1.0 / F));
            Mesh.VertexColors.Add(GroundColor(H, std::hypot(East - West, North - South)));
        }
    }

    Mesh.Triangles.Reserve(6 * CellsX * CellsY);
    for (int32 R = 0; R < CellsY; ++R)
    {
        for (int32 C = 0; C < CellsX; ++C)
        {
            const int32 A = R * RowVertices + C;
            const int32 B = (R + 1) * RowVertices + C;
            // Both triangles face up under the engine's winding, since B lies north of A, towards
            // -Y. With two cells a row, the first cell gives 0, 1, 3 and 1, 4, 3.
            Mesh.Triangles.Append({A, A + 1, B, A + 1, B + 1, B});
        }
    }
    return Mesh;
}
