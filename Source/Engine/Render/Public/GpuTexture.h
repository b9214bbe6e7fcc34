#pragma once

// A 2D texture of the renderer: four 32-bit floats a texel (linear data such as wave components) or
// four bytes a texel. Region updates replace a rectangle of texels in place.

#include "CoreMinimal.h"

enum class EGpuTextureFormat : uint8
{
    RGBA32F,
    RGBA8
};

enum class EGpuTextureFilter : uint8
{
    Nearest,
    Linear
};

class FGpuTexture
{
public:
    FGpuTexture() = default;
    ~FGpuTexture();
    FGpuTexture(const FGpuTexture&) = delete;
    FGpuTexture& operator=(const FGpuTexture&) = delete;

    // Needs a current GL context. Data may be null (zero texels); otherwise Width * Height texels of the
    // format, rows from the top (row 0 is texel row 0). False for a non-positive size.
    bool Create(int32 Width, int32 Height, EGpuTextureFormat Format, EGpuTextureFilter Filter, const void* Data);
    void Release();

    // Replaces the rectangle (X, Y, Width, Height) with Data, whose rows are SourcePitch bytes apart.
    // False (and nothing changes) when the rectangle does not lie inside the texture or the pitch is
    // shorter than a row of the rectangle.
    bool UpdateRegion(int32 X, int32 Y, int32 Width, int32 Height, const void* Data, int32 SourcePitch);

    bool IsValid() const { return Handle != 0; }
    uint32 GetHandle() const { return Handle; }
    int32 GetWidth() const { return SizeX; }
    int32 GetHeight() const { return SizeY; }
    EGpuTextureFormat GetFormat() const { return Format; }
    static int32 BytesPerTexel(EGpuTextureFormat Format) { return Format == EGpuTextureFormat::RGBA32F ? 16 : 4; }

private:
    uint32 Handle = 0;
    int32 SizeX = 0;
    int32 SizeY = 0;
    EGpuTextureFormat Format = EGpuTextureFormat::RGBA8;
};
