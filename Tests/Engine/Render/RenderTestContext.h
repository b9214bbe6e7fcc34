#pragma once

// An offscreen GL context and a small frame for the renderer's tests, with pixel helpers.

#include "GpuMesh.h"
#include "MaterialProgram.h"
#include "OffscreenWindow.h"
#include "SceneRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

class FRenderTestBase : public ::testing::Test
{
protected:
    static constexpr int32 FrameSize = 64;

    void SetUp() override
    {
        ASSERT_TRUE(OpenOffscreenWindow(Window, FrameSize));
        FString Error;
        ASSERT_TRUE(Renderer.Initialize(FrameSize, FrameSize, Error)) << *Error;
    }

    // Black background, camera at the origin looking along +x, 90 degrees across.
    static FRenderScene MakeScene()
    {
        FRenderScene Scene;
        Scene.Lighting.BackgroundColor = FLinearColor(0, 0, 0);
        Scene.View.FieldOfViewDeg = 90.0;
        return Scene;
    }

    std::unique_ptr<FMaterialProgram> Material(const char* Source)
    {
        FString Error;
        std::unique_ptr<FMaterialProgram> Program = FMaterialProgram::CreateFromSource(TEXT("Test"), Source, Error);
        EXPECT_TRUE(Program) << *Error;
        return Program;
    }

    TArray<FColor> Render(const FRenderScene& Scene)
    {
        Renderer.BeginFrame(Scene.Lighting);
        Renderer.DrawScene(Scene);
        TArray<FColor> Pixels;
        Renderer.ReadPixels(Pixels);
        return Pixels;
    }

    static FColor At(const TArray<FColor>& Pixels, int32 X, int32 Y) { return Pixels[Y * FrameSize + X]; }

    static uint8 EncodedByte(float Linear)
    {
        const float C = FMath::Clamp(Linear, 0.0f, 1.0f);
        const float Encoded = C <= 0.0031308f ? C * 12.92f : 1.055f * std::pow(C, 1.0f / 2.4f) - 0.055f;
        return static_cast<uint8>(std::lround(Encoded * 255.0f));
    }

    FGameWindow Window;
    FSceneRenderer Renderer;
};

// A square facing the camera (towards -x) at distance X, half size H, centred on the x axis.
inline FGpuMeshData FacingSquare(double X, double H, const FLinearColor& Color = FLinearColor(1, 1, 1, 1))
{
    FGpuMeshData Data;
    Data.Positions = {FVector(X, -H, -H), FVector(X, H, -H), FVector(X, -H, H), FVector(X, H, H)};
    Data.Colors = {Color, Color, Color, Color};
    Data.Normals = {FVector(-1, 0, 0), FVector(-1, 0, 0), FVector(-1, 0, 0), FVector(-1, 0, 0)};
    // (C - A) x (B - A) of (0, 1, 2) is -x: towards the camera.
    Data.Indices = {0, 1, 2, 1, 3, 2};
    return Data;
}

inline const char* const VertexColorSource = R"(
void MaterialVertex(inout FMaterialVertex V) {}
vec4 MaterialPixel(FMaterialPixel P) { return P.Color; }
)";
