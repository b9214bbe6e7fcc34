/*
 * Writes images as 8-bit RGB PNG files and reads 8-bit RGB or RGBA ones back into colour arrays.
 * The two public functions own the file handle and the pixel buffers, while the row functions
 * below them hold the libpng calls and the jump target for its errors. Writing goes to a temporary
 * file that is renamed over the target at the end, so a failed write leaves an existing image as
 * it was. Alpha is dropped on writing, and reads as 255 from a file that has none.
 */
#include "PngWriter.h"

#include "Misc/MessageText.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace
{
// Closes the file on the early returns. The normal end of a write takes the handle back, as it
// needs the result of fclose.
struct FFileCloser
{
    void operator()(std::FILE* File) const
    {
        if (File)
        {
            std::fclose(File);
        }
    }
};
using FFilePtr = std::unique_ptr<std::FILE, FFileCloser>;

FString Shown(const std::filesystem::path& Path)
{
    return ShowPathForMessage(FString(Path.string().c_str()));
}

FString SystemReason(int Code)
{
    return FString(std::error_code(Code, std::generic_category()).message().c_str());
}

// libpng's own handlers print to standard error; failures are reported to the caller instead.
void QuietError(png_structp Png, png_const_charp)
{
    // libpng does not allow an error handler to return. The 1 makes setjmp in WriteRows or
    // ReadRows return a second time, into its clean-up branch.
    png_longjmp(Png, 1);
}

void QuietWarning(png_structp, png_const_charp) {}

// libpng reports errors by longjmp; everything with a destructor lives outside the jumping frame.
bool WriteRows(std::FILE* File, int32 Width, int32 Height, png_bytep* Rows, FString& OutError)
{
    png_structp Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, QuietWarning);
    png_infop Info = Png ? png_create_info_struct(Png) : nullptr;
    if (!Png || !Info)
    {
        png_destroy_write_struct(&Png, nullptr);
        OutError = TEXT("libpng could not start");
        return false;
    }
    // Has to come before the calls below, since each of them may jump back here. The message is a
    // fallback: WritePngFile replaces it with the system's reason when errno holds one.
    if (setjmp(png_jmpbuf(Png)))
    {
        png_destroy_write_struct(&Png, &Info);
        OutError = TEXT("libpng failed while writing");
        return false;
    }
    png_init_io(Png, File);
    // Three bytes a pixel, which must match the row stride of Width * 3 that WritePngFile sets up.
    png_set_IHDR(Png, Info, static_cast<png_uint_32>(Width), static_cast<png_uint_32>(Height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(Png, Info);
    png_write_image(Png, Rows);
    png_write_end(Png, nullptr);
    png_destroy_write_struct(&Png, &Info);
    return true;
}

// The size is stored only after the whole image has been read, so a failure leaves OutWidth and
// OutHeight unchanged.
bool ReadRows(std::FILE* File, int32& OutWidth, int32& OutHeight, std::vector<uint8>& OutRGBA)
{
    png_structp Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, QuietWarning);
    png_infop Info = Png ? png_create_info_struct(Png) : nullptr;
    if (!Png || !Info)
    {
        png_destroy_read_struct(&Png, nullptr, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(Png)))
    {
        png_destroy_read_struct(&Png, &Info, nullptr);
        return false;
    }
    png_init_io(Png, File);
    png_read_info(Png, Info);
    const png_uint_32 W = png_get_image_width(Png, Info), H = png_get_image_height(Png, Info);
    const int Type = png_get_color_type(Png, Info);
    // Palette, grey and 16-bit images are refused, not converted. The limit of 16384 a side caps
    // the buffer at 16384 * 16384 * 4 bytes, 1 GiB, and keeps the pixel count within int32.
    if (png_get_bit_depth(Png, Info) != 8 || (Type != PNG_COLOR_TYPE_RGB && Type != PNG_COLOR_TYPE_RGBA) || W == 0 ||
        H == 0 || W > 16384 || H > 16384)
    {
        png_destroy_read_struct(&Png, &Info, nullptr);
        return false;
    }
    if (Type == PNG_COLOR_TYPE_RGB)
    {
        // Adds an opaque alpha byte after each RGB triple, so both colour types fill rows of W * 4
        // bytes.
        png_set_filler(Png, 0xFF, PNG_FILLER_AFTER);
    }
    // Must follow the filler setting, which it puts into effect for the rows read next.
    png_read_update_info(Png, Info);
    OutRGBA.assign(static_cast<size_t>(W) * H * 4, 0);
    std::vector<png_bytep> Rows(H);
    for (png_uint_32 Y = 0; Y < H; ++Y)
    {
        Rows[Y] = OutRGBA.data() + static_cast<size_t>(Y) * W * 4;
    }
    png_read_image(Png, Rows.data());
    png_destroy_read_struct(&Png, &Info, nullptr);
    OutWidth = static_cast<int32>(W);
    OutHeight = static_cast<int32>(H);
    return true;
}
} // namespace

// Pixels run row by row from the top, Width to a row.
bool WritePngFile(const FString& Path, int32 Width, int32 Height, const TArray<FColor>& Pixels, FString& OutError)
{
    if (Width <= 0 || Height <= 0 || Pixels.Num() != Width * Height)
    {
        OutError = FString::Printf(TEXT("image of %dx%d with %d pixels"), Width, Height, Pixels.Num());
        return false;
    }
    namespace fs = std::filesystem;
    const fs::path Target(Path.ToStdString());
    std::error_code Error;
    // A bare file name has no parent, and there is then no directory to make. One that already
    // exists is no error.
    if (Target.has_parent_path())
    {
        fs::create_directories(Target.parent_path(), Error);
        if (Error)
        {
            OutError = FString::Printf(TEXT("cannot make the directory of %s: %s"), *ShowPathForMessage(Path),
                                       Error.message().c_str());
            return false;
        }
    }
    // "shots/a.png" is written as "shots/a.png.tmp". Being in the same directory, it is on the
    // same file system, which the rename at the end needs.
    const fs::path Temporary = fs::path(Target).concat(".tmp");
    std::vector<uint8> RGB(static_cast<size_t>(Width) * Height * 3);
    std::vector<png_bytep> Rows(static_cast<size_t>(Height));
    for (int32 I = 0; I < Width * Height; ++I)
    {
        RGB[static_cast<size_t>(I) * 3 + 0] = Pixels[I].R;
        RGB[static_cast<size_t>(I) * 3 + 1] = Pixels[I].G;
        RGB[static_cast<size_t>(I) * 3 + 2] = Pixels[I].B;
    }
    for (int32 Y = 0; Y < Height; ++Y)
    {
        Rows[static_cast<size_t>(Y)] = RGB.data() + static_cast<size_t>(Y) * Width * 3;
    }
    {
        FFilePtr File(std::fopen(Temporary.string().c_str(), "wb"));
        if (!File)
        {
            const FString Reason = SystemReason(errno);
            OutError = FString::Printf(TEXT("cannot create %s: %s"), *Shown(Temporary), *Reason);
            return false;
        }
        // A failed write sets errno, whether libpng's own writes fail or the last flush and close do.
        errno = 0;
        bool bWritten = WriteRows(File.get(), Width, Height, Rows.data(), OutError);
        // The flush comes first in the condition so that it runs even after a failed write. It
        // hands the buffered bytes to the system, where a full disk shows.
        bWritten = std::fflush(File.get()) == 0 && bWritten;
        // release() gives up the handle so that it is not closed twice, and fclose stands first so
        // that it runs whatever bWritten says.
        if (std::fclose(File.release()) != 0 || !bWritten)
        {
            // The system's reason is preferred; without one, the message from WriteRows stays, and
            // the last branch serves a flush or close that failed without a code.
            if (const int Code = errno; Code != 0)
            {
                OutError = FString::Printf(TEXT("cannot write %s: %s"), *Shown(Temporary), *SystemReason(Code));
            }
            else if (OutError.IsEmpty())
            {
                OutError = FString::Printf(TEXT("cannot write %s"), *Shown(Temporary));
            }
            fs::remove(Temporary, Error);
            return false;
        }
    }
    // The file is closed by now, and an existing target is replaced.
    fs::rename(Temporary, Target, Error);
    if (Error)
    {
        OutError = FString::Printf(TEXT("cannot rename %s to %s: %s"), *Shown(Temporary), *ShowPathForMessage(Path),
                                   Error.message().c_str());
        std::error_code Ignored;
        fs::remove(Temporary, Ignored);
        return false;
    }
    return true;
}

// Gives no reason for a failure, and leaves OutPixels as it was in that case.
bool ReadPngFile(const FString& Path, int32& OutWidth, int32& OutHeight, TArray<FColor>& OutPixels)
{
    FFilePtr File(std::fopen(*Path, "rb"));
    std::vector<uint8> RGBA;
    if (!File || !ReadRows(File.get(), OutWidth, OutHeight, RGBA))
    {
        return false;
    }
    OutPixels.Empty();
    OutPixels.Reserve(OutWidth * OutHeight);
    for (size_t I = 0; I + 3 < RGBA.size(); I += 4)
    {
        OutPixels.Add(FColor(RGBA[I], RGBA[I + 1], RGBA[I + 2], RGBA[I + 3]));
    }
    return true;
}
