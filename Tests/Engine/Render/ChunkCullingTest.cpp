#include "RenderTestContext.h"

#include <string>

namespace
{
class ChunkCullingTest : public FRenderTestBase
{
protected:
    TArray<FColor> RenderWith(FGpuMesh& Mesh, const FMaterialProgram& Program, const FRenderView& View,
                              const FMaterialParameters* Parameters = nullptr,
                              const FTransform& Transform = FTransform())
    {
        FRenderScene Scene = MakeScene();
        Scene.View = View;
        FMeshDrawItem& Item = Scene.Meshes.Emplace_GetRef();
        Item.Mesh = &Mesh;
        Item.Material = &Program;
        Item.Parameters = Parameters;
        Item.LocalToWorld = Transform;
        return Render(Scene);
    }
};

// A floor of Cells x Cells squares of 25 cm at z = -100 centred on the origin, facing up (or down, a
// ceiling), coloured by position so every part of it looks different.
FGpuMeshData Floor(int32 Cells, bool bFacingDown = false)
{
    FGpuMeshData Data;
    const double Half = Cells * 25.0 * 0.5;
    for (int32 Y = 0; Y <= Cells; ++Y)
    {
        for (int32 X = 0; X <= Cells; ++X)
        {
            Data.Positions.Add(FVector(X * 25.0 - Half, Y * 25.0 - Half, -100.0));
            Data.Colors.Add(FLinearColor(static_cast<float>(X) / Cells, static_cast<float>(Y) / Cells, 0.5f));
        }
    }
    for (int32 Y = 0; Y < Cells; ++Y)
    {
        for (int32 X = 0; X < Cells; ++X)
        {
            const int32 K0 = Y * (Cells + 1) + X, K1 = K0 + 1, K2 = K0 + Cells + 2, K3 = K0 + Cells + 1;
            // (C - A) x (B - A) points up (+z) for both; reversed, down.
            if (bFacingDown)
            {
                Data.Indices.Append({K0, K1, K2, K0, K2, K3});
            }
            else
            {
                Data.Indices.Append({K0, K2, K1, K0, K3, K2});
            }
        }
    }
    return Data;
}

const char* const CulledSource = R"(
#pragma vertex_displacement_bound 0 0 0
void MaterialVertex(inout FMaterialVertex V) {}
vec4 MaterialPixel(FMaterialPixel P) { return P.Color; }
)";

// Lifts the mesh by "Lift" cm; its bound grows with the parameter.
const char* const LiftedSource = R"(
#pragma vertex_displacement_bound 0 0 0 per Lift 0 0 1
uniform float Lift;
void MaterialVertex(inout FMaterialVertex V) { V.WorldPosition.z += Lift; }
vec4 MaterialPixel(FMaterialPixel P) { return P.Color; }
)";

TEST_F(ChunkCullingTest, ChunksCoverEveryTriangleOnceInOrderWithinTheirBounds)
{
    const FGpuMeshData Data = Floor(40); // 3200 triangles
    FGpuMesh Mesh;
    Mesh.Create(Data);
    for (int32 Pass = 0; Pass < 2; ++Pass) // as made, then reordered for a heavy vertex function
    {
        const TArray<FGpuMeshChunk>& Chunks = Mesh.GetChunks();
        ASSERT_EQ(Chunks.Num(), (3200 + FGpuMesh::ChunkTriangles - 1) / FGpuMesh::ChunkTriangles);
        int32 Next = 0;
        for (const FGpuMeshChunk& Chunk : Chunks)
        {
            EXPECT_EQ(Chunk.FirstIndex, Next);
            EXPECT_EQ(Chunk.IndexCount % 3, 0);
            EXPECT_TRUE(Chunk.Bounds.IsValid);
            EXPECT_EQ(Chunk.Bounds.Min.Z, -100.0);
            Next += Chunk.IndexCount;
        }
        EXPECT_EQ(Next, Mesh.GetIndexCount());
        Mesh.PrepareForHeavyVertex();
    }
}

// Culling by parts never changes the picture: the same floor with a material that states its bound
// and one that does not, from views that see all, part or none of it.
TEST_F(ChunkCullingTest, CulledDrawsMatchWholeDrawsPixelForPixel)
{
    FGpuMesh Mesh;
    Mesh.Create(Floor(64));
    ASSERT_GT(Mesh.GetChunks().Num(), 8);
    std::unique_ptr<FMaterialProgram> Culled = Material(CulledSource);
    std::unique_ptr<FMaterialProgram> Whole = Material(VertexColorSource);
    FVector Bound;
    ASSERT_TRUE(Culled->GetDisplacementBound(FMaterialParameters(), Bound));
    ASSERT_FALSE(Whole->GetDisplacementBound(FMaterialParameters(), Bound));
    struct FViewCase
    {
        FVector Location;
        FRotator Rotation;
        double FieldOfView;
    };
    const FViewCase Views[] = {
        {FVector(0, 0, 0), FRotator(-30, 0, 0), 90},     {FVector(0, 0, 0), FRotator(-60, 135, 0), 60},
        {FVector(-900, 0, 50), FRotator(-10, 0, 0), 40}, {FVector(300, 300, 0), FRotator(-45, -160, 20), 110},
        {FVector(0, 0, 0), FRotator(0, 0, 0), 30},       {FVector(0, 0, 0), FRotator(80, 0, 0), 90}};
    for (const FViewCase& Case : Views)
    {
        FRenderView View;
        View.Location = Case.Location;
        View.Rotation = Case.Rotation;
        View.FieldOfViewDeg = Case.FieldOfView;
        const TArray<FColor> A = RenderWith(Mesh, *Culled, View);
        const TArray<FColor> B = RenderWith(Mesh, *Whole, View);
        int32 Differ = 0, Drawn = 0;
        for (int32 I = 0; I < A.Num(); ++I)
        {
            Differ += A[I] != B[I];
            Drawn += B[I] != FColor(0, 0, 0, 255);
        }
        EXPECT_EQ(Differ, 0) << "view from " << *Case.Location.ToString() << " " << *Case.Rotation.ToString();
        if (Case.Rotation.Pitch < 0)
        {
            EXPECT_GT(Drawn, 0) << "the floor is in this view";
        }
    }
}

// A mesh behind the view lifted into it by its material is drawn: the bound grows with the parameter,
// through the mesh's transform too.
TEST_F(ChunkCullingTest, ParameterGrownBoundKeepsALiftedMeshInView)
{
    FGpuMesh Mesh;
    Mesh.Create(Floor(64, true));
    std::unique_ptr<FMaterialProgram> Lifted = Material(LiftedSource);
    // Looking straight up: the ceiling is drawn only when it ends up above the camera.
    FRenderView View;
    View.Rotation = FRotator(90, 0, 0);
    View.FieldOfViewDeg = 60;
    struct FCase
    {
        float Lift;
        double FloorZ;
        bool bDrawn;
    };
    const FCase Cases[] = {{0.0f, 0.0, false}, {400.0f, 0.0, true}, {-400.0f, 0.0, false}, {900.0f, -500.0, true}};
    for (const FCase& Case : Cases)
    {
        FMaterialParameters Parameters;
        Parameters.Scalars.Add(TEXT("Lift"), Case.Lift);
        FVector Bound;
        ASSERT_TRUE(Lifted->GetDisplacementBound(Parameters, Bound));
        EXPECT_EQ(Bound, FVector(0, 0, std::fabs(Case.Lift)));
        const TArray<FColor> Pixels =
            RenderWith(Mesh, *Lifted, View, &Parameters, FTransform(FVector(0, 0, Case.FloorZ)));
        int32 Drawn = 0;
        for (const FColor& C : Pixels)
        {
            Drawn += C != FColor(0, 0, 0, 255);
        }
        EXPECT_EQ(Drawn > 0, Case.bDrawn) << "lift " << Case.Lift << " floor at " << Case.FloorZ;
    }
}

// A heavy vertex function waving the floor by "Phase"; the pre-pass of a culled draw computes only the
// rows of vertices its drawn parts use.
const char* const HeavyWaveBody = R"(
#pragma heavy_vertex
uniform float Phase;
void MaterialVertex(inout FMaterialVertex V)
{
    float S = sin(V.LocalPosition.x * 0.02 + Phase);
    V.WorldPosition.z += 40.0 * S;
    V.WorldNormal = normalize(vec3(-0.8 * cos(V.LocalPosition.x * 0.02 + Phase), 0.0, 1.0));
}
vec4 MaterialPixel(FMaterialPixel P) { return vec4(P.Color.rg, P.WorldNormal.x * 0.5 + 0.5, 1.0); }
)";

// Each culled draw comes first at a new phase, after a whole draw at the old one left every row of the
// pre-pass at the old phase: a vertex the culled draw needed but did not compute would show the old
// wave. The floor's 25921 vertices fill 26 rows of the vertex textures; narrow views see few of them.
TEST_F(ChunkCullingTest, CulledHeavyDrawsComputeEveryVertexTheyDraw)
{
    FGpuMesh Mesh;
    Mesh.Create(Floor(160));
    const std::string CulledSource = std::string("#pragma vertex_displacement_bound 0 0 40\n") + HeavyWaveBody;
    std::unique_ptr<FMaterialProgram> Culled = Material(CulledSource.c_str());
    std::unique_ptr<FMaterialProgram> Whole = Material(HeavyWaveBody);
    ASSERT_TRUE(Culled && Culled->HasHeavyVertex());
    ASSERT_TRUE(Whole && Whole->HasHeavyVertex());
    const FRotator Views[] = {FRotator(-30, 0, 0),   FRotator(-50, 120, 0), FRotator(-20, -100, 0), FRotator(-89, 0, 0),
                              FRotator(-35, 200, 0), FRotator(-25, 45, 0),  FRotator(-40, -135, 0)};
    float Phase = 0.0f;
    for (const FRotator& Rotation : Views)
    {
        FRenderView View;
        View.Rotation = Rotation;
        View.FieldOfViewDeg = 25;
        FMaterialParameters Parameters;
        Parameters.Scalars.Add(TEXT("Phase"), Phase += 1.3f);
        const TArray<FColor> A = RenderWith(Mesh, *Culled, View, &Parameters);
        const TArray<FColor> B = RenderWith(Mesh, *Whole, View, &Parameters);
        int32 Differ = 0, Drawn = 0;
        for (int32 I = 0; I < A.Num(); ++I)
        {
            Differ += A[I] != B[I];
            Drawn += B[I] != FColor(0, 0, 0, 255);
        }
        EXPECT_EQ(Differ, 0) << *Rotation.ToString();
        EXPECT_GT(Drawn, 0) << *Rotation.ToString();
    }
}

TEST_F(ChunkCullingTest, DisplacementBoundDeclarations)
{
    struct FCase
    {
        const char* Pragma;
        bool bBound;
        FVector Expected; // with the parameter "Height" at -2
    };
    const FCase Cases[] = {
        {"", false, FVector::ZeroVector},
        {"#pragma vertex_displacement_bound 1 2 3", true, FVector(1, 2, 3)},
        {"#pragma vertex_displacement_bound 1 2 3 per Height 0 0 10", true, FVector(1, 2, 23)},
        {"#pragma vertex_displacement_bound 0 0 0 per Missing 5 5 5", true, FVector(0, 0, 0)},
        {"#pragma vertex_displacement_bound 1 2", false, FVector::ZeroVector},
        {"#pragma vertex_displacement_bound -1 0 0", false, FVector::ZeroVector},
        {"#pragma vertex_displacement_bound 1 2 3 per Height", false, FVector::ZeroVector},
        {"#pragma vertex_displacement_bound 1 2 3 by Height 1 1 1", false, FVector::ZeroVector},
    };
    FMaterialParameters Parameters;
    Parameters.Scalars.Add(TEXT("Height"), -2.0f);
    for (const FCase& Case : Cases)
    {
        const std::string Source = std::string(Case.Pragma) + "\n" + VertexColorSource;
        std::unique_ptr<FMaterialProgram> Program = Material(Source.c_str());
        ASSERT_TRUE(Program) << Case.Pragma;
        FVector Bound;
        EXPECT_EQ(Program->GetDisplacementBound(Parameters, Bound), Case.bBound) << Case.Pragma;
        if (Case.bBound)
        {
            EXPECT_EQ(Bound, Case.Expected) << Case.Pragma;
        }
    }
    FMaterialParameters NotFinite;
    NotFinite.Scalars.Add(TEXT("Height"), std::numeric_limits<float>::quiet_NaN());
    std::unique_ptr<FMaterialProgram> Program =
        Material((std::string(Cases[2].Pragma) + "\n" + VertexColorSource).c_str());
    FVector Bound;
    EXPECT_FALSE(Program->GetDisplacementBound(NotFinite, Bound)) << "a bound that is not finite culls nothing";
}
} // namespace
