/*
 * Draws tiny scenes into a 64 x 64 offscreen frame and checks single pixels to pin down the
 * renderer's conventions: winding, axes, depth, clipping, sRGB output, material parameters,
 * normals, textures and debug lines. A typical test compiles a material from source, uploads a
 * mesh, queues it with Draw, then calls Render and reads pixels with At. With the camera at the
 * origin and 90 degrees across, a point at distance X and offset y lands at column 32 + 32 * y /
 * X, which is where the sample positions come from.
 */
#include "GpuTexture.h"
#include "RenderTestContext.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace
{
class SceneRendererTest : public FRenderTestBase
{
protected:
    // Queues a mesh without drawing it. The item holds plain pointers to mesh, program and
    // parameters, so all three must outlive the Render call that uses the scene.
    void Draw(FRenderScene& Scene, FGpuMesh& Mesh, const FMaterialProgram& Program,
              const FMaterialParameters* Parameters = nullptr, const FTransform& Transform = FTransform())
    {
        FMeshDrawItem& Item = Scene.Meshes.Emplace_GetRef();
        Item.Mesh = &Mesh;
        Item.Material = &Program;
        Item.Parameters = Parameters;
        Item.LocalToWorld = Transform;
    }
};

struct FWindingCase
{
    const char* Name;
    // Swaps the last two indices of both triangles, which turns their winding around while the
    // positions and normals stay as they are.
    bool bReversed;
    bool bDrawn;
};

TEST_F(SceneRendererTest, DrawsTheFrontFaceAndCullsTheBack)
{
    const FWindingCase Cases[] = {{"(C-A)x(B-A) towards the camera", false, true},
                                  {"(C-A)x(B-A) away from the camera", true, false}};
    std::unique_ptr<FMaterialProgram> Program = Material(VertexColorSource);
    for (const FWindingCase& Case : Cases)
    {
        FGpuMeshData Data = FacingSquare(100, 40, FLinearColor(0, 1, 0));
        if (Case.bReversed)
        {
            Data.Indices = {0, 2, 1, 1, 2, 3};
        }
        FGpuMesh Mesh;
        Mesh.Create(Data);
        FRenderScene Scene = MakeScene();
        Draw(Scene, Mesh, *Program);
        const TArray<FColor> Pixels = Render(Scene);
        EXPECT_EQ(At(Pixels, 32, 32).G, Case.bDrawn ? 255 : 0) << Case.Name;
        // The middle pixel lies on the diagonal shared by both triangles. This one is well inside
        // the first triangle, since the square covers columns and rows 19.2 to 44.8.
        EXPECT_EQ(At(Pixels, 20, 44).G, Case.bDrawn ? 255 : 0) << Case.Name << " (lower left triangle)";
    }
}

TEST_F(SceneRendererTest, LeftHandedZUpFramePutsRightAndUpWhereTheCameraLooks)
{
    // A small square to the camera's right (+y) and one above it (+z): right half and top half.
    std::unique_ptr<FMaterialProgram> Program = Material(VertexColorSource);
    FGpuMesh Right, Up;
    Right.Create(FacingSquare(100, 10, FLinearColor(1, 0, 0)));
    Up.Create(FacingSquare(100, 10, FLinearColor(0, 0, 1)));
    FRenderScene Scene = MakeScene();
    // An offset of 50 at distance 100 is half of the half-width, so the square centres on column
    // 32 + 16 = 48. The one above it centres on row 16, because row 0 is the top.
    Draw(Scene, Right, *Program, nullptr, FTransform(FVector(0, 50, 0)));
    Draw(Scene, Up, *Program, nullptr, FTransform(FVector(0, 0, 50)));
    const TArray<FColor> Pixels = Render(Scene);
    EXPECT_EQ(At(Pixels, 48, 32), FColor(255, 0, 0, 255));
    EXPECT_EQ(At(Pixels, 32, 16), FColor(0, 0, 255, 255));
    // The mirrored positions must stay black; a flipped axis would light one of them.
    EXPECT_EQ(At(Pixels, 16, 32), FColor(0, 0, 0, 255));
    EXPECT_EQ(At(Pixels, 32, 48), FColor(0, 0, 0, 255));
}

struct FDepthCase
{
    double Near;
    double Far;
};

TEST_F(SceneRendererTest, TheNearerSurfaceWinsInEitherOrderFromCentimetresToTensOfKilometres)
{
    // Distances are in centimetres, so the last pair stands at 80 km with a gap of 20 m. The gap
    // shrinks to about 0.02 percent of the distance, which a depth buffer with poorly spread
    // precision could not resolve.
    const FDepthCase Cases[] = {{12, 13},       {20, 25},           {1000, 1001},
                                {50000, 50010}, {6000000, 6001000}, {8000000, 8002000}};
    std::unique_ptr<FMaterialProgram> Program = Material(VertexColorSource);
    for (const FDepthCase& Case : Cases)
    {
        FGpuMesh NearMesh, FarMesh;
        // Half size 0.2 of the distance always covers 6.4 pixels around the middle, while the far
        // square fills the view. Pixel (4, 4) therefore shows the far one at any distance.
        NearMesh.Create(FacingSquare(Case.Near, Case.Near * 0.2, FLinearColor(1, 0, 0)));
        FarMesh.Create(FacingSquare(Case.Far, Case.Far, FLinearColor(0, 0, 1)));
        // Both orders are needed: with one alone, simply painting later items over earlier ones
        // could pass.
        for (int32 Order = 0; Order < 2; ++Order)
        {
            FRenderScene Scene = MakeScene();
            Draw(Scene, Order == 0 ? NearMesh : FarMesh, *Program);
            Draw(Scene, Order == 0 ? FarMesh : NearMesh, *Program);
            const TArray<FColor> Pixels = Render(Scene);
            EXPECT_EQ(At(Pixels, 32, 32), FColor(255, 0, 0, 255)) << "near " << Case.Near << " order " << Order;
            EXPECT_EQ(At(Pixels, 4, 4), FColor(0, 0, 255, 255)) << "far " << Case.Far << " order " << Order;
        }
    }
}

TEST_F(SceneRendererTest, ClipsOnlyInFrontOfTheNearPlane)
{
    struct FCase
    {
        double Distance;
        bool bDrawn;
    };
    // The near plane has to lie between 9 and 11 cm. The last case, at 75 km, shows that no far
    // limit cuts in before it.
    const FCase Cases[] = {{5, false}, {9, false}, {11, true}, {7500000, true}};
    std::unique_ptr<FMaterialProgram> Program = Material(VertexColorSource);
    for (const FCase& Case : Cases)
    {
        FGpuMesh Mesh;
        // The size grows with the distance, so the square spans 16 pixels each way in every case
        // and a missing pixel means clipping.
        Mesh.Create(FacingSquare(Case.Distance, Case.Distance * 0.5, FLinearColor(1, 1, 1)));
        FRenderScene Scene = MakeScene();
        Draw(Scene, Mesh, *Program);
        EXPECT_EQ(At(Render(Scene), 32, 32).R, Case.bDrawn ? 255 : 0) << Case.Distance << " cm";
    }
}

TEST_F(SceneRendererTest, LinearVertexColoursAreWrittenSRGBEncoded)
{
    // 0.002 is below the 0.0031308 threshold and takes the linear part of the curve: 0.002 * 12.92
    // * 255 rounds to 7. The value 0.5 takes the power part and gives 188.
    const float Values[] = {0.0f, 0.002f, 0.2f, 0.5f, 0.8f, 1.0f};
    std::unique_ptr<FMaterialProgram> Program = Material(VertexColorSource);
    for (float Value : Values)
    {
        FGpuMesh Mesh;
        Mesh.Create(FacingSquare(100, 50, FLinearColor(Value, Value, Value)));
        FRenderScene Scene = MakeScene();
        Draw(Scene, Mesh, *Program);
        const int32 Got = At(Render(Scene), 32, 32).R;
        EXPECT_NEAR(Got, EncodedByte(Value), 1) << "linear " << Value;
    }
}

TEST_F(SceneRendererTest, MeshWithoutColoursIsWhite)
{
    std::unique_ptr<FMaterialProgram> Program = Material(VertexColorSource);
    FGpuMeshData Data = FacingSquare(100, 50);
    Data.Colors.Empty();
    FGpuMesh Mesh;
    Mesh.Create(Data);
    FRenderScene Scene = MakeScene();
    Draw(Scene, Mesh, *Program);
    EXPECT_EQ(At(Render(Scene), 32, 32), FColor(255, 255, 255, 255));
}

// Colour is the product of both parameters, so a zero in either one gives black. Alpha is fixed at
// 1 to keep it out of the comparison.
const char* const ParameterSource = R"(
uniform vec4 Tint;
uniform float Brightness;
void MaterialVertex(inout FMaterialVertex V) {}
vec4 MaterialPixel(FMaterialPixel P) { return vec4(Tint.rgb * Brightness, 1.0); }
)";

TEST_F(SceneRendererTest, ScalarAndVectorParametersReachTheMaterialAndUnsetOnesAreZero)
{
    std::unique_ptr<FMaterialProgram> Program = Material(ParameterSource);
    EXPECT_TRUE(Program->HasParameter(TEXT("Tint")));
    EXPECT_TRUE(Program->HasParameter(TEXT("Brightness")));
    // The source above does not declare this name as a uniform, so it must not be offered as a
    // material parameter.
    EXPECT_FALSE(Program->HasParameter(TEXT("ViewProjection")));

    FGpuMesh Left, Right;
    Left.Create(FacingSquare(100, 20));
    Right.Create(FacingSquare(100, 20));
    FMaterialParameters Full, HalfRed, NoBrightness;
    Full.Vectors.Add(TEXT("Tint"), FLinearColor(1, 1, 0, 1));
    Full.Scalars.Add(TEXT("Brightness"), 1.0f);
    HalfRed.Vectors.Add(TEXT("Tint"), FLinearColor(1, 0, 0, 1));
    HalfRed.Scalars.Add(TEXT("Brightness"), 0.5f);
    // Brightness is left out on purpose. A value of 1 kept from the left square's draw would turn
    // the right one white instead of black.
    NoBrightness.Vectors.Add(TEXT("Tint"), FLinearColor(1, 1, 1, 1));

    struct FCase
    {
        const FMaterialParameters* Parameters;
        FColor Expected;
    };
    const FCase Cases[] = {{&Full, FColor(255, 255, 0, 255)},
                           {&HalfRed, FColor(EncodedByte(0.5f), 0, 0, 255)},
                           {&NoBrightness, FColor(0, 0, 0, 255)}};
    for (const FCase& Case : Cases)
    {
        // The left square is drawn with full values first, so nothing may carry over to the right one.
        FRenderScene Scene = MakeScene();
        Draw(Scene, Left, *Program, &Full, FTransform(FVector(0, -50, 0)));
        Draw(Scene, Right, *Program, Case.Parameters, FTransform(FVector(0, 50, 0)));
        const TArray<FColor> Pixels = Render(Scene);
        EXPECT_EQ(At(Pixels, 16, 32), FColor(255, 255, 0, 255));
        const FColor Got = At(Pixels, 48, 32);
        // Only red takes an in-between value, 188 for linear 0.5, and may differ by a rounding
        // step; green and blue are 0 or 255 and must match exactly.
        EXPECT_NEAR(Got.R, Case.Expected.R, 1);
        EXPECT_EQ(Got.G, Case.Expected.G);
        EXPECT_EQ(Got.B, Case.Expected.B);
    }
}

// Maps each component from -1..1 to 0..1 so that a normal can be read from the pixel; a component
// of 0 shows as linear 0.5.
const char* const NormalSource = R"(
void MaterialVertex(inout FMaterialVertex V) {}
vec4 MaterialPixel(FMaterialPixel P) { return vec4(P.WorldNormal * 0.5 + 0.5, 1.0); }
)";

TEST_F(SceneRendererTest, NormalsFollowTheInverseTransposeUnderNonUniformScale)
{
    // The plane x = z (normal (-1, 0, 1) / sqrt 2) stretched 2 times along z becomes z = 2x, whose
    // normal is (-2, 0, 1) / sqrt 5; scaling the normal like a point would give (-1, 0, 2) / sqrt 5.
    std::unique_ptr<FMaterialProgram> Program = Material(NormalSource);
    FGpuMeshData Data;
    Data.Positions = {FVector(-30, -30, -30), FVector(-30, 30, -30), FVector(30, -30, 30), FVector(30, 30, 30)};
    const FVector N = FVector(-1, 0, 1).GetSafeNormal();
    Data.Normals = {N, N, N, N};
    // The winding faces the camera: (C - A) x (B - A) is (60, 0, 60) x (0, 60, 0) = (-3600, 0,
    // 3600), the same direction as N.
    Data.Indices = {0, 1, 2, 1, 3, 2};
    FGpuMesh Mesh;
    Mesh.Create(Data);
    struct FCase
    {
        FVector Scale;
        FVector Normal;
    };
    // For the stretched case red must show linear 0.053 and blue 0.724; scaling the normal like a
    // point would give 0.276 and 0.947, far beyond the tolerance of 2 levels. Uniform scale must
    // leave the direction alone.
    const FCase Cases[] = {
        {FVector(1, 1, 1), N}, {FVector(1, 1, 2), FVector(-2, 0, 1).GetSafeNormal()}, {FVector(3, 3, 3), N}};
    for (const FCase& Case : Cases)
    {
        FRenderScene Scene = MakeScene();
        Draw(Scene, Mesh, *Program, nullptr, FTransform(FQuat::Identity, FVector(200, 0, 0), Case.Scale));
        const FColor Got = At(Render(Scene), 32, 32);
        EXPECT_NEAR(Got.R, EncodedByte(static_cast<float>(Case.Normal.X * 0.5 + 0.5)), 2) << *Case.Scale.ToString();
        EXPECT_NEAR(Got.G, EncodedByte(0.5f), 2) << *Case.Scale.ToString();
        EXPECT_NEAR(Got.B, EncodedByte(static_cast<float>(Case.Normal.Z * 0.5 + 0.5)), 2) << *Case.Scale.ToString();
    }
}

// texelFetch reads column 3 of row 1 without filtering or interpolated coordinates, so every pixel
// of the square shows that one texel.
const char* const TextureSource = R"(
uniform sampler2D Data;
void MaterialVertex(inout FMaterialVertex V) {}
vec4 MaterialPixel(FMaterialPixel P) { return vec4(texelFetch(Data, ivec2(3, 1), 0).rgb, 1.0); }
)";

TEST_F(SceneRendererTest, FloatTextureRegionUpdatesAreSeenByTheNextFrame)
{
    std::unique_ptr<FMaterialProgram> Program = Material(TextureSource);
    FGpuTexture Texture;
    ASSERT_TRUE(Texture.Create(32, 2, EGpuTextureFormat::RGBA32F, EGpuTextureFilter::Nearest, nullptr));
    FMaterialParameters Parameters;
    Parameters.Textures.Add(TEXT("Data"), &Texture);
    FGpuMesh Mesh;
    Mesh.Create(FacingSquare(100, 50));
    FRenderScene Scene = MakeScene();
    Draw(Scene, Mesh, *Program, &Parameters);
    // Taken before the upload, so the colours checked later can only come from the region update.
    EXPECT_EQ(At(Render(Scene), 32, 32), FColor(0, 0, 0, 255));

    // A whole row-1 region as the sea uploads it (32 texels, pitch 512 bytes), texel 3 set.
    float Row[32 * 4] = {};
    // Four floats per texel, so texel 3 starts at index 12.
    Row[3 * 4 + 0] = 1.0f;
    Row[3 * 4 + 1] = 0.5f;
    Row[3 * 4 + 2] = 0.2f;
    ASSERT_TRUE(Texture.UpdateRegion(0, 1, 32, 1, Row, 512));
    // The same scene is drawn again unchanged. Its item still points to the parameters and they to
    // the texture, so the new texels need no rebinding.
    const FColor Got = At(Render(Scene), 32, 32);
    EXPECT_EQ(Got.R, 255);
    EXPECT_NEAR(Got.G, EncodedByte(0.5f), 1);
    EXPECT_NEAR(Got.B, EncodedByte(0.2f), 1);
}

TEST_F(SceneRendererTest, RegionUpdatesOutsideTheTextureAreRefused)
{
    FGpuTexture Texture;
    ASSERT_TRUE(Texture.Create(32, 2, EGpuTextureFormat::RGBA32F, EGpuTextureFilter::Nearest, nullptr));
    // Holds 64 texels, enough for the largest accepted update: 2 rows of 512 bytes.
    float Data[64 * 4] = {};
    struct FCase
    {
        int32 X, Y, W, H, Pitch;
        bool bAccepted;
    };
    // A texel takes 16 bytes, so 32 texels need a pitch of 512. The accepted cases are the full
    // texture and its very last texel. The others are one column too wide, one row too low, left
    // of the edge, given a pitch shorter than the row, and of zero width.
    const FCase Cases[] = {{0, 0, 32, 2, 512, true},  {31, 1, 1, 1, 16, true},  {0, 0, 33, 1, 528, false},
                           {0, 2, 32, 1, 512, false}, {-1, 0, 1, 1, 16, false}, {0, 0, 32, 1, 256, false},
                           {0, 0, 0, 1, 16, false}};
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(Texture.UpdateRegion(Case.X, Case.Y, Case.W, Case.H, Data, Case.Pitch), Case.bAccepted)
            << Case.X << "," << Case.Y << " " << Case.W << "x" << Case.H << " pitch " << Case.Pitch;
    }
}

// A grid of 24 x 24 cells of 10 cm in the x-y plane around the origin, facing +z.
FGpuMeshData UpFacingGrid()
{
    // Makes 25 x 25 = 625 vertices from -120 to 120 cm and 24 x 24 x 2 = 1152 triangles.
    FGpuMeshData Data;
    const int32 N = 24;
    for (int32 Y = 0; Y <= N; ++Y)
    {
        for (int32 X = 0; X <= N; ++X)
        {
            Data.Positions.Add(FVector((X - N / 2) * 10.0, (Y - N / 2) * 10.0, 0.0));
            Data.Normals.Add(FVector(0, 0, 1));
        }
    }
    for (int32 Y = 0; Y < N; ++Y)
    {
        for (int32 X = 0; X < N; ++X)
        {
            // Corners of a cell: K1 is one step along x, K3 one row along y, K2 both. The first
            // cell has 0, 1, 25 and 26. Both triangles wind so that (C - A) x (B - A) points to
            // +z.
            const int32 K0 = Y * (N + 1) + X, K1 = K0 + 1, K3 = K0 + N + 1, K2 = K3 + 1;
            Data.Indices.Append({K0, K2, K1, K0, K3, K2});
        }
    }
    return Data;
}

// The same vertex function, light and heavy: a bump read from a texture parameter, its slope as
// the normal; the pixel shows the normal.
const char* const BumpBody = R"(
uniform sampler2D Bump;
uniform float Height;
void MaterialVertex(inout FMaterialVertex V)
{
    vec4 B = texelFetch(Bump, ivec2(0, 0), 0);
    float Phase = V.LocalPosition.x * B.x + V.LocalPosition.y * B.y;
    V.WorldPosition.z += Height * sin(Phase);
    V.WorldNormal = normalize(vec3(-Height * cos(Phase) * B.x, -Height * cos(Phase) * B.y, 1.0));
}
vec4 MaterialPixel(FMaterialPixel P) { return vec4(P.WorldNormal * 0.5 + 0.5, 1.0); }
)";

TEST_F(SceneRendererTest, HeavyVertexFunctionDrawsWhatTheSameLightFunctionDraws)
{
    const std::string Light = BumpBody;
    const std::string Heavy = std::string("#pragma heavy_vertex\n") + BumpBody;
    std::unique_ptr<FMaterialProgram> LightProgram = Material(Light.c_str());
    std::unique_ptr<FMaterialProgram> HeavyProgram = Material(Heavy.c_str());
    ASSERT_FALSE(LightProgram->HasHeavyVertex());
    ASSERT_TRUE(HeavyProgram->HasHeavyVertex());
    EXPECT_TRUE(HeavyProgram->HasParameter(TEXT("Bump")));
    EXPECT_TRUE(HeavyProgram->HasParameter(TEXT("Height")));

    FGpuTexture Bump;
    // The phase is 0.05 x + 0.03 y, up to 9.6 radians at the grid's corners, which gives several
    // slopes to compare.
    const float Texel[4] = {0.05f, 0.03f, 0.0f, 0.0f};
    ASSERT_TRUE(Bump.Create(1, 1, EGpuTextureFormat::RGBA32F, EGpuTextureFilter::Nearest, Texel));
    FMaterialParameters Parameters;
    Parameters.Textures.Add(TEXT("Bump"), &Bump);
    Parameters.Scalars.Add(TEXT("Height"), 20.0f);

    TArray<FColor> Frames[2];
    for (int32 K = 0; K < 2; ++K)
    {
        FGpuMesh Mesh;
        Mesh.Create(UpFacingGrid());
        FRenderScene Scene = MakeScene();
        Scene.View.Location = FVector(-150, 0, 120);
        Scene.View.Rotation = FRotator(-45, 0, 0);
        // Drawn twice: the pre-pass results of one draw must not leak into another.
        Draw(Scene, Mesh, K == 0 ? *LightProgram : *HeavyProgram, &Parameters, FTransform(FVector(0, 0, -1000)));
        // Both items share mesh, program and parameters and differ only in transform; the first
        // sits 1000 cm lower.
        Draw(Scene, Mesh, K == 0 ? *LightProgram : *HeavyProgram, &Parameters);
        Frames[K] = Render(Scene);
    }
    int32 Covered = 0, Different = 0;
    for (int32 I = 0; I < Frames[0].Num(); ++I)
    {
        const FColor A = Frames[0][I], B = Frames[1][I];
        Covered += A != FColor(0, 0, 0, 255) ? 1 : 0;
        // The channels are promoted to int before subtracting, so a negative difference does not
        // wrap. A difference of one level counts as rounding.
        const int32 D = FMath::Max(FMath::Abs(A.R - B.R), FMath::Max(FMath::Abs(A.G - B.G), FMath::Abs(A.B - B.B)));
        Different += D > 1 ? 1 : 0;
    }
    // More than 1024 of the 4096 pixels must be covered; without this, two black frames would
    // agree and pass. Drawn pixels cannot match the background, because the normals point upwards
    // and keep blue at half or more.
    EXPECT_GT(Covered, Frames[0].Num() / 4);
    // Edge pixels may fall either way when positions differ in the last bit.
    EXPECT_LE(Different, Frames[0].Num() / 100);
}

TEST_F(SceneRendererTest, StripOrderKeepsEveryTriangleWithItsWinding)
{
    FGpuMeshData Data = UpFacingGrid();
    TArray<float> Positions;
    for (const FVector& P : Data.Positions)
    {
        Positions.Append({static_cast<float>(P.X), static_cast<float>(P.Y), static_cast<float>(P.Z)});
    }
    TArray<uint32> Indices;
    for (int32 I : Data.Indices)
    {
        Indices.Add(static_cast<uint32>(I));
    }
    Indices.Add(7); // a trailing index that makes no triangle
    TArray<uint32> Sorted = Indices;
    // Positions are passed as plain floats, 3 to a vertex, and the strip width is 4 cells. The
    // indices are reordered in place.
    OrderTrianglesInStrips(Positions.GetData(), 3, Sorted, 4);
    ASSERT_EQ(Sorted.Num(), Indices.Num());
    // The odd index has to stay at the end; moved forward, it would shift the grouping of all
    // triangles after it.
    EXPECT_EQ(Sorted.Last(), 7u);
    // Turns an index list into a sorted list of triangles, so two lists compare equal whatever
    // their order. The loop condition drops the trailing index.
    auto Triangles = [](const TArray<uint32>& List) {
        std::vector<std::array<uint32, 3>> Out;
        for (int32 T = 0; T + 2 < List.Num(); T += 3)
        {
            // Rotated so the smallest index leads: the same triangle with the same winding compares equal.
            std::array<uint32, 3> Tri = {List[T], List[T + 1], List[T + 2]};
            // Rotating keeps the winding, which sorting the three indices would lose: (26, 1, 0)
            // becomes (0, 26, 1), while its reverse (26, 0, 1) becomes (0, 1, 26).
            std::rotate(Tri.begin(), std::min_element(Tri.begin(), Tri.end()), Tri.end());
            Out.push_back(Tri);
        }
        std::sort(Out.begin(), Out.end());
        return Out;
    };
    EXPECT_EQ(Triangles(Sorted), Triangles(Indices));
    // Strips four cells wide: the first 4 x 24 cells (192 triangles) all lie in the first strip.
    for (int32 T = 0; T < 192; ++T)
    {
        const float CentreX =
            (Positions[Sorted[T * 3] * 3] + Positions[Sorted[T * 3 + 1] * 3] + Positions[Sorted[T * 3 + 2] * 3]) / 3.0f;
        // The grid starts at x = -120 and a strip is 4 cells of 10 cm wide, so triangle centres in
        // the first strip stay below -80.
        EXPECT_LT(CentreX, -120.0f + 40.0f) << "triangle " << T;
    }
}

TEST_F(SceneRendererTest, DebugLinesHaveThicknessAndAreHiddenBehindSurfaces)
{
    std::unique_ptr<FMaterialProgram> Program = Material(VertexColorSource);
    FGpuMesh Wall;
    // Half size 100 at distance 100 fills the whole view, so every pixel without a line in front
    // of it is blue.
    Wall.Create(FacingSquare(100, 100, FLinearColor(0, 0, 1)));
    struct FCase
    {
        double LineDistance;
        float Thickness;
        bool bWall;
        FColor AtCentre;
        FColor FiveRowsUp;
    };
    const FColor Red(255, 0, 0, 255), Blue(0, 0, 255, 255), Black(0, 0, 0, 255);
    // A pixel is 100 / 64 cm across at 50 cm: 20 cm are 12.8 pixels, 2 cm under 2.
    const FCase Cases[] = {
        {50, 20, false, Red, Red}, {50, 2, false, Red, Black}, {150, 20, true, Blue, Blue}, {50, 20, true, Red, Red}};
    for (const FCase& Case : Cases)
    {
        FRenderScene Scene = MakeScene();
        if (Case.bWall)
        {
            Draw(Scene, Wall, *Program);
        }
        FDebugLineItem& Line = Scene.Lines.Emplace_GetRef();
        Line.Start = FVector(Case.LineDistance, -100, 0);
        Line.End = FVector(Case.LineDistance, 100, 0);
        Line.Color = FLinearColor(1, 0, 0);
        Line.Thickness = Case.Thickness;
        const TArray<FColor> Pixels = Render(Scene);
        EXPECT_EQ(At(Pixels, 32, 32), Case.AtCentre) << Case.LineDistance << " " << Case.Thickness;
        // The 20 cm line covers rows 25.6 to 38.4 and so includes row 27. The 2 cm line covers
        // only 31.4 to 32.6, which still takes in the middle row.
        EXPECT_EQ(At(Pixels, 32, 27), Case.FiveRowsUp) << Case.LineDistance << " " << Case.Thickness;
    }
}

TEST_F(SceneRendererTest, ThinDebugLinesDrawOnePixelWide)
{
    FRenderScene Scene = MakeScene();
    FDebugLineItem& Line = Scene.Lines.Emplace_GetRef();
    // At height 0 the line would fall exactly on the border between rows 31 and 32. One centimetre
    // up moves it 0.32 pixels into row 31. Thickness keeps its default.
    Line.Start = FVector(100, -100, 1);
    Line.End = FVector(100, 100, 1);
    Line.Color = FLinearColor(0, 1, 0);
    const TArray<FColor> Pixels = Render(Scene);
    int32 Lit = 0;
    for (int32 Y = 0; Y < FrameSize; ++Y)
    {
        // Counts over the whole column, so the test depends on the line's width and not on the row
        // it lands in.
        Lit += At(Pixels, 32, Y).G == 255 ? 1 : 0;
    }
    EXPECT_EQ(Lit, 1);
}

TEST_F(SceneRendererTest, ContentMaterialsCompile)
{
    struct FCase
    {
        const TCHAR* Shader;
        bool bHeavy;
    };
    const FCase Cases[] = {
        {TEXT("Default"), false}, {TEXT("VertexColorLit"), false}, {TEXT("BaseColorLit"), false}, {TEXT("Sea"), true}};
    for (const FCase& Case : Cases)
    {
        FString Error;
        std::unique_ptr<FMaterialProgram> Program = FMaterialProgram::LoadFromContent(Case.Shader, Error);
        // Ends the test if a shader fails to load, so the parameter checks below are reached only
        // after all four have loaded once.
        ASSERT_TRUE(Program) << *Error;
        EXPECT_EQ(Program->HasHeavyVertex(), Case.bHeavy) << Case.Shader;
    }
    FString Error;
    std::unique_ptr<FMaterialProgram> Sea = FMaterialProgram::LoadFromContent(TEXT("Sea"), Error);
    EXPECT_TRUE(Sea->HasParameter(TEXT("Waves")));
    EXPECT_TRUE(Sea->HasParameter(TEXT("SignificantHeight")));
    EXPECT_TRUE(FMaterialProgram::LoadFromContent(TEXT("BaseColorLit"), Error)->HasParameter(TEXT("BaseColor")));
}

TEST_F(SceneRendererTest, BrokenOrMissingMaterialsReportWhy)
{
    FString Error;
    // The source has no MaterialVertex and returns an int where a vec4 is required, so it cannot
    // compile. The message must carry the name given to the material.
    EXPECT_FALSE(FMaterialProgram::CreateFromSource(TEXT("Broken"),
                                                    TEXT("vec4 MaterialPixel(FMaterialPixel P) { return 1; }"), Error));
    EXPECT_TRUE(Error.Contains(TEXT("Broken"))) << *Error;
    // Cleared so that the next check cannot pass on text left from the first failure.
    Error.Empty();
    EXPECT_FALSE(FMaterialProgram::LoadFromContent(TEXT("NoSuchShader"), Error));
    // The caller passes the bare shader name; the message must name the file, extension included.
    EXPECT_TRUE(Error.Contains(TEXT("NoSuchShader.glsl"))) << *Error;
}
} // namespace
