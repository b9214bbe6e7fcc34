// Reads a window's picture as the X server holds it (an XWD dump written by `xwd -id <window>`: what the
// game presented) and prints its size and its long horizontal runs of the HUD's opaque colours, white
// and the warning red: the bars' outlines, fills and markers, which stand where the HUD's layout puts
// them for the view's size (a marker is white or red as the boat's state goes, so both count alike).
// Text strokes and the scene make no such runs. Exit status 2, with the reason, when the dump cannot be
// read.
//
// Output:   size <width> <height>
//           run <row> <first column> <last column>     (rows from the top, each run of 100 px or more)
// Usage:    WindowDumpHudRuns <file.xwd>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// The dump's header: 25 big-endian 32-bit fields, then the window's name up to HeaderSize.
enum EHeaderField
{
    HeaderSize = 0,
    FileVersion = 1,
    PixmapFormat = 2,
    PixmapWidth = 4,
    PixmapHeight = 5,
    ByteOrder = 7,
    BitsPerPixel = 11,
    BytesPerLine = 12,
    RedMask = 14,
    GreenMask = 15,
    BlueMask = 16,
    ColorCount = 19,
    FieldCount = 25
};
constexpr uint32_t XwdVersion = 7;
constexpr uint32_t ZPixmap = 2;
// Bytes of each colour-map entry after the header.
constexpr size_t ColorEntryBytes = 12;
constexpr int MinRunLength = 100;
// The HUD's colours are written as 255 and 0; 245 and 60 leave room for a driver's rounding.
constexpr uint32_t FullLevel = 245;
constexpr uint32_t NoneLevel = 60;

int Fail(const std::string& Reason)
{
    std::fprintf(stderr, "WindowDumpHudRuns: %s\n", Reason.c_str());
    return 2;
}

uint32_t ReadBigEndian(const std::vector<unsigned char>& Bytes, size_t Offset)
{
    return uint32_t(Bytes[Offset]) << 24 | uint32_t(Bytes[Offset + 1]) << 16 | uint32_t(Bytes[Offset + 2]) << 8 |
           uint32_t(Bytes[Offset + 3]);
}

// The channel's value scaled to 0..255 from its mask.
uint32_t Channel(uint32_t Pixel, uint32_t Mask)
{
    if (Mask == 0)
    {
        return 0;
    }
    uint32_t Shift = 0;
    while (!((Mask >> Shift) & 1u))
    {
        ++Shift;
    }
    const uint64_t Max = Mask >> Shift;
    return static_cast<uint32_t>(((Pixel & Mask) >> Shift) * 255ull / Max);
}
} // namespace

int main(int ArgCount, char** Args)
{
    if (ArgCount != 2)
    {
        return Fail("usage: WindowDumpHudRuns <file.xwd>");
    }
    std::ifstream File(Args[1], std::ios::binary);
    const std::vector<unsigned char> Bytes((std::istreambuf_iterator<char>(File)), std::istreambuf_iterator<char>());
    if (Bytes.size() < FieldCount * 4)
    {
        return Fail(std::string(Args[1]) + " is no window dump (too short)");
    }
    std::array<uint32_t, FieldCount> Header{};
    for (size_t Field = 0; Field < Header.size(); ++Field)
    {
        Header[Field] = ReadBigEndian(Bytes, Field * 4);
    }
    const uint32_t PixelBytes = Header[BitsPerPixel] / 8;
    if (Header[FileVersion] != XwdVersion || Header[PixmapFormat] != ZPixmap ||
        (Header[BitsPerPixel] != 24 && Header[BitsPerPixel] != 32))
    {
        return Fail(std::string(Args[1]) + " is not a true-colour window dump of 24 or 32 bits a pixel");
    }
    const uint64_t Width = Header[PixmapWidth], Height = Header[PixmapHeight], Pitch = Header[BytesPerLine];
    const uint64_t PixelsOffset = uint64_t(Header[HeaderSize]) + uint64_t(Header[ColorCount]) * ColorEntryBytes;
    if (Pitch < Width * PixelBytes || PixelsOffset + Pitch * Height > Bytes.size())
    {
        return Fail(std::string(Args[1]) + " holds fewer pixels than its header gives");
    }

    std::printf("size %llu %llu\n", static_cast<unsigned long long>(Width), static_cast<unsigned long long>(Height));
    const bool bMostSignificantFirst = Header[ByteOrder] != 0;
    for (uint64_t Row = 0; Row < Height; ++Row)
    {
        uint64_t RunStart = 0;
        for (uint64_t Column = 0; Column <= Width; ++Column)
        {
            bool bHud = false;
            if (Column < Width)
            {
                const unsigned char* P = &Bytes[PixelsOffset + Row * Pitch + Column * PixelBytes];
                uint32_t Pixel = 0;
                for (uint32_t Byte = 0; Byte < PixelBytes; ++Byte)
                {
                    const uint32_t Shift = bMostSignificantFirst ? 8 * (PixelBytes - 1 - Byte) : 8 * Byte;
                    Pixel |= uint32_t(P[Byte]) << Shift;
                }
                const uint32_t R = Channel(Pixel, Header[RedMask]);
                const uint32_t G = Channel(Pixel, Header[GreenMask]);
                const uint32_t B = Channel(Pixel, Header[BlueMask]);
                bHud = R >= FullLevel && ((G >= FullLevel && B >= FullLevel) || (G <= NoneLevel && B <= NoneLevel));
            }
            if (!bHud)
            {
                if (Column - RunStart >= MinRunLength)
                {
                    std::printf("run %llu %llu %llu\n", static_cast<unsigned long long>(Row),
                                static_cast<unsigned long long>(RunStart), static_cast<unsigned long long>(Column - 1));
                }
                RunStart = Column + 1;
            }
        }
    }
    return 0;
}
