#pragma once

// The frame of the renderer, in the engine's order: pending texture uploads (done by the caller through
// FGpuTexture::UpdateRegion) -> BeginFrame -> DrawScene -> ReadPixels for a screenshot (scene only)
// -> the canvas (FCanvasRenderer) -> Present. Everything is drawn into the renderer's own frame
// buffer (8-bit sRGB-encoded colour, 32-bit float depth), which Present copies to the window.
//
// Scene conventions: engine frame (left-handed, z up, centimetres); reversed depth with an infinite
// far plane; back faces culled, the front face of (A, B, C) being the side of (C - A) x (B - A).

#include "CoreMinimal.h"
#include "RenderMatrix.h"

#include <memory>

class FGpuMesh;
class FMaterialProgram;
struct FMaterialParameters;

struct FMeshDrawItem
{
    // Not const: a mesh drawn with a heavy vertex function is prepared for it on its first such draw.
    FGpuMesh* Mesh = nullptr;
    const FMaterialProgram* Material = nullptr;
    const FMaterialParameters* Parameters = nullptr;
    FTransform LocalToWorld;
};

struct FDebugLineItem
{
    FVector Start;
    FVector End;
    // Linear colour.
    FLinearColor Color = FLinearColor(1, 1, 1, 1);
    // Width in centimetres; 0 draws a line one pixel wide.
    float Thickness = 0.0f;
};

// The sun and the sky light that lit materials use (ApplySunAndSky). Colours are linear.
struct FSceneLighting
{
    // Unit vector towards the sun, engine frame.
    FVector SunDirection = FVector(0.45, 0.35, 0.82).GetSafeNormal();
    FLinearColor SunColor = FLinearColor(1.0f, 0.95f, 0.88f);
    FLinearColor SkyColor = FLinearColor(0.30f, 0.38f, 0.50f);
    FLinearColor GroundColor = FLinearColor(0.10f, 0.09f, 0.08f);
    // Background where nothing is drawn (linear).
    FLinearColor BackgroundColor = FLinearColor(0.42f, 0.58f, 0.80f);
};

struct FRenderScene
{
    FRenderView View;
    FSceneLighting Lighting;
    TArray<FMeshDrawItem> Meshes;
    TArray<FDebugLineItem> Lines;
    // Seconds, handed to materials as Time.
    float Time = 0.0f;
};

class FSceneRenderer
{
public:
    FSceneRenderer();
    ~FSceneRenderer();
    FSceneRenderer(const FSceneRenderer&) = delete;
    FSceneRenderer& operator=(const FSceneRenderer&) = delete;

    // Needs a current GL 3.3 core context. False with the reason when the frame buffer cannot be made.
    bool Initialize(int32 Width, int32 Height, FString& OutError);
    // Resizes the frame buffer (a no-op for the same size). False with the reason when the size cannot
    // be drawn; the frame buffer then keeps the size it had.
    bool Resize(int32 Width, int32 Height, FString& OutError);
    int32 GetWidth() const;
    int32 GetHeight() const;

    // Binds the frame buffer and clears it to the background colour and the far depth.
    void BeginFrame(const FSceneLighting& Lighting);
    // Draws the meshes (skipping items without mesh or material) and then the debug lines.
    void DrawScene(const FRenderScene& Scene);
    // Reads back the frame buffer as it stands: Width * Height colours, top row first (sRGB bytes).
    void ReadPixels(TArray<FColor>& OutPixels) const;
    // The world positions (cm) that the vertex pre-pass of the mesh's last heavy draw in the last scene
    // wrote, one per vertex: where its scene pass drew the vertices it used (vertices of parts culled
    // from that draw keep what an earlier draw wrote). False when the last scene drew the mesh no such way.
    bool ReadPrePassPositions(const FGpuMesh& Mesh, TArray<FVector>& OutPositions) const;
    // Copies the frame buffer to the window's back buffer (the caller swaps).
    void Present(int32 WindowWidth, int32 WindowHeight);

    // Waits until the GPU has finished everything issued (frame timing).
    void Finish() const;

    // Binds the frame buffer for drawing (the canvas uses it).
    void BindFrameBuffer() const;

private:
    struct FImpl;
    std::unique_ptr<FImpl> Impl;
};
