#pragma once

// A material is a GLSL program built from one shader file of Content/Shaders. The file defines
//
//   void MaterialVertex(inout FMaterialVertex V);   // may move V.WorldPosition and turn V.WorldNormal
//   vec4 MaterialPixel(FMaterialPixel P);            // linear colour; alpha is ignored (opaque)
//
// and declares its parameters as uniforms: float (scalar), vec4 (vector) and sampler2D (texture),
// named as the game names them ("Waves", "SignificantHeight"). The renderer adds the shared part
// (records, the sun and sky, ApplySunAndSky, the sRGB encoding of the output) in front of it.
//
// A file holding the line "#pragma heavy_vertex" declares its vertex function heavy: it is then run
// once per unique vertex in a fragment-shader pre-pass whose results the vertex stage only fetches.
// Such a function may change only WorldPosition and WorldNormal; colour and texture coordinates pass
// through unchanged. When the mesh is culled by parts (below), the pre-pass runs only over the rows of
// the vertex textures (FGpuMesh) that hold vertices of the parts drawn.
//
// A file holding "#pragma vertex_displacement_bound X Y Z" states the most its vertex function moves
// a vertex along the world's x, y and z axes (cm, each at least 0; "0 0 0" for a function that moves
// nothing); "... X Y Z per <Parameter> PX PY PZ" adds (PX, PY, PZ) times the magnitude of the scalar
// parameter of the draw (0 when the draw does not set it). Only meshes drawn with such a material are
// culled by parts against the view; without the line (or with a malformed one, or a parameter that is
// not finite) a mesh is always drawn whole.

#include "CoreMinimal.h"

#include <memory>

class FGpuTexture;

// Named parameter values of one draw (the material's defaults with the instance's values over them).
// Names the program lacks are ignored; a parameter of the program that the draw does not set is zero
// (a texture samples zero), never a value left over from another draw.
struct FMaterialParameters
{
    TMap<FName, float> Scalars;
    TMap<FName, FLinearColor> Vectors;
    TMap<FName, const FGpuTexture*> Textures;
};

class FMaterialProgram
{
public:
    ~FMaterialProgram();
    FMaterialProgram(const FMaterialProgram&) = delete;
    FMaterialProgram& operator=(const FMaterialProgram&) = delete;

    // Builds from Content/Shaders/<ShaderName>.glsl; null with the compiler's log in OutError.
    static std::unique_ptr<FMaterialProgram> LoadFromContent(const FString& ShaderName, FString& OutError);
    // Builds from material source text (the same form as a shader file).
    static std::unique_ptr<FMaterialProgram> CreateFromSource(const FString& Name, const FString& Source,
                                                              FString& OutError);

    const FString& GetName() const { return Name; }
    bool HasHeavyVertex() const { return bHeavyVertex; }
    // The bound for a draw with these parameter values (cm, world axes); false when there is none:
    // the mesh is then never culled.
    bool GetDisplacementBound(const FMaterialParameters& Parameters, FVector& OutBound) const;
    bool HasParameter(const FName& ParameterName) const;

    // The GL programs: the scene pass, and for a heavy vertex function its pre-pass.
    uint32 GetSceneProgram() const { return SceneProgram; }
    uint32 GetPrePassProgram() const { return PrePassProgram; }

    // Binds the values of Parameters to the program in use (Program must be current), texture units
    // from FirstTextureUnit on; a texture parameter without a texture samples zero.
    void ApplyParameters(uint32 Program, const FMaterialParameters& Parameters, int32 FirstTextureUnit) const;

private:
    FMaterialProgram() = default;

    struct FUniform
    {
        FName ParameterName;
        int32 Kind = 0; // 0 scalar, 1 vector, 2 texture
        FString GLName;
    };

    FString Name;
    bool bHeavyVertex = false;
    bool bHasDisplacementBound = false;
    FVector DisplacementBound = FVector::ZeroVector;
    FName DisplacementParameter;
    FVector DisplacementPerUnit = FVector::ZeroVector;
    uint32 SceneProgram = 0;
    uint32 PrePassProgram = 0;
    TArray<FUniform> Uniforms;
};
