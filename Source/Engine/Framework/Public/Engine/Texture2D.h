#pragma once

// Textures kept in memory (mip 0 only) and handed to the renderer.
//
// Region updates: UpdateTextureRegions takes an update only when the texture has its render resource
// (UpdateResource has run); without one it refuses it and leaves the caller's data alone: the
// clean-up of a refused update never runs, and the data stays the caller's. A taken update copies
// nothing at once; it is queued with the caller's data and clean-up function. The frame's upload step
// (ProcessPendingTextureUploads) writes each queued update into the texture's pixels, gives it to the
// renderer, and then runs its clean-up exactly once. Updates still queued when a texture is destroyed
// or the program shuts down are dropped, and their clean-up also runs exactly once.
//
// Without a renderer (-NullRHI, tests) a texture still gets its resource from UpdateResource: the
// engine's copy of the pixels stands for the device's, so headless runs take updates, apply them to
// the pixels and run their clean-ups at the upload step exactly as rendered runs do.

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include <functional>

enum EPixelFormat : uint8
{
    PF_Unknown,
    PF_B8G8R8A8,      // 4 bytes a texel: B, G, R, A
    PF_A32B32G32R32F, // 16 bytes a texel: four floats R, G, B, A
};

// Bytes a texel of the format; 0 for PF_Unknown.
int32 GetPixelFormatBytes(EPixelFormat Format);

enum TextureFilter : uint8
{
    TF_Nearest,
    TF_Default
};

struct FUpdateTextureRegion2D
{
    uint32 DestX = 0;
    uint32 DestY = 0;
    int32 SrcX = 0;
    int32 SrcY = 0;
    uint32 Width = 0;
    uint32 Height = 0;

    FUpdateTextureRegion2D() = default;
    FUpdateTextureRegion2D(uint32 InDestX, uint32 InDestY, int32 InSrcX, int32 InSrcY, uint32 InWidth, uint32 InHeight)
        : DestX(InDestX), DestY(InDestY), SrcX(InSrcX), SrcY(InSrcY), Width(InWidth), Height(InHeight)
    {
    }
};

// The renderer's handle of a texture on the graphics device; without a device it is a placeholder
// (never null once the resource exists).
class FRHITexture
{
};

// A texture's render resource, made by UpdateResource.
class FTextureResource
{
public:
    FRHITexture* GetTexture2DRHI() const { return const_cast<FRHITexture*>(&Handle); }

private:
    FRHITexture Handle;
};

class UTexture : public UObject
{
    DECLARE_OBJECT_CLASS(UTexture, UObject)
public:
    UTexture() = default;
    ~UTexture() override;

    bool SRGB = true;
    TextureFilter Filter = TF_Default;
    bool NeverStream = false;

    // Makes (or remakes) the render resource; the renderer uploads the whole texture again.
    virtual void UpdateResource();
    FTextureResource* GetResource() const { return Resource; }
    // Changes whenever the pixels or the settings change, for the renderer.
    uint32 GetRevision() const { return Revision; }

    // Engine use: after the pixels changed.
    void MarkChanged() { ++Revision; }

private:
    FTextureResource* Resource = nullptr;
    uint32 Revision = 1;
};

class UTexture2D : public UTexture
{
    DECLARE_OBJECT_CLASS(UTexture2D, UTexture)
public:
    using FDataCleanup = std::function<void(uint8* SrcData, const FUpdateTextureRegion2D* Regions)>;

    UTexture2D() = default;
    ~UTexture2D() override;

    // A texture of SizeX x SizeY texels held by the transient package, its pixels from ImageData when
    // that holds exactly SizeX * SizeY texels of the format, else zero. Null for a size below 1 or an
    // unknown format.
    static UTexture2D* CreateTransient(int32 InSizeX, int32 InSizeY, EPixelFormat InFormat = PF_B8G8R8A8,
                                       FName InName = NAME_None, const TArray<uint8>& InImageData = TArray<uint8>());

    int32 GetSizeX() const { return SizeX; }
    int32 GetSizeY() const { return SizeY; }
    EPixelFormat GetPixelFormat() const { return Format; }
    // Mip 0, rows top to bottom, SizeX * bytes-per-texel bytes a row.
    const TArray<uint8>& GetPixels() const { return Pixels; }

    // Queues an update of regions of mip 0 from SrcData (SrcPitch bytes a row, SrcBpp bytes a texel);
    // DataCleanup (may be empty) runs exactly once when the update has been used or dropped. False when
    // the texture has no render resource: the update is refused and DataCleanup never runs.
    bool UpdateTextureRegions(int32 MipIndex, uint32 NumRegions, const FUpdateTextureRegion2D* Regions, uint32 SrcPitch,
                              uint32 SrcBpp, uint8* SrcData, FDataCleanup DataCleanup);

private:
    friend struct FTextureUploadQueue;
    void ApplyRegion(const FUpdateTextureRegion2D& Region, uint32 SrcPitch, uint32 SrcBpp, const uint8* SrcData);

    int32 SizeX = 0;
    int32 SizeY = 0;
    EPixelFormat Format = PF_Unknown;
    TArray<uint8> Pixels;
};

// What the renderer does with each texture update at the upload step.
class ITextureUploader
{
public:
    virtual ~ITextureUploader() = default;
    // The texture's pixels already hold the update; Regions lists what changed.
    virtual void UploadTextureRegions(UTexture2D& Texture, const TArray<FUpdateTextureRegion2D>& Regions) = 0;
};

// The upload step of the frame: applies every queued region update in order, hands it to the uploader
// (none without a renderer), then runs its clean-up. Returns the number of updates processed.
int32 ProcessPendingTextureUploads(ITextureUploader* Uploader);
// Drops every queued update, running each clean-up once (at shutdown).
void DiscardPendingTextureUploads();
int32 GetPendingTextureUploadCount();
