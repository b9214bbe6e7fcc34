#pragma once

// UProceduralMeshComponent: mesh sections made and changed at run time.
//
// CreateMeshSection replaces a section: vertices from the arrays (missing normals (0, 0, 1), colours
// white, texture coordinates 0, tangents +X), triangles from the index list (an incomplete last
// triangle and triangles with an index outside the vertices are dropped). Empty arrays make a valid
// empty section, which draws nothing and adds nothing to the bounds. Indices are kept as 32-bit values
// and drawn so, so a section may have more than 65536 vertices.
// UpdateMeshSection_LinearColor changes a section in place: each array replaces its stream only when
// its length equals the section's vertex count; an empty array (or one of another length) keeps the old
// data. Each stream is judged on its own, so an update with a vertex array of another length keeps the
// section's positions and bounds, and still takes the other streams of the right length: a section
// never changes its vertex count by an update (clear and create it for that), and an update with empty
// arrays, of an empty section too, changes nothing. The triangles never change.
// A section's bounds hold every vertex, also those no triangle uses, and follow the positions.

#include "Components/PrimitiveComponent.h"
#include "CoreMinimal.h"

struct FProcMeshTangent
{
    FVector TangentX = FVector(1.0, 0.0, 0.0);
    bool bFlipTangentY = false;

    FProcMeshTangent() = default;
    FProcMeshTangent(double X, double Y, double Z) : TangentX(X, Y, Z) {}
    FProcMeshTangent(const FVector& InTangentX, bool bInFlipTangentY)
        : TangentX(InTangentX), bFlipTangentY(bInFlipTangentY)
    {
    }
};

struct FProcMeshVertex
{
    FVector Position = FVector::ZeroVector;
    FVector Normal = FVector(0.0, 0.0, 1.0);
    FProcMeshTangent Tangent;
    FLinearColor Color = FLinearColor::White;
    FVector2D UV0 = FVector2D(0.0, 0.0);
};

struct FProcMeshSection
{
    TArray<FProcMeshVertex> ProcVertexBuffer;
    TArray<uint32> ProcIndexBuffer;
    FBox SectionLocalBox = FBox(ForceInit);
    bool bEnableCollision = false;
    bool bSectionVisible = true;

    void Reset() { *this = FProcMeshSection(); }
};

class UProceduralMeshComponent : public UPrimitiveComponent
{
    DECLARE_OBJECT_CLASS(UProceduralMeshComponent, UPrimitiveComponent)
public:
    UProceduralMeshComponent() = default;

    void CreateMeshSection(int32 SectionIndex, const TArray<FVector>& Vertices, const TArray<int32>& Triangles,
                           const TArray<FVector>& Normals, const TArray<FVector2D>& UV0,
                           const TArray<FColor>& VertexColors, const TArray<FProcMeshTangent>& Tangents,
                           bool bCreateCollision);
    void CreateMeshSection_LinearColor(int32 SectionIndex, const TArray<FVector>& Vertices,
                                       const TArray<int32>& Triangles, const TArray<FVector>& Normals,
                                       const TArray<FVector2D>& UV0, const TArray<FLinearColor>& VertexColors,
                                       const TArray<FProcMeshTangent>& Tangents, bool bCreateCollision);
    void UpdateMeshSection_LinearColor(int32 SectionIndex, const TArray<FVector>& Vertices,
                                       const TArray<FVector>& Normals, const TArray<FVector2D>& UV0,
                                       const TArray<FLinearColor>& VertexColors,
                                       const TArray<FProcMeshTangent>& Tangents);
    void SetMeshSectionVisible(int32 SectionIndex, bool bNewVisibility);

    int32 GetNumSections() const { return Sections.Num(); }
    // Null for a section index that was never made.
    const FProcMeshSection* GetProcMeshSection(int32 SectionIndex) const;

    int32 GetNumMaterials() const override { return FMath::Max(Sections.Num(), OverrideMaterials.Num()); }
    FBox GetLocalBounds() const override;

private:
    FProcMeshSection& SectionAt(int32 SectionIndex);
    void FillSection(FProcMeshSection& Section, const TArray<FVector>& Vertices, const TArray<int32>& Triangles,
                     const TArray<FVector>& Normals, const TArray<FVector2D>& UV0,
                     const TArray<FLinearColor>& VertexColors, const TArray<FProcMeshTangent>& Tangents);

    TArray<FProcMeshSection> Sections;
};
