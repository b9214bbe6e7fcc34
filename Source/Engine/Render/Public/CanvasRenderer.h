#pragma once

// Draws the HUD canvas over the scene: tiles and text in screen pixels with the origin at the top left,
// x to the right and y down, through a pixel-exact orthographic projection (a tile at whole-pixel
// coordinates covers exactly those pixels). Colours are linear and written sRGB-encoded; translucent
// items blend with their alpha over what is drawn. Items are drawn in the order they are given;
// consecutive items of one texture (the white tile or a font's atlas) and blend share a draw call.

#include "CoreMinimal.h"

#include <memory>

class FFontAtlas;

enum class ECanvasBlend : uint8
{
    // The colour replaces what is there, alpha ignored.
    Opaque,
    // Colour times alpha over what is there times (1 - alpha).
    Translucent
};

class FCanvasRenderer
{
public:
    FCanvasRenderer();
    ~FCanvasRenderer();
    FCanvasRenderer(const FCanvasRenderer&) = delete;
    FCanvasRenderer& operator=(const FCanvasRenderer&) = delete;

    // Needs a current GL context.
    bool Initialize(FString& OutError);

    // Starts a canvas pass over the bound frame buffer of this size.
    void Begin(int32 Width, int32 Height);
    void DrawTile(float X, float Y, float Width, float Height, const FLinearColor& Color, ECanvasBlend Blend);
    // Text with the top-left of its first line box at (X, Y); lines split at "\n" and stacked by the
    // font's line height times Scale. Always blended by coverage and the colour's alpha.
    void DrawText(FFontAtlas& Font, const FString& Text, float X, float Y, float Scale, const FLinearColor& Color);
    // Draws everything given since Begin.
    void End();

private:
    struct FImpl;
    std::unique_ptr<FImpl> Impl;
};
