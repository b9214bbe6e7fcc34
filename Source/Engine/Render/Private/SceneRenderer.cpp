/*
 * Draws meshes and debug lines into an off-screen frame buffer, which can then be read back or
 * copied to the window. Initialize comes first, with a GL context current; each frame is then
 * BeginFrame, DrawScene, and ReadPixels or Present. DrawScene drops mesh chunks out of view,
 * computes heavy vertex functions into textures, draws the other meshes, then the heavy ones and
 * last the lines. The GL objects live in the private implementation, where pre-pass textures are
 * kept from frame to frame. Depth is reversed throughout: clip control, clear value and depth test
 * must agree.
 */
#include "SceneRenderer.h"

#include "GLProgram.h"
#include "GpuMesh.h"
#include "MaterialProgram.h"
#include "ShaderSources.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace
{
// Texture units: 0, 1 the pre-pass inputs, 2, 3 its results, material parameters from 4 on.
constexpr int32 FirstParameterUnit = 4;

// Textures with a texel for each vertex, VertexTextureWidth wide and Height rows high. The
// pre-pass draws into Positions and Normals and reads Needed. There is no destructor, so the owner
// must call Release while the context is current.
struct FPrePassTarget
{
    GLuint FrameBuffer = 0;
    GLuint Positions = 0;
    GLuint Normals = 0;
    // One byte a vertex, not 0 for the vertices the draw uses: the pre-pass computes only those.
    GLuint Needed = 0;
    int32 Height = 0;

    void Release()
    {
        if (FrameBuffer)
        {
            glDeleteFramebuffers(1, &FrameBuffer);
        }
        // GL ignores the name 0 here, so one call also serves a target with some of its textures
        // missing.
        const GLuint Textures[3] = {Positions, Normals, Needed};
        if (Positions || Normals || Needed)
        {
            glDeleteTextures(3, Textures);
        }
        *this = FPrePassTarget();
    }
};

// Clearing bypasses the shaders, which do their own encoding, so the background colour must be
// encoded on the CPU to match. Linear 0.5 becomes about 0.735, and 0.002 takes the straight part
// to about 0.026.
float EncodeSRGB(float Linear)
{
    const float C = FMath::Clamp(Linear, 0.0f, 1.0f);
    return C <= 0.0031308f ? C * 12.92f : 1.055f * std::pow(C, 1.0f / 2.4f) - 0.055f;
}

// Program must be in use. A name it lacks gives location -1, which GL ignores, so callers need not
// know which uniforms a material uses; the same holds for the two helpers below.
void SetVec3(GLuint Program, const char* Name, const FVector& V)
{
    glUniform3f(glGetUniformLocation(Program, Name), static_cast<float>(V.X), static_cast<float>(V.Y),
                static_cast<float>(V.Z));
}

void SetColor3(GLuint Program, const char* Name, const FLinearColor& C)
{
    glUniform3f(glGetUniformLocation(Program, Name), C.R, C.G, C.B);
}

void SetMatrix(GLuint Program, const char* Name, const FRenderMatrix& Matrix)
{
    // GL_FALSE means no transposing: the numbers in Matrix.M are read column by column.
    glUniformMatrix4fv(glGetUniformLocation(Program, Name), 1, GL_FALSE, Matrix.M);
}
// The view's side and near planes from its world-to-clip matrix: a point p is in view when
// |clip x|, |clip y| <= clip w and clip w >= the near distance. The far plane is at infinity.
struct FViewFrustum
{
    // Plane k holds (n, d): n . p + d >= 0 inside.
    FVector Normals[5];
    // The normals are not of unit length, so n . p + d is no distance in world units. Its sign is
    // what counts.
    double Distances[5];

    // Clip x is row 0 of the matrix times (p, 1) and clip w is row 3, so w + x >= 0 is the plane
    // whose numbers are row 3 plus row 0. The others follow with their own row and sign. For the
    // last, clip z is the constant near distance, and w - z >= 0 says that the point is no nearer
    // than that.
    explicit FViewFrustum(const FRenderMatrix& M)
    {
        // w + x, w - x, w + y, w - y, w - z (clip z is the near distance).
        const int32 Rows[5] = {0, 0, 1, 1, 2};
        const double Signs[5] = {1, -1, 1, -1, -1};
        for (int32 K = 0; K < 5; ++K)
        {
            const int32 R = Rows[K];
            const double S = Signs[K];
            Normals[K] = FVector(M(3, 0) + S * M(R, 0), M(3, 1) + S * M(R, 1), M(3, 2) + S * M(R, 2));
            Distances[K] = M(3, 3) + S * M(R, 3);
        }
    }

    // False only when the box lies wholly outside one plane. The matrix is single precision, so the
    // test keeps a margin of 1e-5 of the plane's scale (a hundred times its rounding) beyond it.
    bool MayContain(const FBox& Box) const
    {
        const FVector Centre = Box.GetCenter(), Extent = Box.GetExtent();
        for (int32 K = 0; K < 5; ++K)
        {
            const FVector& N = Normals[K];
            // How far the box reaches from its centre along the normal, so the sum below is the
            // value at its innermost corner. For N = (1, 0, 0) and d = 0, a box centred at x = -3
            // with extent 2 gives -3 + 2 = -1 and is outside; with extent 4 it gives 1 and stays.
            const double Reach = std::fabs(N.X) * Extent.X + std::fabs(N.Y) * Extent.Y + std::fabs(N.Z) * Extent.Z;
            const double Margin = 1e-5 * (N.Size() * (Centre.Size() + Extent.Size()) + std::fabs(Distances[K]));
            if ((N | Centre) + Distances[K] + Reach + Margin < 0.0)
            {
                return false;
            }
        }
        // A box near a corner of the view can pass all five planes and still be out of sight. That
        // costs some drawing but loses nothing.
        return true;
    }
};

// A run of integers [First, End): indices of an index list, or rows of a texture.
struct FIntRange
{
    int32 First = 0;
    int32 End = 0;
};

// A mesh of the scene and the runs of its index list to draw.
struct FPreparedDraw
{
    // Points into the scene's mesh list, as Target points into the renderer's pre-pass targets, so
    // a prepared draw is good only while DrawScene runs.
    const FMeshDrawItem* Item = nullptr;
    TArray<FIntRange> Runs;
    // The results of its pre-pass, for a heavy vertex function.
    const FPrePassTarget* Target = nullptr;
};

// Boxes of a mesh's frame taken into the world: the box round the transformed box, grown by the
// material's displacement bound. The transform's scaled axes are formed once for all the mesh's boxes.
struct FWorldBoxes
{
    // The axes are the local unit axes after scale and rotation, in world space. Displacement is
    // added after them, so the material's bound counts along the world axes and is not scaled with
    // the mesh.
    FVector AxisX, AxisY, AxisZ, Translation, Displacement;

    FWorldBoxes(const FTransform& LocalToWorld, const FVector& InDisplacement)
        : AxisX(LocalToWorld.GetRotation().RotateVector(FVector(LocalToWorld.GetScale3D().X, 0, 0))),
          AxisY(LocalToWorld.GetRotation().RotateVector(FVector(0, LocalToWorld.GetScale3D().Y, 0))),
          AxisZ(LocalToWorld.GetRotation().RotateVector(FVector(0, 0, LocalToWorld.GetScale3D().Z))),
          Translation(LocalToWorld.GetTranslation()), Displacement(InDisplacement)
    {
    }

    FBox operator()(const FBox& Local) const
    {
        const FVector C = Local.GetCenter(), E = Local.GetExtent();
        const FVector Centre = Translation + AxisX * C.X + AxisY * C.Y + AxisZ * C.Z;
        // Absolute values make each axis widen the box whichever way it points, mirrored scales
        // included. A box of extent (1, 2, 0) turned 90 degrees about Z has the axes (0, 1, 0) and
        // (-1, 0, 0), and gets the extent (2, 1, 0).
        const FVector Extent = AxisX.GetAbs() * E.X + AxisY.GetAbs() * E.Y + AxisZ.GetAbs() * E.Z + Displacement;
        return FBox(Centre - Extent, Centre + Extent);
    }
};

} // namespace

struct FSceneRenderer::FImpl
{
    // The size of the frame buffer in use, 0 while there is none. Changed only together with the
    // buffer, so viewport, view matrix and read-back agree.
    int32 Width = 0;
    int32 Height = 0;
    GLuint FrameBuffer = 0;
    GLuint ColorTexture = 0;
    GLuint DepthBuffer = 0;
    // For draws without vertex attributes: a core profile context still needs some vertex array
    // bound.
    GLuint EmptyVertexArray = 0;
    // Also the sign that Initialize got as far as making GL objects; the destructor goes by it.
    GLuint LineProgram = 0;
    GLuint LineVertexArray = 0;
    GLuint LineBuffer = 0;
    FSceneLighting Lighting;
    // Targets of each mesh's pre-passes, one per heavy draw of it in a frame (a mesh drawn twice keeps both
    // results until both scene passes have used them), and how many the current frame has used.
    std::unordered_map<const FGpuMesh*, std::vector<std::unique_ptr<FPrePassTarget>>> PrePassTargets;
    // Cleared at the start of DrawScene and not at its end, so ReadPrePassPositions can still find
    // the last target used.
    std::unordered_map<const FGpuMesh*, int32> PrePassUses;
    // The vertices a heavy draw uses, kept from draw to draw for its storage.
    TArray<uint8> NeededVertices;

    void ReleaseFrameBuffer()
    {
        DeleteFrameBuffer(FrameBuffer, ColorTexture, DepthBuffer);
        Width = Height = 0;
    }

    // Takes the names by reference, so the same code frees the buffer in use or a half-made new
    // one, and sets them to 0 so that a second call does nothing.
    static void DeleteFrameBuffer(GLuint& InFrameBuffer, GLuint& InColorTexture, GLuint& InDepthBuffer)
    {
        if (InFrameBuffer)
        {
            glDeleteFramebuffers(1, &InFrameBuffer);
        }
        if (InColorTexture)
        {
            glDeleteTextures(1, &InColorTexture);
        }
        if (InDepthBuffer)
        {
            glDeleteRenderbuffers(1, &InDepthBuffer);
        }
        InFrameBuffer = InColorTexture = InDepthBuffer = 0;
    }

    // The old frame buffer is kept until the new one is complete, so a size the driver refuses (a window
    // dragged larger than it can draw) leaves the view drawing at the size it had.
    bool MakeFrameBuffer(int32 InWidth, int32 InHeight, FString& OutError)
    {
        GLuint NewColorTexture = 0, NewDepthBuffer = 0, NewFrameBuffer = 0;
        glGenTextures(1, &NewColorTexture);
        glBindTexture(GL_TEXTURE_2D, NewColorTexture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        // Only level 0 is given storage, and without this limit the texture would count on further
        // mip levels.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, InWidth, InHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenRenderbuffers(1, &NewDepthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, NewDepthBuffer);
        // A floating-point format, because reversed depth gains its precision from the fine steps
        // of floats near 0, where far things lie.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT32F, InWidth, InHeight);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &NewFrameBuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, NewFrameBuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, NewColorTexture, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, NewDepthBuffer);
        const GLenum Status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (Status != GL_FRAMEBUFFER_COMPLETE)
        {
            OutError = FString::Printf(TEXT("frame buffer %dx%d incomplete (0x%x)"), InWidth, InHeight, Status);
            DeleteFrameBuffer(NewFrameBuffer, NewColorTexture, NewDepthBuffer);
            return false;
        }
        // From here on nothing can fail, so the old buffer may go and the members change together.
        DeleteFrameBuffer(FrameBuffer, ColorTexture, DepthBuffer);
        FrameBuffer = NewFrameBuffer;
        ColorTexture = NewColorTexture;
        DepthBuffer = NewDepthBuffer;
        Width = InWidth;
        Height = InHeight;
        return true;
    }

    // The next unused target of the mesh this frame.
    FPrePassTarget& TargetFor(const FGpuMesh& Mesh)
    {
        std::vector<std::unique_ptr<FPrePassTarget>>& Targets = PrePassTargets[&Mesh];
        // The count before the increment is the slot: the mesh's first heavy draw of a frame gets
        // 0, the second 1. A mesh not yet in the map starts at 0.
        const size_t Slot = static_cast<size_t>(PrePassUses[&Mesh]++);
        if (Targets.size() <= Slot)
        {
            // Held by pointer because prepared draws keep the target's address, which must not
            // change when the vector grows for a later draw of the same mesh.
            Targets.push_back(std::make_unique<FPrePassTarget>());
        }
        FPrePassTarget& Target = *Targets[Slot];
        const int32 Rows = Mesh.GetVertexTextureHeight();
        // The width is the same for all meshes, so an equal number of rows is enough to use the
        // textures again. Their contents are those of the last use.
        if (Target.FrameBuffer && Target.Height == Rows)
        {
            return Target;
        }
        Target.Release();
        Target.Height = Rows;
        GLuint Textures[3];
        glGenTextures(3, Textures);
        Target.Positions = Textures[0];
        Target.Normals = Textures[1];
        Target.Needed = Textures[2];
        for (GLuint Texture : Textures)
        {
            glBindTexture(GL_TEXTURE_2D, Texture);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
            if (Texture == Target.Needed)
            {
                // A normalized byte: 255 reads as 1.0 in the shader and 0 as 0.0.
                glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FGpuMesh::VertexTextureWidth, Rows, 0, GL_RED, GL_UNSIGNED_BYTE,
                             nullptr);
            }
            else
            {
                // Full floats, since world positions must come through without being clamped or
                // rounded to few bits.
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, FGpuMesh::VertexTextureWidth, Rows, 0, GL_RGBA, GL_FLOAT,
                             nullptr);
            }
        }
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &Target.FrameBuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, Target.FrameBuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, Target.Positions, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, Target.Normals, 0);
        // Draw buffers are part of the frame buffer object, so setting them once here holds for
        // every later pre-pass. Their order ties shader output 0 to positions and 1 to normals.
        const GLenum Buffers[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
        glDrawBuffers(2, Buffers);
        return Target;
    }

    // Program must be in use. The pre-pass and the scene pass of a mesh both come through here, so
    // a vertex function sees the same camera, light and time in both.
    void SetViewUniforms(GLuint Program, const FRenderScene& Scene, const FRenderMatrix& ViewProjection,
                         const FTransform& LocalToWorld) const
    {
        SetMatrix(Program, "ViewProjection", ViewProjection);
        SetMatrix(Program, "LocalToWorld", FRenderMatrix::FromTransform(LocalToWorld));
        SetMatrix(Program, "LocalToWorldNormal", FRenderMatrix::NormalFromTransform(LocalToWorld));
        SetVec3(Program, "CameraPosition", Scene.View.Location);
        SetVec3(Program, "SunDirection", Scene.Lighting.SunDirection.GetSafeNormal());
        SetColor3(Program, "SunColor", Scene.Lighting.SunColor);
        SetColor3(Program, "SkyColor", Scene.Lighting.SkyColor);
        SetColor3(Program, "GroundColor", Scene.Lighting.GroundColor);
        glUniform1f(glGetUniformLocation(Program, "Time"), Scene.Time);
    }

    // Sets all the state a scene pass relies on, as the pre-pass changes much of it and calls this
    // again when done.
    void BeginSceneState() const
    {
        glBindFramebuffer(GL_FRAMEBUFFER, FrameBuffer);
        glViewport(0, 0, Width, Height);
        glEnable(GL_DEPTH_TEST);
        // Depth is the near distance divided by clip w, so nearer means greater. With a near
        // distance of 10, a point at w = 10 has depth 1 and one at w = 1000 has 0.01.
        glDepthFunc(GL_GREATER);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // With x right and y up on screen, a triangle whose (C - A) x (B - A) points at the viewer runs
        // counter-clockwise.
        glFrontFace(GL_CCW);
        glDisable(GL_BLEND);
    }

    // Runs the material's vertex function for the vertices the scene pass will use (Needed, one byte a
    // texel of the vertex textures), over the rows that hold them.
    void DrawHeavyPrePass(const FMeshDrawItem& Item, const FRenderScene& Scene, const FRenderMatrix& ViewProjection,
                          const TArray<FIntRange>& Rows, const TArray<uint8>& Needed, FPreparedDraw& OutDraw)
    {
        FGpuMesh& Mesh = *Item.Mesh;
        FPrePassTarget& Target = TargetFor(Mesh);
        OutDraw.Target = &Target;
        glBindFramebuffer(GL_FRAMEBUFFER, Target.FrameBuffer);
        // The viewport is the size of the textures, so that each fragment is the texel of one
        // vertex.
        glViewport(0, 0, FGpuMesh::VertexTextureWidth, Target.Height);
        // The target has no depth buffer, and the covering triangle must be drawn whichever way it
        // winds.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        const GLuint Program = Item.Material->GetPrePassProgram();
        glUseProgram(Program);
        SetViewUniforms(Program, Scene, ViewProjection, Item.LocalToWorld);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, Mesh.GetPositionTexture());
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, Mesh.GetNormalTexture());
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, Target.Needed);
        // The rows of Needed are packed without padding; GL's default alignment of 4 would expect
        // padding for a width not divisible by 4.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // The upload reads VertexTextureWidth * Height bytes, so Needed must be at least that
        // long, also when few rows are drawn.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, FGpuMesh::VertexTextureWidth, Target.Height, GL_RED, GL_UNSIGNED_BYTE,
                        Needed.GetData());
        glUniform1i(glGetUniformLocation(Program, "MeshPositions"), 0);
        glUniform1i(glGetUniformLocation(Program, "MeshNormals"), 1);
        glUniform1i(glGetUniformLocation(Program, "PrePassNeeded"), 2);
        // Stands in for an item without parameters, whose uniforms are then set to 0 and whose
        // samplers are unbound.
        static const FMaterialParameters NoParameters;
        Item.Material->ApplyParameters(Program, Item.Parameters ? *Item.Parameters : NoParameters, FirstParameterUnit);
        glBindVertexArray(EmptyVertexArray);
        glEnable(GL_SCISSOR_TEST);
        for (const FIntRange& Range : Rows)
        {
            // Each run draws the same triangle, cut down to its rows: the run [2, 5) starts at row
            // 2 and is 3 high, so the fragment stage does not run for rows without a used vertex.
            glScissor(0, Range.First, FGpuMesh::VertexTextureWidth, Range.End - Range.First);
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }
        // Left on, the scissor would also cut the scene passes and the next frame's clear.
        glDisable(GL_SCISSOR_TEST);
        BeginSceneState();
    }

    // The parts of a mesh to draw; for a heavy vertex function its pre-pass is drawn here already.
    bool PrepareDraw(const FMeshDrawItem& Item, const FRenderScene& Scene, const FRenderMatrix& ViewProjection,
                     FPreparedDraw& Out)
    {
        const bool bHeavy = Item.Material->HasHeavyVertex();
        if (bHeavy)
        {
            // Comes before the runs are collected, which reads the height of the mesh's vertex
            // textures, and before the pre-pass, which binds them.
            Item.Mesh->PrepareForHeavyVertex();
        }
        TArray<FIntRange> Rows;
        Out.Item = &Item;
        CollectVisibleRuns(Item, ViewProjection, Out.Runs, bHeavy ? &Rows : nullptr,
                           bHeavy ? &NeededVertices : nullptr);
        // Leaving before the pre-pass means that a mesh out of view takes no target and costs no
        // GPU work.
        if (Out.Runs.IsEmpty())
        {
            return false;
        }
        if (bHeavy)
        {
            // NeededVertices is overwritten by the next heavy draw, so it has to be uploaded now
            // and not when the scene pass comes.
            DrawHeavyPrePass(Item, Scene, ViewProjection, Rows, NeededVertices, Out);
        }
        return true;
    }

    void DrawScenePass(const FPreparedDraw& Draw, const FRenderScene& Scene, const FRenderMatrix& ViewProjection)
    {
        const FMeshDrawItem& Item = *Draw.Item;
        const GLuint Program = Item.Material->GetSceneProgram();
        glUseProgram(Program);
        SetViewUniforms(Program, Scene, ViewProjection, Item.LocalToWorld);
        // Bound here and not at the end of the pre-pass: other heavy meshes may run theirs in
        // between, and those put their own Needed texture on unit 2.
        if (Draw.Target)
        {
            const FPrePassTarget& Target = *Draw.Target;
            glActiveTexture(GL_TEXTURE2);
            glBindTexture(GL_TEXTURE_2D, Target.Positions);
            glActiveTexture(GL_TEXTURE3);
            glBindTexture(GL_TEXTURE_2D, Target.Normals);
            glActiveTexture(GL_TEXTURE0);
            glUniform1i(glGetUniformLocation(Program, "PrePassPositions"), 2);
            glUniform1i(glGetUniformLocation(Program, "PrePassNormals"), 3);
        }
        static const FMaterialParameters NoParameters;
        Item.Material->ApplyParameters(Program, Item.Parameters ? *Item.Parameters : NoParameters, FirstParameterUnit);
        glBindVertexArray(Item.Mesh->GetVertexArray());
        // One call for every run: the driver's per-draw set-up is paid once.
        TArray<GLsizei> Counts;
        TArray<const void*> Offsets;
        for (const FIntRange& Run : Draw.Runs)
        {
            Counts.Add(Run.End - Run.First);
            // GL wants offsets in bytes into the index buffer, passed as pointers: a run starting
            // at index 300 begins at byte 1200.
            Offsets.Add(reinterpret_cast<const void*>(static_cast<uintptr_t>(Run.First) * sizeof(uint32)));
        }
        // The index buffer comes with the mesh's vertex array, so it is not bound here.
        glMultiDrawElements(GL_TRIANGLES, Counts.GetData(), GL_UNSIGNED_INT, Offsets.GetData(), Draw.Runs.Num());
    }

    // The runs of the index list to draw, consecutive chunks that may be in view joined: the whole mesh
    // when its material states no displacement bound. For a heavy vertex function also the vertices
    // the runs use (one byte a texel of the vertex textures, 255 for a vertex used) and the runs of
    // rows that hold them.
    static void CollectVisibleRuns(const FMeshDrawItem& Item, const FRenderMatrix& ViewProjection,
                                   TArray<FIntRange>& OutRuns, TArray<FIntRange>* OutRows, TArray<uint8>* OutNeeded)
    {
        // OutRows and OutNeeded go together: both null or both given, as only OutRows is tested.
        // The runs are added to what the lists hold, so they should come in empty.
        const FGpuMesh& Mesh = *Item.Mesh;
        const TArray<FGpuMeshChunk>& Chunks = Mesh.GetChunks();
        const int32 TextureRows = Mesh.GetVertexTextureHeight();
        static const FMaterialParameters NoParameters;
        FVector Bound;
        // With fewer than two chunks there is nothing to choose between, and without a bound the
        // vertex function may move vertices anywhere, so no box could rule a chunk out.
        if (Chunks.Num() < 2 ||
            !Item.Material->GetDisplacementBound(Item.Parameters ? *Item.Parameters : NoParameters, Bound))
        {
            OutRuns.Add({0, Mesh.GetIndexCount()});
            if (OutRows)
            {
                OutRows->Add({0, TextureRows});
                // Marks all texels, also those past the last vertex in the final row.
                OutNeeded->Init(255, TextureRows * FGpuMesh::VertexTextureWidth);
            }
            return;
        }
        const FViewFrustum Frustum(ViewProjection);
        const FWorldBoxes WorldBox(Item.LocalToWorld, Bound);
        if (OutRows)
        {
            // Sized and cleared for each draw, or the marks of the mesh drawn before would remain.
            OutNeeded->Init(0, TextureRows * FGpuMesh::VertexTextureWidth);
        }
        for (const FGpuMeshChunk& Chunk : Chunks)
        {
            if (!Frustum.MayContain(WorldBox(Chunk.Bounds)))
            {
                continue;
            }
            // Joins a chunk to the run before it when their indices meet. Visible chunks at 0, 300
            // and 900 of 300 indices each give the runs [0, 600) and [900, 1200). Chunks listed in
            // another order would give more runs but the same triangles.
            if (!OutRuns.IsEmpty() && OutRuns.Last().End == Chunk.FirstIndex)
            {
                OutRuns.Last().End += Chunk.IndexCount;
            }
            else
            {
                OutRuns.Add({Chunk.FirstIndex, Chunk.FirstIndex + Chunk.IndexCount});
            }
            if (OutRows)
            {
                uint8* Needed = OutNeeded->GetData();
                for (const int32 Vertex : Chunk.Vertices)
                {
                    // A vertex index is also its place in the texture, row by row. Vertices shared
                    // by chunks are simply marked again.
                    Needed[Vertex] = 255;
                }
            }
        }
        if (!OutRows)
        {
            return;
        }
        // The rows are found only after all chunks are marked, because one row can hold vertices
        // of several chunks.
        const uint8* Needed = OutNeeded->GetData();
        for (int32 Row = 0; Row < TextureRows; ++Row)
        {
            const uint8* Begin = Needed + static_cast<size_t>(Row) * FGpuMesh::VertexTextureWidth;
            if (std::find(Begin, Begin + FGpuMesh::VertexTextureWidth, 255) == Begin + FGpuMesh::VertexTextureWidth)
            {
                continue;
            }
            // Neighbouring rows are joined: used rows 0, 1 and 4 give the runs [0, 2) and [4, 5),
            // and so two draws in the pre-pass.
            if (!OutRows->IsEmpty() && OutRows->Last().End == Row)
            {
                OutRows->Last().End = Row + 1;
            }
            else
            {
                OutRows->Add({Row, Row + 1});
            }
        }
    }

    void DrawLines(const FRenderScene& Scene, const FRenderMatrix& ViewProjection)
    {
        // Thick lines become quads across the line and the view direction; thin ones GL lines.
        std::vector<float> Quads, Thin;
        // Seven floats a vertex, position then colour, as the attribute layout made in Initialize
        // and the division by 7 below expect.
        auto Push = [](std::vector<float>& Out, const FVector& P, const FLinearColor& C) {
            Out.insert(Out.end(),
                       {static_cast<float>(P.X), static_cast<float>(P.Y), static_cast<float>(P.Z), C.R, C.G, C.B, C.A});
        };
        for (const FDebugLineItem& Line : Scene.Lines)
        {
            if (Line.Thickness > 0.0f)
            {
                const FVector Along = Line.End - Line.Start;
                const FVector ToCamera = Scene.View.Location - (Line.Start + Line.End) * 0.5;
                // At right angles to both the line and the direction to the camera, so the quad
                // turns its broad side to the viewer.
                FVector Side = (Along ^ ToCamera).GetSafeNormal();
                // The product vanishes when the line points at the camera or has no length. The
                // line is then crossed with the world's Z, and if it runs along Z or has no
                // length, the X axis serves.
                if (Side.IsNearlyZero())
                {
                    Side = (Along ^ FVector(0, 0, 1)).GetSafeNormal();
                }
                if (Side.IsNearlyZero())
                {
                    Side = FVector(1, 0, 0);
                }
                // Half to either side, in world units: a thickness of 4 puts the edges 2 from the
                // line.
                Side = Side * (Line.Thickness * 0.5);
                const FVector A0 = Line.Start - Side, A1 = Line.Start + Side, B0 = Line.End - Side,
                              B1 = Line.End + Side;
                // The two triangles A0 B0 B1 and A0 B1 A1, which share the diagonal from A0 to B1.
                for (const FVector& P : {A0, B0, B1, A0, B1, A1})
                {
                    Push(Quads, P, Line.Color);
                }
            }
            else
            {
                Push(Thin, Line.Start, Line.Color);
                Push(Thin, Line.End, Line.Color);
            }
        }
        // Leaves before any GL state is touched.
        if (Quads.empty() && Thin.empty())
        {
            return;
        }
        glUseProgram(LineProgram);
        SetMatrix(LineProgram, "ViewProjection", ViewProjection);
        glBindVertexArray(LineVertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, LineBuffer);
        // Which way a quad winds depends on where the camera is, so both sides must be drawn.
        // Depth testing stays on, and meshes in front hide the lines.
        glDisable(GL_CULL_FACE);
        for (int32 Pass = 0; Pass < 2; ++Pass)
        {
            const std::vector<float>& Data = Pass == 0 ? Quads : Thin;
            if (Data.empty())
            {
                continue;
            }
            // Gives the buffer new storage on each pass, so the thin lines can use it while the
            // GPU may still be reading the quads.
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(Data.size() * sizeof(float)), Data.data(),
                         GL_STREAM_DRAW);
            glDrawArrays(Pass == 0 ? GL_TRIANGLES : GL_LINES, 0, static_cast<GLsizei>(Data.size() / 7));
        }
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glEnable(GL_CULL_FACE);
    }
};

FSceneRenderer::FSceneRenderer() : Impl(std::make_unique<FImpl>()) {}

// Needs the context current, but only if Initialize made something: without a line program no GL
// call is made.
FSceneRenderer::~FSceneRenderer()
{
    if (!Impl->LineProgram)
    {
        return;
    }
    for (auto& Entry : Impl->PrePassTargets)
    {
        for (std::unique_ptr<FPrePassTarget>& Target : Entry.second)
        {
            Target->Release();
        }
    }
    Impl->ReleaseFrameBuffer();
    glDeleteProgram(Impl->LineProgram);
    glDeleteVertexArrays(1, &Impl->EmptyVertexArray);
    glDeleteVertexArrays(1, &Impl->LineVertexArray);
    glDeleteBuffers(1, &Impl->LineBuffer);
}

bool FSceneRenderer::Initialize(int32 Width, int32 Height, FString& OutError)
{
    // The version is ten times the major number plus the minor one, 33 for OpenGL 3.3.
    if (epoxy_gl_version() < 33)
    {
        OutError = FString::Printf(TEXT("OpenGL 3.3 is needed; the context has %d.%d"), epoxy_gl_version() / 10,
                                   epoxy_gl_version() % 10);
        return false;
    }
    // Clip control is part of OpenGL from 4.5 on; below that the extension has to provide it.
    if (epoxy_gl_version() < 45 && !epoxy_has_gl_extension("GL_ARB_clip_control"))
    {
        OutError = TEXT("the OpenGL driver lacks GL_ARB_clip_control, which the reversed depth range needs");
        return false;
    }
    // Depth from 0 to 1 in clip space: with reversed depth a float buffer keeps its precision far out.
    glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);
    Impl->LineProgram = BuildGLProgram(
        TEXT("debug lines"), {ShaderSources::LineVertex},
        {ShaderSources::FragmentVersion, ShaderSources::SRGBEncoding, ShaderSources::LineFragment}, OutError);
    if (!Impl->LineProgram)
    {
        return false;
    }
    glGenVertexArrays(1, &Impl->EmptyVertexArray);
    glGenVertexArrays(1, &Impl->LineVertexArray);
    glGenBuffers(1, &Impl->LineBuffer);
    glBindVertexArray(Impl->LineVertexArray);
    // The buffer must be bound before the attribute pointers are set, as each pointer records the
    // buffer bound at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, Impl->LineBuffer);
    glEnableVertexAttribArray(0);
    // Vertices are 28 bytes apart: the position in attribute 0 at byte 0, the colour in attribute
    // 1 at byte 12.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // If this fails, the line objects already exist and are freed by the destructor.
    return Resize(Width, Height, OutError);
}

bool FSceneRenderer::Resize(int32 Width, int32 Height, FString& OutError)
{
    if (Width <= 0 || Height <= 0)
    {
        OutError = FString::Printf(TEXT("frame size %dx%d is not positive"), Width, Height);
        return false;
    }
    // Cheap to call with an unchanged size, and the picture is then kept. A new size starts with
    // undefined contents until the next BeginFrame.
    if (Impl->FrameBuffer && Width == Impl->Width && Height == Impl->Height)
    {
        return true;
    }
    GLint MaxTexture = 0, MaxRenderBuffer = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &MaxTexture);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &MaxRenderBuffer);
    // Both limits count, as colour is a texture and depth a render buffer.
    const int32 MaxSide = FMath::Min(MaxTexture, MaxRenderBuffer);
    if (Width > MaxSide || Height > MaxSide)
    {
        OutError =
            FString::Printf(TEXT("frame size %dx%d is larger than the GPU draws (%d a side)"), Width, Height, MaxSide);
        return false;
    }
    return Impl->MakeFrameBuffer(Width, Height, OutError);
}

int32 FSceneRenderer::GetWidth() const
{
    return Impl->Width;
}

int32 FSceneRenderer::GetHeight() const
{
    return Impl->Height;
}

// Leaves the frame buffer bound for drawing, with the viewport over all of it.
void FSceneRenderer::BindFrameBuffer() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, Impl->FrameBuffer);
    glViewport(0, 0, Impl->Width, Impl->Height);
}

void FSceneRenderer::Finish() const
{
    // Blocks until the GPU has carried out all the commands given so far.
    glFinish();
}

void FSceneRenderer::BeginFrame(const FSceneLighting& Lighting)
{
    Impl->Lighting = Lighting;
    BindFrameBuffer();
    const FLinearColor& B = Lighting.BackgroundColor;
    glClearColor(EncodeSRGB(B.R), EncodeSRGB(B.G), EncodeSRGB(B.B), 1.0f);
    // The depth mask applies to clearing too, so with writes off the old depth would survive.
    glDepthMask(GL_TRUE);
    // 0 is infinitely far in reversed depth, so with the GL_GREATER test anything in view passes
    // against it.
    glClearDepth(0.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void FSceneRenderer::DrawScene(const FRenderScene& Scene)
{
    // A copy of the view, given the size of the frame buffer, so that the projection fits the
    // picture being drawn whatever size the caller put in.
    FRenderView View = Scene.View;
    View.Width = Impl->Width;
    View.Height = Impl->Height;
    const FRenderMatrix ViewProjection = View.ViewProjection();
    // Starts every mesh at slot 0 again, so last frame's targets are used again and no new ones
    // pile up.
    Impl->PrePassUses.clear();
    Impl->BeginSceneState();
    // The pre-passes of heavy vertex functions first: the GPU computes them while the other meshes are
    // drawn, and only the heavy meshes' scene passes, last, wait for them.
    TArray<FPreparedDraw> HeavyDraws;
    for (const bool bHeavy : {true, false})
    {
        for (const FMeshDrawItem& Item : Scene.Meshes)
        {
            FPreparedDraw Draw;
            // The order matters: the pointers are tested before they are used, and PrepareDraw
            // comes last because it already draws the pre-pass of a heavy mesh.
            if (Item.Mesh && Item.Material && Item.Mesh->GetIndexCount() > 0 &&
                Item.Material->HasHeavyVertex() == bHeavy && Impl->PrepareDraw(Item, Scene, ViewProjection, Draw))
            {
                if (bHeavy)
                {
                    HeavyDraws.Add(std::move(Draw));
                }
                else
                {
                    Impl->DrawScenePass(Draw, Scene, ViewProjection);
                }
            }
        }
    }
    for (const FPreparedDraw& Draw : HeavyDraws)
    {
        Impl->DrawScenePass(Draw, Scene, ViewProjection);
    }
    // Last, so that the lines are tested against the depth of all meshes, the heavy ones included.
    Impl->DrawLines(Scene, ViewProjection);
    glBindVertexArray(0);
    glUseProgram(0);
}

// Waits for the GPU to finish drawing, so it is slow next to a Present. The read frame buffer
// stays bound afterwards.
void FSceneRenderer::ReadPixels(TArray<FColor>& OutPixels) const
{
    const int32 W = Impl->Width, H = Impl->Height;
    std::vector<uint8> Bytes(static_cast<size_t>(W) * H * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, Impl->FrameBuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, Bytes.data());
    OutPixels.Empty();
    OutPixels.Reserve(W * H);
    // GL rows run from the bottom; the result's from the top.
    for (int32 Row = H - 1; Row >= 0; --Row)
    {
        const uint8* P = Bytes.data() + static_cast<size_t>(Row) * W * 4;
        for (int32 X = 0; X < W; ++X, P += 4)
        {
            // The result is always opaque, whatever alpha the shaders wrote.
            OutPixels.Add(FColor(P[0], P[1], P[2], 255));
        }
    }
}

// Gives the results of the mesh's last heavy draw in the latest DrawScene, and false if there was
// none, as when the mesh was out of view. Rows that the pre-pass left out still hold earlier
// contents of the texture.
bool FSceneRenderer::ReadPrePassPositions(const FGpuMesh& Mesh, TArray<FVector>& OutPositions) const
{
    OutPositions.Empty();
    const auto Found = Impl->PrePassTargets.find(&Mesh);
    const auto Uses = Impl->PrePassUses.find(&Mesh);
    if (Found == Impl->PrePassTargets.end() || Uses == Impl->PrePassUses.end() || Uses->second < 1 ||
        static_cast<size_t>(Uses->second) > Found->second.size())
    {
        return false;
    }
    // The count is one past the last slot: after two draws of the mesh, slot 1 is read.
    const FPrePassTarget& Target = *Found->second[static_cast<size_t>(Uses->second - 1)];
    std::vector<float> Texels(static_cast<size_t>(FGpuMesh::VertexTextureWidth) * Target.Height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, Target.FrameBuffer);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, FGpuMesh::VertexTextureWidth, Target.Height, GL_RGBA, GL_FLOAT, Texels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    OutPositions.Reserve(Mesh.GetVertexCount());
    for (int32 Vertex = 0; Vertex < Mesh.GetVertexCount(); ++Vertex)
    {
        // Texels come in the order of vertex indices, row 0 first, so unlike ReadPixels there is
        // nothing to turn over.
        const float* P = Texels.data() + static_cast<size_t>(Vertex) * 4;
        OutPositions.Add(FVector(P[0], P[1], P[2]));
    }
    return true;
}

// Stretches the picture to the whole window without keeping its proportions. Swapping the window's
// buffers is left to the caller.
void FSceneRenderer::Present(int32 WindowWidth, int32 WindowHeight)
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, Impl->FrameBuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const bool bSameSize = WindowWidth == Impl->Width && WindowHeight == Impl->Height;
    // Equal sizes copy pixel for pixel; otherwise linear filtering smooths the scaling, which GL
    // allows for colour but not for depth.
    glBlitFramebuffer(0, 0, Impl->Width, Impl->Height, 0, 0, WindowWidth, WindowHeight, GL_COLOR_BUFFER_BIT,
                      bSameSize ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}
