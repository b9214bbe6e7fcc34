/*
 * Wraps one 2D RGBA texture with a single level, stored as either 8-bit or 32-bit float channels.
 * Create allocates and fills it, UpdateRegion overwrites a rectangle, and Release frees it; both
 * upload paths take their GL types from the same format mapping. Creation drops any texture held
 * before, and a current GL context is needed.
 */
#include "GpuTexture.h"

#include <epoxy/gl.h>

namespace
{
void FormatToGL(EGpuTextureFormat Format, GLint& OutInternal, GLenum& OutType)
{
    if (Format == EGpuTextureFormat::RGBA32F)
    {
        OutInternal = GL_RGBA32F;
        OutType = GL_FLOAT;
    }
    else
    {
        OutInternal = GL_RGBA8;
        OutType = GL_UNSIGNED_BYTE;
    }
}
} // namespace

FGpuTexture::~FGpuTexture()
{
    Release();
}

// A size that is not positive returns false, but only after the old texture has been released.
// Data must be tightly packed rows in InFormat, or null for a texture of zeros.
bool FGpuTexture::Create(int32 Width, int32 Height, EGpuTextureFormat InFormat, EGpuTextureFilter Filter,
                         const void* Data)
{
    Release();
    if (Width <= 0 || Height <= 0)
    {
        return false;
    }
    SizeX = Width;
    SizeY = Height;
    Format = InFormat;
    GLint Internal = 0;
    GLenum Type = 0;
    FormatToGL(Format, Internal, Type);

    GLuint Name = 0;
    glGenTextures(1, &Name);
    Handle = Name;
    glBindTexture(GL_TEXTURE_2D, Handle);
    const GLint GLFilter = Filter == EGpuTextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Only level 0 exists, so sampling is limited to it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // Texel row 0 is the first row of the data: texelFetch(ivec2(i, row)) reads what the caller wrote.
    glTexImage2D(GL_TEXTURE_2D, 0, Internal, Width, Height, 0, GL_RGBA, Type, nullptr);
    if (Data)
    {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, Width, Height, GL_RGBA, Type, Data);
    }
    else
    {
        // The storage allocated above has undefined contents, so zeros are written when the caller
        // has no data.
        std::vector<uint8> Bytes(static_cast<size_t>(Width) * Height * BytesPerTexel(Format), 0);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, Width, Height, GL_RGBA, Type, Bytes.data());
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

void FGpuTexture::Release()
{
    if (Handle)
    {
        GLuint Name = Handle;
        glDeleteTextures(1, &Name);
        Handle = 0;
    }
    SizeX = SizeY = 0;
}

// Copies a rectangle whose rows start SourcePitch bytes apart. Returns false without touching the
// texture if it is missing or the rectangle reaches outside it.
bool FGpuTexture::UpdateRegion(int32 X, int32 Y, int32 Width, int32 Height, const void* Data, int32 SourcePitch)
{
    const int32 RowBytes = Width * BytesPerTexel(Format);
    // X is compared with SizeX - Width because X + Width could overflow for a large X. The pitch
    // must be a whole number of texels, since GL takes the row length in texels.
    if (!Handle || !Data || X < 0 || Y < 0 || Width <= 0 || Height <= 0 || X > SizeX - Width || Y > SizeY - Height ||
        SourcePitch < RowBytes || SourcePitch % BytesPerTexel(Format) != 0)
    {
        return false;
    }
    GLint Internal = 0;
    GLenum Type = 0;
    FormatToGL(Format, Internal, Type);
    glBindTexture(GL_TEXTURE_2D, Handle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // At 4 bytes per texel, a pitch of 1024 bytes is a row length of 256.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, SourcePitch / BytesPerTexel(Format));
    glTexSubImage2D(GL_TEXTURE_2D, 0, X, Y, Width, Height, GL_RGBA, Type, Data);
    // The row length is context-wide state and would skew later uploads that expect packed rows.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}
