/*
 * Holds the drawn sea to the sea the simulation core computes. One test builds the surface mesh
 * and judges it by winding, by how triangles share edges and by where the finest vertices lie.
 * Another packs a sea's wave components into texels around an origin, samples them back at small
 * offsets and compares the heights with double-precision values from the same core sea. The last
 * pins single values of the distance fade and the grid snapping. Engine positions are centimetres,
 * core positions metres with Y reversed.
 */
#include "CoreMinimal.h"
#include "Misc/AutomationTest.h"
#include "SailConversions.h"
#include "SailCore.h"
#include "SailSeaMesh.h"
#include "SailWavePacking.h"

#include <cmath>
#include <unordered_map>

IMPLEMENT_SIMPLE_AUTOMATION_TEST(FOrvaneSeaRenderMeshHasNoCracksTest, "Orvane.SeaRender.MeshHasNoCracks",
                                 EAutomationTestFlags::EditorContext | EAutomationTestFlags::ProductFilter)
bool FOrvaneSeaRenderMeshHasNoCracksTest::RunTest(const FString& /*Parameters*/)
{
    const FSailSeaMesh Mesh = BuildSeaMesh();
    const TArray<FVector>& V = Mesh.Vertices;
    const TArray<int32>& Tri = Mesh.Triangles;
    // The expected counts fit one sheet without holes: 465024 triangles have 1395072 sides, which
    // with 768 open edges makes 697920 distinct edges, and 232897 - 697920 + 465024 = 1.
    TestEqual(TEXT("vertices"), V.Num(), 232897);
    TestEqual(TEXT("triangles"), Tri.Num() / 3, 465024);

    int32 FacingDown = 0;
    // Triangles per edge, keyed by the edge's (smaller, larger) vertex indices.
    std::unordered_map<uint64, int32> EdgeUse;
    EdgeUse.reserve(static_cast<size_t>(Tri.Num()));
    for (int32 I = 0; I + 2 < Tri.Num(); I += 3)
    {
        const FVector& A = V[Tri[I]];
        const FVector& B = V[Tri[I + 1]];
        const FVector& C = V[Tri[I + 2]];
        // This is the Z of (B - A) x (C - A) with its sign reversed, so A(0,0), B(0,1), C(1,0)
        // gives +1 and looks up. A triangle without area gives 0 and counts as facing down.
        FacingDown += (B.Y - A.Y) * (C.X - A.X) - (B.X - A.X) * (C.Y - A.Y) > 0.0 ? 0 : 1;
        for (int32 K = 0; K < 3; ++K)
        {
            const uint32 From = static_cast<uint32>(Tri[I + K]);
            const uint32 To = static_cast<uint32>(Tri[I + (K + 1) % 3]);
            // Smaller index in the high half, larger in the low half: neighbours run along a
            // shared edge in opposite directions, and 5 to 3 must land on the same key as 3 to 5.
            ++EdgeUse[(static_cast<uint64>(FMath::Min(From, To)) << 32) | FMath::Max(From, To)];
        }
    }
    int32 OpenEdges = 0;
    int32 CrowdedEdges = 0;
    for (const auto& [Edge, Uses] : EdgeUse)
    {
        // A crack inside the sheet leaves edges with one triangle on each side of it, which raises
        // this count above the rim's 768.
        OpenEdges += Uses == 1 ? 1 : 0;
        CrowdedEdges += Uses != 1 && Uses != 2 ? 1 : 0;
    }
    TestEqual(TEXT("every face looks up"), FacingDown, 0);
    TestEqual(TEXT("every inner edge has two triangles: no T-junctions, no cracks"), CrowdedEdges, 0);
    TestEqual(TEXT("only the skirt's outer rim is open"), OpenEdges, 768);

    int32 OffLattice = 0;
    for (const FVector& P : V)
    {
        // The square reaches 48 m from the centre, border included; vertices farther out are not
        // held to the lattice.
        if (FMath::Max(FMath::Abs(P.X), FMath::Abs(P.Y)) <= 4800.0)
        {
            OffLattice += std::fmod(P.X, 50.0) != 0.0 || std::fmod(P.Y, 50.0) != 0.0 ? 1 : 0;
        }
    }
    TestEqual(TEXT("ring 0 sits on the 0.5 m lattice"), OffLattice, 0);
    return true;
}

namespace
{
constexpr FSeaSettings PackedSeas[] = {
    {6.0, 0.0, 1, 0.7},   // the default sea
    {12.0, 30.0, 7, 1.5}, // a stronger wind from 30 degrees, another seed, the roughest sea
    {6.0, 0.0, 1, 0.0},   // wind without waves: no components
};
// Late times and far origins make the phases large. A float near 36000 moves in steps of about
// 0.004, too coarse for the 0.002 tolerance below.
constexpr double PackedTimes[] = {0.0, 17.3, 36000.0};
// Engine cm: the centre, a point off both axes, and 20 km east.
const FVector PackedOrigins[] = {{0.0, 0.0, 0.0}, {160000.0, -320000.0, 0.0}, {2000000.0, 0.0, 0.0}};
// Metres along the engine's axes from the packing origin.
constexpr double SampleOffsets[][2] = {{0.0, 0.0}, {3.7, -2.1}, {40.0, 25.0}};

// The detail components' height at a core point, in double precision.
double RippleHeight(const FWaveComponent* Waves, int32 Count, double X, double Y, double T)
{
    double Height = 0.0;
    for (int32 I = 0; I < Count; ++I)
    {
        const FWaveComponent& W = Waves[I];
        Height += W.Amplitude * std::cos(W.Wavenumber * (W.DirX * X + W.DirY * Y) - W.Omega * T + W.Phase);
    }
    return Height;
}

bool IsZeroTexel(const FSailWaveTexel& Texel)
{
    return Texel.WavenumberX == 0.0f && Texel.WavenumberY == 0.0f && Texel.Amplitude == 0.0f && Texel.Phase == 0.0f;
}
} // namespace

IMPLEMENT_SIMPLE_AUTOMATION_TEST(FOrvaneSeaRenderPackedWavesAreThePhysicsTest,
                                 "Orvane.SeaRender.PackedWavesAreThePhysics",
                                 EAutomationTestFlags::EditorContext | EAutomationTestFlags::ProductFilter)
bool FOrvaneSeaRenderPackedWavesAreThePhysicsTest::RunTest(const FString& /*Parameters*/)
{
    using SailWaveTexture::TextureWidth;
    for (const FSeaSettings& Settings : PackedSeas)
    {
        FSeaHandle Sea;
        CreateSea(Sea, Settings);
        const int32 RowCounts[2] = {GetPrimaryWaveCount(Sea), GetDetailWaveCount(Sea)};
        for (const double Time : PackedTimes)
        {
            for (const FVector& Origin : PackedOrigins)
            {
                TArray<FSailWaveTexel> Texels;
                // A fresh array for each time and origin, so no texel of an earlier packing can
                // pass for a new one. Both rows go into it.
                Texels.Init(FSailWaveTexel{}, 64);
                const FPoint3 SimOrigin = ToSimPosition(Origin);
                const double OriginMetres[3] = {SimOrigin.X, SimOrigin.Y, SimOrigin.Z};
                PackWaveComponents(0, GetPrimaryWaves(Sea), RowCounts[0], OriginMetres, Time, Texels);
                PackWaveComponents(1, GetDetailWaves(Sea), RowCounts[1], OriginMetres, Time, Texels);
                TestEqual(TEXT("texels"), Texels.Num(), 64);
                for (const auto& Offset : SampleOffsets)
                {
                    // Offsets are metres and origins centimetres, so they are added in centimetres
                    // and then scaled. Y also changes sign: offset -2.1 at origin -320000 gives
                    // (-210 - 320000) * -0.01 = 3202.1 m.
                    const double X = (100.0 * Offset[0] + Origin.X) * 0.01;
                    const double Y = (100.0 * Offset[1] + Origin.Y) * -0.01;
                    TestEqual(TEXT("the drawn height is the physics height"),
                              static_cast<double>(SampleWaveTextureRow(Texels, 0, Offset[0], Offset[1])),
                              SampleSeaElevation(Sea, X, Y, Time), 0.002);
                    TestEqual(TEXT("the drawn ripples are the environment's ripples"),
                              static_cast<double>(SampleWaveTextureRow(Texels, 1, Offset[0], Offset[1])),
                              RippleHeight(GetDetailWaves(Sea), RowCounts[1], X, Y, Time), 0.002);
                }
                for (int32 Row = 0; Row < 2; ++Row)
                {
                    TestTrue(TEXT("every component fits in its row"), RowCounts[Row] <= TextureWidth);
                    // Starts after the last component, so a sea with no components has its whole
                    // row checked for zeros.
                    for (int32 J = RowCounts[Row]; J < TextureWidth; ++J)
                    {
                        TestTrue(TEXT("an unused slot is all zero"), IsZeroTexel(Texels[Row * TextureWidth + J]));
                    }
                }
            }
        }
        DestroySea(Sea);
    }
    return true;
}

IMPLEMENT_SIMPLE_AUTOMATION_TEST(FOrvaneSeaRenderFadeAndSnapTest, "Orvane.SeaRender.FadeAndSnap",
                                 EAutomationTestFlags::EditorContext | EAutomationTestFlags::ProductFilter)
bool FOrvaneSeaRenderFadeAndSnapTest::RunTest(const FString& /*Parameters*/)
{
    TestEqual(TEXT("whole near the centre"), WaveFade(3.0, 10.0, -20.0), 1.0, 1e-12);
    TestEqual(TEXT("a 4 m wave is gone 100 m out"), WaveFade(4.0, 100.0, 0.0), 0.0, 1e-12);
    TestEqual(TEXT("a 16 m wave is whole there"), WaveFade(16.0, 100.0, 0.0), 1.0, 1e-12);
    // The only case inside the fade: the others sit at its ends, so this one alone pins the shape
    // of the curve.
    TestEqual(TEXT("a 6 m wave is fading there"), WaveFade(6.0, 100.0, 0.0), 0.44, 1e-9);
    // Rounds to the nearest multiple of 1600 cm: 1234 / 1600 = 0.77 goes to 1 and -2501 / 1600 =
    // -1.56 to -2. Truncation would give 0 and -1600. The height is dropped.
    TestEqual(TEXT("snapped to 16 m"), SnapToSeaGrid(FVector(1234.0, -2501.0, 350.0)), FVector(1600.0, -3200.0, 0.0));
    return true;
}
