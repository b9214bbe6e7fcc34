#pragma once

// Draws a game world with the renderer: the world's registered primitive components (static meshes and
// procedural mesh sections) with their materials, its debug lines, the HUD canvas, and screenshots of
// the scene. It is the renderer's side of the frame loop: texture uploads (ITextureUploader), the
// scene, the capture, the canvas (ICanvasDrawer) and text metrics for every UFont (IFontMetrics).
//
// GPU copies are cached per component and texture and made again when their revision changes; entries
// of components and textures no longer drawn are dropped at the end of each scene.

#include "CoreMinimal.h"
#include "Engine/Canvas.h"
#include "Engine/Font.h"
#include "Engine/Texture2D.h"

#include <memory>

struct FMinimalViewInfo;
class UPrimitiveComponent;
class UWorld;

class FWorldRenderer : public ITextureUploader, public ICanvasDrawer, public IFontMetrics
{
public:
    FWorldRenderer();
    ~FWorldRenderer() override;
    FWorldRenderer(const FWorldRenderer&) = delete;
    FWorldRenderer& operator=(const FWorldRenderer&) = delete;

    // Needs a current GL context; Width x Height is the view. Installs itself as the font metrics.
    bool Initialize(int32 Width, int32 Height, FString& OutError);
    // A new view size for the frames from now on: the scene's viewport and aspect ratio, the canvas's
    // ClipX x ClipY and the screenshots take it. False with the reason when it cannot be drawn; the
    // view then keeps the size it had.
    bool Resize(int32 Width, int32 Height, FString& OutError);
    int32 GetWidth() const;
    int32 GetHeight() const;

    void UploadTextureRegions(UTexture2D& Texture, const TArray<FUpdateTextureRegion2D>& Regions) override;

    // Clears the frame and draws the world as seen from View.
    void DrawScene(UWorld& World, const FMinimalViewInfo& View);
    // Writes the frame as it stands (call it after the scene, before the canvas) as a PNG file through a
    // temporary file; false with the reason when nothing was written.
    bool CaptureScreenshot(const FString& Path, FString& OutError);

    // The canvas pass over the frame: Begin, then the HUD draws through this drawer, then End.
    void BeginCanvas(UCanvas& Canvas);
    void DrawTile(const FCanvasTileItem& Item) override;
    void DrawText(const FCanvasTextItem& Item) override;
    void EndCanvas(UCanvas& Canvas);

    float GetMaxCharHeight(const UFont& Font) const override;
    FVector2D MeasureText(const UFont& Font, const FString& Text) const override;

    // Where the last scene drew the vertices of a procedural mesh section (world cm, one per vertex of
    // the section): what the vertex pre-pass of its material wrote. False when the section was not
    // drawn, or not with a material whose vertex function runs in the pre-pass.
    bool ReadDrawnVertexPositions(const UPrimitiveComponent& Primitive, int32 SectionIndex,
                                  TArray<FVector>& OutPositions) const;

    // Copies the frame to the window's back buffer of this size (the window swaps).
    void Present(int32 WindowWidth, int32 WindowHeight);

private:
    struct FImpl;
    std::unique_ptr<FImpl> Impl;
};
