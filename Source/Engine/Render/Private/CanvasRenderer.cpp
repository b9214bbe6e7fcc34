/*
 * Draws solid tiles and text as textured quads, gathered on the CPU and sent to OpenGL in batches.
 * DrawTile and DrawText first call Use to select blend and texture, then Quad to append vertices;
 * a change of either state flushes the batch, which keeps the drawing order. Initialize must
 * succeed once with a current GL context, and each pass then runs from Begin to End, where the
 * last batch is drawn.
 */
#include "CanvasRenderer.h"

#include "FontAtlas.h"
#include "GLProgram.h"
#include "ShaderSources.h"

#include <vector>

namespace
{
// Per vertex: position 2, texture coordinates 2, colour 4 floats.
constexpr int32 FloatsPerVertex = 8;
} // namespace

struct FCanvasRenderer::FImpl
{
    GLuint Program = 0;
    GLuint VertexArray = 0;
    GLuint Buffer = 0;
    GLuint WhiteTexture = 0;
    int32 Width = 1, Height = 1;
    // The batch not yet drawn: its vertices, blend and texture.
    std::vector<float> Vertices;
    bool bBlend = false;
    GLuint BatchTexture = 0;
    TArray<FGlyphQuad> Quads;

    // The other objects are created only after the program is built, so a zero Program means there
    // is nothing to delete. The GL context must still be current here.
    ~FImpl()
    {
        if (Program)
        {
            glDeleteProgram(Program);
            glDeleteVertexArrays(1, &VertexArray);
            glDeleteBuffers(1, &Buffer);
            glDeleteTextures(1, &WhiteTexture);
        }
    }

    void Flush()
    {
        if (Vertices.empty())
        {
            return;
        }
        glUseProgram(Program);
        glUniform2f(glGetUniformLocation(Program, "ScreenSize"), static_cast<float>(Width), static_cast<float>(Height));
        glUniform1i(glGetUniformLocation(Program, "Coverage"), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, BatchTexture);
        if (bBlend)
        {
            glEnable(GL_BLEND);
            // Colour uses ordinary alpha blending, while alpha accumulates as coverage: 0.5 drawn
            // over 0.5 gives 0.5 + 0.5 * (1 - 0.5) = 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        else
        {
            glDisable(GL_BLEND);
        }
        glBindVertexArray(VertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, Buffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(Vertices.size() * sizeof(float)), Vertices.data(),
                     GL_STREAM_DRAW);
        // A quad adds 48 floats, which at 8 per vertex makes 6 vertices, or two triangles.
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(Vertices.size() / FloatsPerVertex));
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindVertexArray(0);
        Vertices.clear();
    }

    // Must precede the Quad calls it applies to, because the whole batch is drawn with one blend
    // and one texture.
    void Use(bool bInBlend, GLuint Texture)
    {
        if (!Vertices.empty() && (bInBlend != bBlend || Texture != BatchTexture))
        {
            Flush();
        }
        bBlend = bInBlend;
        BatchTexture = Texture;
    }

    void Quad(float X0, float Y0, float X1, float Y1, float U0, float V0, float U1, float V1, const FLinearColor& C)
    {
        // Two triangles share the diagonal from X0,Y0 to X1,Y1. Their winding is irrelevant, since
        // Begin turns face culling off.
        const float Corners[6][4] = {{X0, Y0, U0, V0}, {X1, Y0, U1, V0}, {X1, Y1, U1, V1},
                                     {X0, Y0, U0, V0}, {X1, Y1, U1, V1}, {X0, Y1, U0, V1}};
        for (const auto& Corner : Corners)
        {
            Vertices.insert(Vertices.end(), {Corner[0], Corner[1], Corner[2], Corner[3], C.R, C.G, C.B, C.A});
        }
    }
};

FCanvasRenderer::FCanvasRenderer() : Impl(std::make_unique<FImpl>()) {}

FCanvasRenderer::~FCanvasRenderer() = default;

bool FCanvasRenderer::Initialize(FString& OutError)
{
    Impl->Program = BuildGLProgram(
        TEXT("canvas"), {ShaderSources::CanvasVertex},
        {ShaderSources::FragmentVersion, ShaderSources::SRGBEncoding, ShaderSources::CanvasFragment}, OutError);
    if (!Impl->Program)
    {
        return false;
    }
    glGenVertexArrays(1, &Impl->VertexArray);
    glGenBuffers(1, &Impl->Buffer);
    glBindVertexArray(Impl->VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, Impl->Buffer);
    // 8 floats of 4 bytes give a stride of 32, with texture coordinates at byte 8 and colour at
    // byte 16. This layout must match the order in which Quad writes.
    const GLsizei Stride = FloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, Stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, Stride, reinterpret_cast<const void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, Stride, reinterpret_cast<const void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    glGenTextures(1, &Impl->WhiteTexture);
    glBindTexture(GL_TEXTURE_2D, Impl->WhiteTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // A single texel that samples as 1.0 lets solid tiles use the same program as glyphs.
    const uint8 White = 255;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &White);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

void FCanvasRenderer::Begin(int32 Width, int32 Height)
{
    // At least 1, so the ScreenSize uniform is never zero.
    Impl->Width = FMath::Max(Width, 1);
    Impl->Height = FMath::Max(Height, 1);
    Impl->Vertices.clear();
    glViewport(0, 0, Impl->Width, Impl->Height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
}

void FCanvasRenderer::DrawTile(float X, float Y, float Width, float Height, const FLinearColor& Color,
                               ECanvasBlend Blend)
{
    // Written as negated comparisons so that NaN sizes are rejected along with zero and negative
    // ones.
    if (!(Width > 0.0f) || !(Height > 0.0f))
    {
        return;
    }
    Impl->Use(Blend == ECanvasBlend::Translucent, Impl->WhiteTexture);
    // All corners sample the centre of the white texel.
    Impl->Quad(X, Y, X + Width, Y + Height, 0.5f, 0.5f, 0.5f, 0.5f, Color);
}

void FCanvasRenderer::DrawText(FFontAtlas& Font, const FString& Text, float X, float Y, float Scale,
                               const FLinearColor& Color)
{
    if (!Font.IsOpen() || Text.IsEmpty() || !(Scale > 0.0f))
    {
        return;
    }
    // Laying out a glyph the atlas lacks may empty a full atlas, which would spoil the glyphs batched
    // before: draw those first. Glyphs it holds are laid out without touching it, so texts and tiles
    // keep batching while their texture and blend stay the same.
    if (!Font.HoldsGlyphs(Text, Scale))
    {
        Impl->Flush();
    }
    const float LineHeight = static_cast<float>(Font.GetMaxCharHeight()) * Scale;
    const float Left = std::round(X);
    // A line that empties a full atlas invalidates the quads of the lines before it: lay out again.
    for (int32 Attempt = 0; Attempt < 2; ++Attempt)
    {
        const uint32 Generation = Font.GetGeneration();
        Impl->Quads.Reset();
        float Top = std::round(Y);
        const char* Line = *Text;
        const char* End = Line + Text.Len();
        // The end itself counts as a line start, so an empty last line is handled too: "A\n" gives
        // the line "A" and then an empty one at End.
        while (Line <= End)
        {
            const char* Stop = Line;
            while (Stop < End && *Stop != '\n')
            {
                ++Stop;
            }
            const int32 First = Impl->Quads.Num();
            Font.LayoutLine(Line, Stop, Scale, Impl->Quads);
            // Only the placement is rounded, while Top keeps its fraction so errors do not build
            // up. With Top at 10 and a line height of 12.5, lines land at 10, 23 and 35.
            const float LineTop = std::round(Top);
            // Starts at First because earlier lines in Quads have already been moved into place.
            for (int32 I = First; I < Impl->Quads.Num(); ++I)
            {
                FGlyphQuad& Q = Impl->Quads[I];
                Q.X0 += Left;
                Q.X1 += Left;
                Q.Y0 += LineTop;
                Q.Y1 += LineTop;
            }
            Top += LineHeight;
            Line = Stop + 1;
        }
        // An unchanged generation means the atlas was not emptied during layout, so the quads'
        // texture coordinates still point at their glyphs.
        if (Generation == Font.GetGeneration())
        {
            break;
        }
    }
    Impl->Use(true, Font.GetTexture());
    for (const FGlyphQuad& Q : Impl->Quads)
    {
        Impl->Quad(Q.X0, Q.Y0, Q.X1, Q.Y1, Q.U0, Q.V0, Q.U1, Q.V1, Color);
    }
}

void FCanvasRenderer::End()
{
    Impl->Flush();
    glDisable(GL_BLEND);
    // Depth writes are restored because glClear also obeys the depth mask. The depth test and face
    // culling stay off, so a later pass that needs them must enable them.
    glDepthMask(GL_TRUE);
    glUseProgram(0);
}
