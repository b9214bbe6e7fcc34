/*
 * Draws a world and its canvas by translating engine objects into GPU resources that are cached
 * between frames. DrawScene walks the visible primitives, fetches their meshes, programs and
 * parameters through the lookup methods of FImpl, and hands one list of draw items to the scene
 * renderer. Textures and meshes are cached by object address and rebuilt when a revision number
 * differs; programs are cached by shader name, fonts by file and size. Initialize must succeed
 * first, as it sets up both sub-renderers and installs this object as the global font metrics.
 * Tiles and text are drawn between BeginCanvas and EndCanvas.
 */
#include "WorldRenderer.h"

#include "CanvasRenderer.h"
#include "FontAtlas.h"
#include "GpuMesh.h"
#include "GpuTexture.h"
#include "MaterialProgram.h"
#include "PngWriter.h"
#include "SceneRenderer.h"

#include "Camera/CameraTypes.h"
#include "Components/ProceduralMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "Materials/MaterialInterface.h"
#include "Misc/MessageText.h"
#include "Misc/Paths.h"

#include <deque>
#include <unordered_map>
#include <unordered_set>

DEFINE_LOG_CATEGORY_STATIC(LogRenderer, Log, All);

namespace
{
struct FCachedTexture
{
    FGpuTexture Texture;
    // Revision of the texture object at the last upload; a difference makes TextureFor upload
    // again.
    uint32 Revision = 0;
};

// GPU copies of one primitive's sections. Draw items keep raw FGpuMesh pointers, which stay valid
// when the vector grows because each mesh has its own allocation.
struct FCachedMeshes
{
    uint32 Revision = 0;
    // Compared as well as the revision, so that assigning another mesh asset also rebuilds the
    // buffers.
    const UStaticMesh* StaticMesh = nullptr;
    // One per section (a static mesh has one).
    std::vector<std::unique_ptr<FGpuMesh>> Sections;
};

// Either a loaded atlas or a remembered failure; with neither, AtlasFor has yet to try the font.
struct FCachedFont
{
    std::unique_ptr<FFontAtlas> Atlas;
    bool bFailed = false;
};

// Splits the section's interleaved vertices into one array per attribute, all in the same order,
// so that an index means the same vertex in each.
FGpuMeshData FromSection(const FProcMeshSection& Section)
{
    FGpuMeshData Data;
    for (const FProcMeshVertex& V : Section.ProcVertexBuffer)
    {
        Data.Positions.Add(V.Position);
        Data.Normals.Add(V.Normal);
        Data.Colors.Add(V.Color);
        Data.UVs.Add(V.UV0);
    }
    for (uint32 Index : Section.ProcIndexBuffer)
    {
        // Indices go from unsigned to signed. Values above 2147483647 have no signed equivalent
        // and all become -1: 7 stays 7, while 2147483648 becomes -1.
        Data.Indices.Add(Index <= static_cast<uint32>(INT32_MAX) ? static_cast<int32>(Index) : -1);
    }
    return Data;
}

// The asset already holds separate arrays, so they are assigned as they are. Colors stays empty
// here, unlike in FromSection.
FGpuMeshData FromStaticMesh(const UStaticMesh& Mesh)
{
    FGpuMeshData Data;
    Data.Positions = Mesh.Positions;
    Data.Normals = Mesh.Normals;
    Data.UVs = Mesh.UVs;
    for (uint32 Index : Mesh.Indices)
    {
        Data.Indices.Add(Index <= static_cast<uint32>(INT32_MAX) ? static_cast<int32>(Index) : -1);
    }
    return Data;
}
} // namespace

// Holds the sub-renderers and all caches. Entries of the unordered maps keep their addresses when
// other entries are added, so the pointers and references handed out below survive later lookups;
// erasing an entry ends them.
struct FWorldRenderer::FImpl
{
    FSceneRenderer Scene;
    FCanvasRenderer Canvas;
    FString DefaultFontFile;
    std::unordered_map<const UTexture2D*, FCachedTexture> Textures;
    std::unordered_map<const UPrimitiveComponent*, FCachedMeshes> Meshes;
    std::unordered_map<std::string, std::unique_ptr<FMaterialProgram>> Programs;
    std::unordered_set<std::string> FailedPrograms;
    // Fonts by file and line height.
    mutable std::unordered_map<std::string, FCachedFont> Fonts;
    // Parameter blocks of the frame's draws (stable addresses until the next scene).
    std::deque<FMaterialParameters> FrameParameters;
    bool bWarnedHalfFloat = false;

    // Returns the GPU copy of a texture, uploading it when it is new, has changed shape or has a
    // newer revision. The result is null for a null texture, one that is not a UTexture2D, or a
    // failed upload.
    FGpuTexture* TextureFor(const UTexture* Texture)
    {
        const UTexture2D* Texture2D = Cast<UTexture2D>(const_cast<UTexture*>(Texture));
        if (!Texture2D)
        {
            return nullptr;
        }
        FCachedTexture& Entry = Textures[Texture2D];
        const EGpuTextureFormat Format =
            Texture2D->GetPixelFormat() == PF_A32B32G32R32F ? EGpuTextureFormat::RGBA32F : EGpuTextureFormat::RGBA8;
        // Testing IsValid also covers a fresh entry, whose revision of 0 could otherwise match
        // that of a texture that has not changed yet.
        const bool bSameShape = Entry.Texture.IsValid() && Entry.Texture.GetWidth() == Texture2D->GetSizeX() &&
                                Entry.Texture.GetHeight() == Texture2D->GetSizeY() &&
                                Entry.Texture.GetFormat() == Format;
        if (bSameShape && Entry.Revision == Texture2D->GetRevision())
        {
            return &Entry.Texture;
        }
        if (!Upload(*Texture2D, Entry))
        {
            // Drops the entry, so a failed texture is tried again at the next request. Entry
            // dangles from here on.
            Textures.erase(Texture2D);
            return nullptr;
        }
        return &Entry.Texture;
    }

    // The whole texture from its pixels.
    bool Upload(const UTexture2D& Texture, FCachedTexture& Entry)
    {
        const EPixelFormat Format = Texture.GetPixelFormat();
        const int32 W = Texture.GetSizeX(), H = Texture.GetSizeY();
        const TArray<uint8>& Pixels = Texture.GetPixels();
        const EGpuTextureFilter Filter =
            Texture.Filter == TF_Nearest ? EGpuTextureFilter::Nearest : EGpuTextureFilter::Linear;
        // The byte count must match the size exactly, since Create is given just a pointer to the
        // pixels: 16 bytes a pixel here, 4 in the branch below.
        if (Format == PF_A32B32G32R32F && Pixels.Num() == W * H * 16)
        {
            Entry.Texture.Create(W, H, EGpuTextureFormat::RGBA32F, Filter, Pixels.GetData());
        }
        else if (Format == PF_B8G8R8A8 && Pixels.Num() == W * H * 4)
        {
            // Works on a copy because the source is const and must keep its own byte order.
            // Swapping bytes 0 and 2 turns BGRA into RGBA: 10, 20, 30, 255 becomes 30, 20, 10,
            // 255.
            TArray<uint8> RGBA = Pixels;
            for (int32 I = 0; I + 3 < RGBA.Num(); I += 4)
            {
                std::swap(RGBA[I], RGBA[I + 2]);
            }
            Entry.Texture.Create(W, H, EGpuTextureFormat::RGBA8, Filter, RGBA.GetData());
        }
        else
        {
            // Also reached when the byte count does not fit the size. One flag serves all
            // textures, so a single warning appears per renderer and later failures are silent.
            if (!bWarnedHalfFloat)
            {
                UE_LOG(LogRenderer, Warning, TEXT("Texture %s has a pixel format the renderer does not draw"),
                       *Texture.GetName());
                bWarnedHalfFloat = true;
            }
            return false;
        }
        Entry.Revision = Texture.GetRevision();
        return Entry.Texture.IsValid();
    }

    // Materials with the same shader name share one program; a null material means the shader
    // named Default. Null is returned when loading failed, and the caller picks the fallback.
    const FMaterialProgram* ProgramFor(const UMaterialInterface* Material)
    {
        const FString ShaderName = Material ? Material->GetShaderName() : FString(TEXT("Default"));
        auto Found = Programs.find(ShaderName.ToStdString());
        if (Found != Programs.end())
        {
            return Found->second.get();
        }
        if (FailedPrograms.count(ShaderName.ToStdString()))
        {
            return nullptr;
        }
        FString Error;
        std::unique_ptr<FMaterialProgram> Program = FMaterialProgram::LoadFromContent(ShaderName, Error);
        if (!Program)
        {
            UE_LOG(LogRenderer, Error, TEXT("Material shader %s: %s"), *ShowForMessage(ShaderName), *Error);
            // Remembering the failure keeps a broken shader from being loaded and logged again for
            // every draw of every frame. It also means that a corrected shader is not picked up by
            // this renderer.
            FailedPrograms.insert(ShaderName.ToStdString());
            return nullptr;
        }
        return (Programs[ShaderName.ToStdString()] = std::move(Program)).get();
    }

    // Collects a material's current values into a block that lives until the next DrawScene.
    // Blocks are made per draw, not cached, so changed parameters show in the next frame without
    // any revision check.
    const FMaterialParameters* ParametersFor(const UMaterialInterface* Material)
    {
        // Appending to a deque leaves references to its existing elements valid, which a vector
        // would not; earlier draw items already point at them.
        FMaterialParameters& Parameters = FrameParameters.emplace_back();
        if (!Material)
        {
            return &Parameters;
        }
        TArray<FName> Scalars, Vectors, TextureNames;
        Material->GetParameterNames(Scalars, Vectors, TextureNames);
        for (const FName& Name : Scalars)
        {
            float Value = 0.0f;
            if (Material->GetScalarParameterValue(Name, Value))
            {
                Parameters.Scalars.Add(Name, Value);
            }
        }
        for (const FName& Name : Vectors)
        {
            FLinearColor Value;
            if (Material->GetVectorParameterValue(Name, Value))
            {
                Parameters.Vectors.Add(Name, Value);
            }
        }
        for (const FName& Name : TextureNames)
        {
            UTexture* Value = nullptr;
            if (Material->GetTextureParameterValue(Name, Value) && Value)
            {
                // TextureFor can return null, in which case the name is still added, with a null
                // texture.
                Parameters.Textures.Add(Name, TextureFor(Value));
            }
        }
        return &Parameters;
    }

    // Returns the primitive's GPU sections, rebuilding all of them when its render revision or
    // static mesh has changed. Primitives that are neither static nor procedural meshes get an
    // empty list and so draw nothing.
    FCachedMeshes& MeshesFor(const UPrimitiveComponent& Primitive)
    {
        FCachedMeshes& Entry = Meshes[&Primitive];
        const UStaticMeshComponent* StaticComponent =
            Cast<UStaticMeshComponent>(const_cast<UPrimitiveComponent*>(&Primitive));
        const UStaticMesh* StaticMesh = StaticComponent ? StaticComponent->GetStaticMesh() : nullptr;
        // The check for empty sections catches a fresh entry, whose default revision 0 and null
        // mesh could match a primitive as it stands. A primitive without sections therefore passes
        // through the rebuild each time, at little cost.
        if (Entry.Revision == Primitive.GetRenderRevision() && Entry.StaticMesh == StaticMesh &&
            !Entry.Sections.empty())
        {
            return Entry;
        }
        Entry.Sections.clear();
        Entry.Revision = Primitive.GetRenderRevision();
        Entry.StaticMesh = StaticMesh;
        if (StaticMesh)
        {
            Entry.Sections.push_back(std::make_unique<FGpuMesh>());
            Entry.Sections.back()->Create(FromStaticMesh(*StaticMesh));
        }
        else if (const UProceduralMeshComponent* Procedural =
                     Cast<UProceduralMeshComponent>(const_cast<UPrimitiveComponent*>(&Primitive)))
        {
            for (int32 Index = 0; Index < Procedural->GetNumSections(); ++Index)
            {
                // A mesh is added even when the section is null, so that position in the list
                // stays equal to section index; DrawScene and ReadDrawnVertexPositions rely on
                // that.
                Entry.Sections.push_back(std::make_unique<FGpuMesh>());
                if (const FProcMeshSection* Section = Procedural->GetProcMeshSection(Index))
                {
                    Entry.Sections.back()->Create(FromSection(*Section));
                }
            }
        }
        return Entry;
    }

    // Finds or opens the atlas for a font. It is const, with Fonts mutable, because the const
    // measuring methods also load fonts on first use.
    FFontAtlas* AtlasFor(const UFont& Font) const
    {
        const FString File = Font.FontFile.IsEmpty() ? DefaultFontFile : FPaths::ProjectContentDir() + Font.FontFile;
        // The size is part of the key, so a file used at sizes 12 and 20 gets two atlases.
        const FString Key = FString::Printf(TEXT("%s@%g"), *File, Font.Size);
        FCachedFont& Entry = Fonts[Key.ToStdString()];
        if (Entry.Atlas || Entry.bFailed)
        {
            return Entry.Atlas.get();
        }
        // Opened once to learn the face's line height per em pixel, then at the size that gives lines
        // of the font's height.
        auto Atlas = std::make_unique<FFontAtlas>();
        FString Error;
        const float LineHeight = FMath::Max(Font.Size, 1.0f);
        if (File.IsEmpty() || !Atlas->Open(File, LineHeight, Error) ||
            !Atlas->Open(File, LineHeight / FMath::Max(Atlas->GetLineHeightPerPixel(), 0.1f), Error))
        {
            UE_LOG(LogRenderer, Error, TEXT("Font %s: %s"), *ShowPathForMessage(File),
                   File.IsEmpty() ? TEXT("DejaVu Sans not found") : *Error);
            // Measuring and drawing may ask for the same font many times a frame; the flag limits
            // file access and the error message to the first request.
            Entry.bFailed = true;
            return nullptr;
        }
        Entry.Atlas = std::move(Atlas);
        return Entry.Atlas.get();
    }
};

FWorldRenderer::FWorldRenderer() : Impl(std::make_unique<FImpl>()) {}

// Defined here, where FImpl is complete, as the unique_ptr needs to delete it. The global font
// metrics are cleared before the members go, so that no font keeps a pointer to a destroyed
// renderer.
FWorldRenderer::~FWorldRenderer()
{
    UFont::SetFontMetrics(nullptr);
}

// A missing default font is only a warning, since fonts that name their own file can still load.
// The metrics are installed last, so a failed start leaves the global pointer untouched.
bool FWorldRenderer::Initialize(int32 Width, int32 Height, FString& OutError)
{
    if (!Impl->Scene.Initialize(Width, Height, OutError) || !Impl->Canvas.Initialize(OutError))
    {
        return false;
    }
    Impl->DefaultFontFile = FFontAtlas::FindDefaultFontFile();
    if (Impl->DefaultFontFile.IsEmpty())
    {
        UE_LOG(LogRenderer, Warning, TEXT("DejaVu Sans (fonts-dejavu-core) is not installed: the HUD draws no text"));
    }
    UFont::SetFontMetrics(this);
    return true;
}

// Just the scene is resized; the canvas receives the current size at each BeginCanvas.
bool FWorldRenderer::Resize(int32 Width, int32 Height, FString& OutError)
{
    return Impl->Scene.Resize(Width, Height, OutError);
}

int32 FWorldRenderer::GetWidth() const
{
    return Impl->Scene.GetWidth();
}

int32 FWorldRenderer::GetHeight() const
{
    return Impl->Scene.GetHeight();
}

// Brings the GPU copy up to date after part of a texture's pixels changed. Regions are sent singly
// for the float format alone; everything else goes through a full upload.
void FWorldRenderer::UploadTextureRegions(UTexture2D& Texture, const TArray<FUpdateTextureRegion2D>& Regions)
{
    auto Found = Impl->Textures.find(&Texture);
    if (Found == Impl->Textures.end() || !Found->second.Texture.IsValid() ||
        Found->second.Texture.GetWidth() != Texture.GetSizeX() ||
        Found->second.Texture.GetHeight() != Texture.GetSizeY())
    {
        Impl->TextureFor(&Texture); // the whole texture, which holds the update already
        return;
    }
    FCachedTexture& Entry = Found->second;
    const int32 Bytes = GetPixelFormatBytes(Texture.GetPixelFormat());
    const int32 Pitch = Texture.GetSizeX() * Bytes;
    bool bAll = Texture.GetPixelFormat() == PF_A32B32G32R32F;
    for (const FUpdateTextureRegion2D& Region : Regions)
    {
        // Byte position of the region's first pixel in the full image, computed in 64 bits before
        // the range check. With a width of 256 and 16 bytes a pixel, Pitch is 4096, and a region
        // at (3, 2) starts at 2 * 4096 + 3 * 16 = 8240.
        const int64 Offset = static_cast<int64>(Region.DestY) * Pitch + static_cast<int64>(Region.DestX) * Bytes;
        if (!bAll || Offset < 0 || Offset >= Texture.GetPixels().Num() ||
            !Entry.Texture.UpdateRegion(static_cast<int32>(Region.DestX), static_cast<int32>(Region.DestY),
                                        static_cast<int32>(Region.Width), static_cast<int32>(Region.Height),
                                        Texture.GetPixels().GetData() + Offset, Pitch))
        {
            bAll = false;
            break;
        }
    }
    if (!bAll)
    {
        Impl->Upload(Texture, Entry); // byte formats are swizzled whole; bad regions fall back to all
    }
    // Marks the copy as current, otherwise the next TextureFor would upload the whole texture
    // again.
    Entry.Revision = Texture.GetRevision();
}

// Builds the frame's draw list from the world, then renders it. Everything the list points to is
// owned by the caches in Impl and must outlive the final DrawScene call.
void FWorldRenderer::DrawScene(UWorld& World, const FMinimalViewInfo& View)
{
    // Frees the previous frame's blocks; the draw items that pointed to them were local to that
    // call.
    Impl->FrameParameters.clear();
    FRenderScene Scene;
    Scene.View.Location = View.Location;
    Scene.View.Rotation = View.Rotation;
    Scene.View.FieldOfViewDeg = View.FOV;
    Scene.Time = static_cast<float>(World.GetTimeSeconds());

    std::unordered_set<const UPrimitiveComponent*> Drawn;
    for (UPrimitiveComponent* Primitive : World.GetRegisteredPrimitives())
    {
        if (!Primitive || !Primitive->IsVisible())
        {
            continue;
        }
        // Recorded before the sections are looked at, so a visible primitive keeps its buffers
        // even when all its sections are hidden.
        Drawn.insert(Primitive);
        FCachedMeshes& Cached = Impl->MeshesFor(*Primitive);
        const UProceduralMeshComponent* Procedural = Cast<UProceduralMeshComponent>(Primitive);
        const FTransform Transform = Primitive->GetComponentTransform();
        for (int32 Index = 0; Index < static_cast<int32>(Cached.Sections.size()); ++Index)
        {
            if (Procedural)
            {
                const FProcMeshSection* Section = Procedural->GetProcMeshSection(Index);
                // Visibility is read afresh each frame and hidden sections stay in the cache, so
                // toggling one does not depend on rebuilding its mesh.
                if (!Section || !Section->bSectionVisible)
                {
                    continue;
                }
            }
            // Material slot = section index.
            const UMaterialInterface* Material = Primitive->GetMaterialOrDefault(Index);
            const FMaterialProgram* Program = Impl->ProgramFor(Material);
            if (!Program)
            {
                // Falls back to the default shader, while the parameters below still come from the
                // primitive's own material.
                Program = Impl->ProgramFor(nullptr);
            }
            FMeshDrawItem& Item = Scene.Meshes.Emplace_GetRef();
            Item.Mesh = Cached.Sections[static_cast<size_t>(Index)].get();
            Item.Material = Program;
            Item.Parameters = Impl->ParametersFor(Material);
            Item.LocalToWorld = Transform;
        }
    }
    for (const FDebugLine& Line : World.GetDebugLines())
    {
        FDebugLineItem& Item = Scene.Lines.Emplace_GetRef();
        Item.Start = Line.Start;
        Item.End = Line.End;
        // Line colours are stored as sRGB, and the line shader encodes its output to sRGB;
        // converting to linear here keeps them from being encoded twice.
        Item.Color = FLinearColor::FromSRGBColor(Line.Color);
        Item.Thickness = Line.Thickness;
    }
    // Evicts meshes of primitives not visited this frame, which includes those merely hidden: they
    // are rebuilt when shown again. No draw item refers to an evicted mesh, and the keys are
    // compared by address without being dereferenced.
    for (auto It = Impl->Meshes.begin(); It != Impl->Meshes.end();)
    {
        It = Drawn.count(It->first) ? std::next(It) : Impl->Meshes.erase(It);
    }
    Impl->Scene.BeginFrame(Scene.Lighting);
    Impl->Scene.DrawScene(Scene);
}

bool FWorldRenderer::CaptureScreenshot(const FString& Path, FString& OutError)
{
    TArray<FColor> Pixels;
    Impl->Scene.ReadPixels(Pixels);
    return WritePngFile(Path, Impl->Scene.GetWidth(), Impl->Scene.GetHeight(), Pixels, OutError);
}

// Makes this object the target of the canvas's draw calls and binds the scene's frame buffer, so
// that the canvas is drawn into the same image. The clip size is the frame's, not the window's.
void FWorldRenderer::BeginCanvas(UCanvas& Canvas)
{
    Canvas.ClipX = static_cast<float>(Impl->Scene.GetWidth());
    Canvas.ClipY = static_cast<float>(Impl->Scene.GetHeight());
    Canvas.SetDrawer(this);
    Impl->Scene.BindFrameBuffer();
    Impl->Canvas.Begin(Impl->Scene.GetWidth(), Impl->Scene.GetHeight());
}

void FWorldRenderer::DrawTile(const FCanvasTileItem& Item)
{
    Impl->Canvas.DrawTile(static_cast<float>(Item.Position.X), static_cast<float>(Item.Position.Y),
                          static_cast<float>(Item.Size.X), static_cast<float>(Item.Size.Y), Item.Color,
                          Item.BlendMode == SE_BLEND_Opaque ? ECanvasBlend::Opaque : ECanvasBlend::Translucent);
}

// Text whose font is null or failed to load is skipped. Scale.X serves both directions.
void FWorldRenderer::DrawText(const FCanvasTextItem& Item)
{
    FFontAtlas* Atlas = Item.Font ? Impl->AtlasFor(*Item.Font) : nullptr;
    if (!Atlas)
    {
        return;
    }
    const float Scale = static_cast<float>(Item.Scale.X);
    // The shadow goes first so that the text covers it where the two overlap.
    if (Item.HasShadow())
    {
        Impl->Canvas.DrawText(*Atlas, Item.Text, static_cast<float>(Item.Position.X + Item.ShadowOffset.X),
                              static_cast<float>(Item.Position.Y + Item.ShadowOffset.Y), Scale, Item.ShadowColor);
    }
    Impl->Canvas.DrawText(*Atlas, Item.Text, static_cast<float>(Item.Position.X), static_cast<float>(Item.Position.Y),
                          Scale, Item.Color);
}

void FWorldRenderer::EndCanvas(UCanvas& Canvas)
{
    Impl->Canvas.End();
    Canvas.SetDrawer(nullptr);
}

// Falls back to the nominal size when the font cannot be loaded, so layout code still gets a line
// height; MeasureText gives a zero size instead.
float FWorldRenderer::GetMaxCharHeight(const UFont& Font) const
{
    const FFontAtlas* Atlas = Impl->AtlasFor(Font);
    return Atlas ? static_cast<float>(Atlas->GetMaxCharHeight()) : Font.Size;
}

FVector2D FWorldRenderer::MeasureText(const UFont& Font, const FString& Text) const
{
    const FFontAtlas* Atlas = Impl->AtlasFor(Font);
    return Atlas ? Atlas->MeasureText(Text, 1.0f) : FVector2D(0, 0);
}

// Reads back the positions that the pre-pass computed for one section. The mesh must still be in
// the cache, so a primitive that was not visible in the last DrawScene gives false, as does an
// index out of range. The output is emptied first in every case.
bool FWorldRenderer::ReadDrawnVertexPositions(const UPrimitiveComponent& Primitive, int32 SectionIndex,
                                              TArray<FVector>& OutPositions) const
{
    OutPositions.Empty();
    const auto Found = Impl->Meshes.find(&Primitive);
    if (Found == Impl->Meshes.end() || SectionIndex < 0 ||
        SectionIndex >= static_cast<int32>(Found->second.Sections.size()))
    {
        return false;
    }
    return Impl->Scene.ReadPrePassPositions(*Found->second.Sections[static_cast<size_t>(SectionIndex)], OutPositions);
}

void FWorldRenderer::Present(int32 WindowWidth, int32 WindowHeight)
{
    Impl->Scene.Present(WindowWidth, WindowHeight);
}
