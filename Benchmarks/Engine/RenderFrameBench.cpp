// Frame time at 1280 x 720 offscreen for the sea's load: a mesh of nested square rings (232,897
// vertices, cells of 0.5 m doubling over 8 rings, a skirt to 50 km) whose material sums 64 sinusoids
// per vertex from a 32 x 2 float texture. "Heavy" runs the vertex function in the pre-pass (the sea
// material as shipped); "Naive" runs the same function in the vertex stage.

#include "GameWindow.h"
#include "GpuMesh.h"
#include "GpuTexture.h"
#include "MaterialProgram.h"
#include "SceneRenderer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "Misc/Paths.h"

namespace
{
constexpr int32 Width = 1280;
constexpr int32 Height = 720;

// Rings of 192 x 192 cells, 50 cm times 2^n, each without the square the ring inside covers, and a
// skirt from the outer rim to 50 km. Vertices are shared through a lattice map.
FGpuMeshData BuildRingMesh()
{
    FGpuMeshData Data;
    std::map<std::pair<int64, int64>, int32> Lattice;
    auto Vertex = [&](int64 X, int64 Y) {
        auto Found = Lattice.find({X, Y});
        if (Found != Lattice.end())
        {
            return Found->second;
        }
        const int32 Index = Data.Positions.Add(FVector(X * 50.0, Y * 50.0, 0.0));
        Lattice[{X, Y}] = Index;
        return Index;
    };
    for (int32 Ring = 0; Ring < 8; ++Ring)
    {
        const int64 S = int64(1) << Ring;
        for (int64 H = -96; H < 96; ++H)
        {
            for (int64 T = -96; T < 96; ++T)
            {
                if (Ring > 0 && T >= -48 && T < 48 && H >= -48 && H < 48)
                {
                    continue;
                }
                const int32 K0 = Vertex(T * S, H * S), K1 = Vertex((T + 1) * S, H * S);
                const int32 K2 = Vertex((T + 1) * S, (H + 1) * S), K3 = Vertex(T * S, (H + 1) * S);
                Data.Indices.Append({K0, K2, K1, K0, K3, K2});
            }
        }
    }
    const int64 R = 96 * 128;
    TArray<int32> Rim;
    for (int64 X = -R; X < R; X += 128)
        Rim.Add(Vertex(X, -R));
    for (int64 Y = -R; Y < R; Y += 128)
        Rim.Add(Vertex(R, Y));
    for (int64 X = R; X > -R; X -= 128)
        Rim.Add(Vertex(X, R));
    for (int64 Y = R; Y > -R; Y -= 128)
        Rim.Add(Vertex(-R, Y));
    TArray<int32> Far;
    for (int32 Index : Rim)
    {
        Far.Add(Data.Positions.Add(Data.Positions[Index] * (50000.0 / 6144.0)));
    }
    for (int32 B = 0; B < Rim.Num(); ++B)
    {
        const int32 B1 = (B + 1) % Rim.Num();
        Data.Indices.Append({Far[B], Rim[B1], Far[B1], Far[B], Rim[B], Rim[B1]});
    }
    for (int32 I = 0; I < Data.Positions.Num(); ++I)
    {
        Data.Normals.Add(FVector(0, 0, 1));
    }
    return Data;
}

// 64 components in the texel layout the sea uses: wavenumber x, y (rad/m), amplitude (m), phase.
TArray<float> MakeWaveTexels()
{
    TArray<float> Texels;
    for (int32 I = 0; I < 64; ++I)
    {
        const double K = 0.03 * std::pow(1.09, I);
        const double Direction = 0.4 + 0.15 * std::sin(I * 1.7);
        Texels.Append({static_cast<float>(K * std::cos(Direction)), static_cast<float>(K * std::sin(Direction)),
                       static_cast<float>(0.4 / (1.0 + I * 0.3)), static_cast<float>(std::fmod(I * 2.3, 6.28) - 3.14)});
    }
    return Texels;
}

struct FSeaFrameFixture
{
    FGameWindow Window;
    FSceneRenderer Renderer;
    FGpuMesh Mesh;
    FGpuTexture Waves;
    std::unique_ptr<FMaterialProgram> Material;
    FMaterialParameters Parameters;
    FRenderScene Scene;
    FString Error;

    bool SetUp(bool bHeavy)
    {
        FGameWindowSettings Settings;
        Settings.Width = Width;
        Settings.Height = Height;
        Settings.bOffscreen = true;
        Settings.bHidden = true;
        if (!Window.Create(Settings, Error) || !Renderer.Initialize(Width, Height, Error))
        {
            return false;
        }
        std::ifstream File(*(FPaths::ProjectContentDir() + TEXT("Shaders/Sea.glsl")));
        std::stringstream Text;
        Text << File.rdbuf();
        std::string Source = Text.str();
        if (!bHeavy)
        {
            const size_t Pragma = Source.find("#pragma heavy_vertex");
            if (Pragma != std::string::npos)
            {
                Source.erase(Pragma, std::string("#pragma heavy_vertex").size());
            }
        }
        Material = FMaterialProgram::CreateFromSource(TEXT("Sea"), FString(Source), Error);
        if (!Material || Material->HasHeavyVertex() != bHeavy)
        {
            return false;
        }
        Mesh.Create(BuildRingMesh());
        const TArray<float> Texels = MakeWaveTexels();
        Waves.Create(32, 2, EGpuTextureFormat::RGBA32F, EGpuTextureFilter::Nearest, Texels.GetData());
        Parameters.Textures.Add(TEXT("Waves"), &Waves);
        Parameters.Scalars.Add(TEXT("SignificantHeight"), 1.2f);
        Scene.View.Location = FVector(-1500, 300, 600);
        Scene.View.Rotation = FRotator(-12, 15, 0);
        Scene.View.FieldOfViewDeg = 90;
        FMeshDrawItem& Item = Scene.Meshes.Emplace_GetRef();
        Item.Mesh = &Mesh;
        Item.Material = Material.get();
        Item.Parameters = &Parameters;
        return true;
    }
};

void RunSeaFrame(benchmark::State& State, bool bHeavy)
{
    FSeaFrameFixture Fixture;
    if (!Fixture.SetUp(bHeavy))
    {
        State.SkipWithError(*Fixture.Error);
        return;
    }
    State.counters["vertices"] = Fixture.Mesh.GetVertexCount();
    // A first frame outside the timing: the heavy path prepares the mesh once.
    Fixture.Renderer.BeginFrame(Fixture.Scene.Lighting);
    Fixture.Renderer.DrawScene(Fixture.Scene);
    Fixture.Renderer.Finish();
    float Row[32 * 4] = {};
    for (auto _ : State)
    {
        // The per-frame texture region update of the sea, then the scene.
        Row[3] = static_cast<float>(State.iterations()) * 0.01f;
        Fixture.Waves.UpdateRegion(0, 1, 32, 1, Row, 512);
        Fixture.Renderer.BeginFrame(Fixture.Scene.Lighting);
        Fixture.Renderer.DrawScene(Fixture.Scene);
        Fixture.Renderer.Present(Width, Height);
        Fixture.Renderer.Finish();
    }
    State.counters["fps"] = benchmark::Counter(static_cast<double>(State.iterations()), benchmark::Counter::kIsRate);
}

void BM_SeaFrameHeavy(benchmark::State& State)
{
    RunSeaFrame(State, true);
}
void BM_SeaFrameNaive(benchmark::State& State)
{
    RunSeaFrame(State, false);
}
BENCHMARK(BM_SeaFrameHeavy)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_SeaFrameNaive)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(6);
} // namespace

int main(int ArgC, char** ArgV)
{
    benchmark::Initialize(&ArgC, ArgV);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
