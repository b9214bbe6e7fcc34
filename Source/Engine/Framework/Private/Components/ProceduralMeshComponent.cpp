/*
 * Builds and edits mesh sections from separate vertex arrays. Creating a section resets it, merges
 * the arrays into one vertex buffer, copies the usable triangles and computes the section's box;
 * updating rewrites vertex streams and leaves the triangles alone. Streams are matched by length,
 * so an attribute can be left out by passing an empty array. Creating, updating and changing
 * visibility mark the render state dirty.
 */
#include "Components/ProceduralMeshComponent.h"

IMPLEMENT_OBJECT_CLASS(UProceduralMeshComponent, TEXT("Engine"), CLASS_None, EClassPlaceable::NotPlaceable)

namespace
{
FBox BoundsOf(const TArray<FProcMeshVertex>& Vertices)
{
    // Starts as an empty box, so the origin is not drawn into the bounds, and no vertices leave it
    // empty.
    FBox Box(ForceInit);
    for (const FProcMeshVertex& Vertex : Vertices)
    {
        Box += Vertex.Position;
    }
    return Box;
}

TArray<FLinearColor> ToLinear(const TArray<FColor>& Colors)
{
    TArray<FLinearColor> Linear;
    Linear.Reserve(Colors.Num());
    for (const FColor& Color : Colors)
    {
        // Only rescales the channels, with no sRGB curve: 255 becomes 1.0 and 128 about 0.502.
        Linear.Add(Color.ReinterpretAsLinear());
    }
    return Linear;
}

// Copies each stream that has one entry per vertex into the buffer; a stream of any other length is left out.
void CopyVertexStreams(TArray<FProcMeshVertex>& Buffer, const TArray<FVector>& Vertices, const TArray<FVector>& Normals,
                       const TArray<FVector2D>& UV0, const TArray<FLinearColor>& VertexColors,
                       const TArray<FProcMeshTangent>& Tangents)
{
    // The caller sizes the buffer first, and that size decides which streams count. With 4
    // vertices in the buffer, 4 positions and 3 normals, the positions are copied and the normals
    // stay as they were.
    const int32 Count = Buffer.Num();
    for (int32 Index = 0; Index < Count; ++Index)
    {
        FProcMeshVertex& Vertex = Buffer[Index];
        if (Vertices.Num() == Count)
        {
            Vertex.Position = Vertices[Index];
        }
        if (Normals.Num() == Count)
        {
            Vertex.Normal = Normals[Index];
        }
        if (UV0.Num() == Count)
        {
            Vertex.UV0 = UV0[Index];
        }
        if (VertexColors.Num() == Count)
        {
            Vertex.Color = VertexColors[Index];
        }
        if (Tangents.Num() == Count)
        {
            Vertex.Tangent = Tangents[Index];
        }
    }
}
} // namespace

FProcMeshSection& UProceduralMeshComponent::SectionAt(int32 SectionIndex)
{
    // SectionIndex must not be negative. Creating section 2 first also makes sections 0 and 1.
    // Growing can move the sections, so references and pointers taken earlier must not be used
    // afterwards.
    if (Sections.Num() <= SectionIndex)
    {
        Sections.SetNum(SectionIndex + 1);
    }
    return Sections[SectionIndex];
}

void UProceduralMeshComponent::FillSection(FProcMeshSection& Section, const TArray<FVector>& Vertices,
                                           const TArray<int32>& Triangles, const TArray<FVector>& Normals,
                                           const TArray<FVector2D>& UV0, const TArray<FLinearColor>& VertexColors,
                                           const TArray<FProcMeshTangent>& Tangents)
{
    const int32 Count = Vertices.Num();
    Section.ProcVertexBuffer.SetNum(Count);
    CopyVertexStreams(Section.ProcVertexBuffer, Vertices, Normals, UV0, VertexColors, Tangents);
    // Integer division drops an incomplete last triangle: 8 indices give 2 triangles, and the last
    // two indices are ignored. The indices are appended below, so the section must come in reset,
    // or old triangles would stay in front.
    const int32 TriangleCount = Triangles.Num() / 3;
    Section.ProcIndexBuffer.Reserve(TriangleCount * 3);
    for (int32 Triangle = 0; Triangle < TriangleCount; ++Triangle)
    {
        const int32 A = Triangles[Triangle * 3];
        const int32 B = Triangles[Triangle * 3 + 1];
        const int32 C = Triangles[Triangle * 3 + 2];
        // The whole triangle is dropped, which keeps the index buffer in groups of three. With 4
        // vertices, (0, 1, 4) is skipped. The test has to come before the casts, as -1 would turn
        // into 4294967295.
        if (A < 0 || B < 0 || C < 0 || A >= Count || B >= Count || C >= Count)
        {
            continue;
        }
        Section.ProcIndexBuffer.Add(static_cast<uint32>(A));
        Section.ProcIndexBuffer.Add(static_cast<uint32>(B));
        Section.ProcIndexBuffer.Add(static_cast<uint32>(C));
    }
    // Covers the whole vertex buffer, including vertices that no triangle uses.
    Section.SectionLocalBox = BoundsOf(Section.ProcVertexBuffer);
}

void UProceduralMeshComponent::CreateMeshSection(int32 SectionIndex, const TArray<FVector>& Vertices,
                                                 const TArray<int32>& Triangles, const TArray<FVector>& Normals,
                                                 const TArray<FVector2D>& UV0, const TArray<FColor>& VertexColors,
                                                 const TArray<FProcMeshTangent>& Tangents, bool bCreateCollision)
{
    // An empty colour array stays empty through ToLinear, so it still counts as left out.
    CreateMeshSection_LinearColor(SectionIndex, Vertices, Triangles, Normals, UV0, ToLinear(VertexColors), Tangents,
                                  bCreateCollision);
}

void UProceduralMeshComponent::CreateMeshSection_LinearColor(
    int32 SectionIndex, const TArray<FVector>& Vertices, const TArray<int32>& Triangles, const TArray<FVector>& Normals,
    const TArray<FVector2D>& UV0, const TArray<FLinearColor>& VertexColors, const TArray<FProcMeshTangent>& Tangents,
    bool bCreateCollision)
{
    // Refused before SectionAt, which would index the array with it.
    if (SectionIndex < 0)
    {
        return;
    }
    FProcMeshSection& Section = SectionAt(SectionIndex);
    // Needed when the index is reused: otherwise a stream left out now would keep the previous
    // section's values, and the new indices would follow the old ones.
    Section.Reset();
    FillSection(Section, Vertices, Triangles, Normals, UV0, VertexColors, Tangents);
    Section.bEnableCollision = bCreateCollision;
    MarkRenderStateDirty();
}

void UProceduralMeshComponent::UpdateMeshSection_LinearColor(int32 SectionIndex, const TArray<FVector>& Vertices,
                                                             const TArray<FVector>& Normals,
                                                             const TArray<FVector2D>& UV0,
                                                             const TArray<FLinearColor>& VertexColors,
                                                             const TArray<FProcMeshTangent>& Tangents)
{
    // An update does not create sections or change the vertex count. For a section of 4 vertices,
    // 6 positions are ignored and the box stays, while 4 normals passed in the same call are still
    // copied.
    if (!Sections.IsValidIndex(SectionIndex))
    {
        return;
    }
    FProcMeshSection& Section = Sections[SectionIndex];
    CopyVertexStreams(Section.ProcVertexBuffer, Vertices, Normals, UV0, VertexColors, Tangents);
    if (Vertices.Num() == Section.ProcVertexBuffer.Num()) // positions changed
    {
        Section.SectionLocalBox = BoundsOf(Section.ProcVertexBuffer);
    }
    MarkRenderStateDirty();
}

void UProceduralMeshComponent::SetMeshSectionVisible(int32 SectionIndex, bool bNewVisibility)
{
    if (Sections.IsValidIndex(SectionIndex))
    {
        Sections[SectionIndex].bSectionVisible = bNewVisibility;
        MarkRenderStateDirty();
    }
}

const FProcMeshSection* UProceduralMeshComponent::GetProcMeshSection(int32 SectionIndex) const
{
    // Points into Sections, so it must not be kept across a call that creates a section.
    return Sections.IsValidIndex(SectionIndex) ? &Sections[SectionIndex] : nullptr;
}

FBox UProceduralMeshComponent::GetLocalBounds() const
{
    FBox Box(ForceInit);
    // Hidden sections count too, so switching visibility does not change the bounds.
    for (const FProcMeshSection& Section : Sections)
    {
        Box += Section.SectionLocalBox;
    }
    return Box;
}
