#include "MaterialProgram.h"

#include "GLProgram.h"
#include "GpuTexture.h"
#include "ShaderSources.h"

#include "HAL/FileManager.h"
#include "Misc/MessageText.h"
#include "Misc/Paths.h"

#include <cmath>
#include <sstream>

namespace
{
// Uniforms the renderer sets itself; every other float, vec4 and sampler2D uniform is a parameter.
bool IsEngineUniform(const std::string& Name)
{
    // ApplyParameters runs after the renderer has set its own uniforms. A new engine uniform of a
    // parameter type must be added here, or it would be listed as a parameter and overwritten,
    // with zero when the material gives no value.
    static const char* const Names[] = {"ViewProjection", "LocalToWorld",  "LocalToWorldNormal", "CameraPosition",
                                        "SunDirection",   "SunColor",      "SkyColor",           "GroundColor",
                                        "Time",           "MeshPositions", "MeshNormals",        "PrePassPositions",
                                        "PrePassNormals", "PrePassNeeded"};
    for (const char* Engine : Names)
    {
        if (Name == Engine)
        {
            return true;
        }
    }
    return false;
}

bool DeclaresHeavyVertex(const std::string& Source)
{
    std::istringstream Lines(Source);
    std::string Line;
    while (std::getline(Lines, Line))
    {
        std::istringstream Words(Line);
        std::string First, Second;
        Words >> First >> Second;
        if (First == "#pragma" && Second == "heavy_vertex")
        {
            return true;
        }
    }
    return false;
}
// "#pragma vertex_displacement_bound X Y Z [per <Parameter> PX PY PZ]": finite non-negative numbers.
bool ParseDisplacementBound(const std::string& Source, FVector& OutBound, FName& OutParameter, FVector& OutPerUnit)
{
    std::istringstream Lines(Source);
    std::string Line;
    while (std::getline(Lines, Line))
    {
        std::istringstream Words(Line);
        std::string First, Second;
        Words >> First >> Second;
        if (First != "#pragma" || Second != "vertex_displacement_bound")
        {
            continue;
        }
        auto ReadVector = [&Words](FVector& Out) {
            double X = -1, Y = -1, Z = -1;
            Words >> X >> Y >> Z;
            const bool bValid =
                !Words.fail() && std::isfinite(X) && std::isfinite(Y) && std::isfinite(Z) && X >= 0 && Y >= 0 && Z >= 0;
            Out = FVector(X, Y, Z);
            return bValid;
        };
        if (!ReadVector(OutBound))
        {
            return false;
        }
        std::string Per, Parameter;
        // Nothing after the three numbers means a bound that depends on no parameter.
        if (!(Words >> Per))
        {
            OutParameter = NAME_None;
            OutPerUnit = FVector::ZeroVector;
            return true;
        }
        if (Per != "per" || !(Words >> Parameter) || !ReadVector(OutPerUnit))
        {
            return false;
        }
        OutParameter = FName(FString(Parameter.c_str()));
        return true;
    }
    return false;
}
} // namespace

// False means that no bound is known, and the renderer then draws the whole mesh without culling
// its chunks.
bool FMaterialProgram::GetDisplacementBound(const FMaterialParameters& Parameters, FVector& OutBound) const
{
    OutBound = DisplacementBound;
    if (!bHasDisplacementBound)
    {
        return false;
    }
    if (!DisplacementParameter.IsNone())
    {
        const float* Value = Parameters.Scalars.Find(DisplacementParameter);
        // A parameter the material does not set counts as 0, the value ApplyParameters uploads for
        // it. The sign is dropped because a negative value displaces just as far: with 5 fixed and
        // 2 per unit, -3 gives 5 + 2 * 3 = 11.
        const double Magnitude = Value ? std::fabs(static_cast<double>(*Value)) : 0.0;
        // NaN or infinity would make every box test meaningless, so such a value counts as having
        // no bound.
        if (!std::isfinite(Magnitude))
        {
            return false;
        }
        OutBound += DisplacementPerUnit * Magnitude;
    }
    return true;
}

// Either program can be 0: a light material has no pre-pass, and a failed build destroys a
// half-made material on its way out.
FMaterialProgram::~FMaterialProgram()
{
    if (SceneProgram)
    {
        glDeleteProgram(SceneProgram);
    }
    if (PrePassProgram)
    {
        glDeleteProgram(PrePassProgram);
    }
}

// The name "Water" reads Shaders/Water.glsl under the project's content directory.
std::unique_ptr<FMaterialProgram> FMaterialProgram::LoadFromContent(const FString& ShaderName, FString& OutError)
{
    const FString Path = FPaths::ProjectContentDir() + TEXT("Shaders/") + ShaderName + TEXT(".glsl");
    FString Text;
    FString Reason;
    if (!FFileHelper::LoadFileToString(Text, *Path, Reason))
    {
        OutError = FString::Printf(TEXT("cannot read the shader file %s: %s"), *ShowPathForMessage(Path), *Reason);
        return nullptr;
    }
    return CreateFromSource(ShaderName, Text, OutError);
}

std::unique_ptr<FMaterialProgram> FMaterialProgram::CreateFromSource(const FString& Name, const FString& Source,
                                                                     FString& OutError)
{
    std::unique_ptr<FMaterialProgram> Material(new FMaterialProgram());
    Material->Name = Name;
    Material->bHeavyVertex = DeclaresHeavyVertex(Source.ToStdString());
    Material->bHasDisplacementBound =
        ParseDisplacementBound(Source.ToStdString(), Material->DisplacementBound, Material->DisplacementParameter,
                               Material->DisplacementPerUnit);
    const char* Body = *Source;
    using namespace ShaderSources;
    const TArray<const char*> FragmentParts = {MaterialPrelude, Body, SRGBEncoding, SceneFragmentMain};
    if (Material->bHeavyVertex)
    {
        // The body also goes into the fragment stage of the pre-pass, which computes vertices as
        // texels. The scene program's vertex stage is then given those results as textures.
        Material->SceneProgram =
            BuildGLProgram(Name, {MaterialPrelude, Body, HeavySceneVertexMain}, FragmentParts, OutError);
        if (Material->SceneProgram)
        {
            Material->PrePassProgram = BuildGLProgram(Name + TEXT(" (vertex pre-pass)"), {PrePassVertexMain},
                                                      {MaterialPrelude, Body, PrePassFragmentMain}, OutError);
        }
        // One test covers both builds, since the pre-pass program stays 0 when the scene program
        // failed.
        if (!Material->PrePassProgram)
        {
            return nullptr;
        }
    }
    else
    {
        Material->SceneProgram =
            BuildGLProgram(Name, {MaterialPrelude, Body, SceneVertexMain}, FragmentParts, OutError);
        if (!Material->SceneProgram)
        {
            return nullptr;
        }
    }

    // The parameters: the union of both programs' active uniforms.
    for (const GLuint Program : {Material->SceneProgram, Material->PrePassProgram})
    {
        if (!Program)
        {
            continue;
        }
        GLint Count = 0;
        glGetProgramiv(Program, GL_ACTIVE_UNIFORMS, &Count);
        for (GLint Index = 0; Index < Count; ++Index)
        {
            char NameBuffer[256];
            GLint Size = 0;
            GLenum Type = 0;
            glGetActiveUniform(Program, static_cast<GLuint>(Index), sizeof(NameBuffer), nullptr, &Size, &Type,
                               NameBuffer);
            const std::string UniformName(NameBuffer);
            // GL reports an array as "Name[0]", so the bracket test leaves arrays out of the
            // parameters.
            if (IsEngineUniform(UniformName) || UniformName.find('[') != std::string::npos)
            {
                continue;
            }
            // 0 is a float, 1 a vec4, 2 a sampler2D; other types, such as vec3 or int, give -1 and
            // are passed over.
            const int32 Kind = Type == GL_FLOAT ? 0 : Type == GL_FLOAT_VEC4 ? 1 : Type == GL_SAMPLER_2D ? 2 : -1;
            const FName ParameterName(UniformName.c_str());
            // A uniform active in both programs is listed once, with the kind found first.
            if (Kind < 0 || Material->HasParameter(ParameterName))
            {
                continue;
            }
            Material->Uniforms.Add({ParameterName, Kind, FString(UniformName.c_str())});
        }
    }
    return Material;
}

// Knows active uniforms only: one that the GLSL compiler dropped as unused is not found.
bool FMaterialProgram::HasParameter(const FName& ParameterName) const
{
    for (const FUniform& Uniform : Uniforms)
    {
        if (Uniform.ParameterName == ParameterName)
        {
            return true;
        }
    }
    return false;
}

// Program must be one of this material's two and already in use, because glUniform calls act on
// the current program. Locations are looked up by name each time, as the two programs may place
// the same uniform differently. With FirstTextureUnit 4 and two samplers, the units are 4 and 5.
void FMaterialProgram::ApplyParameters(uint32 Program, const FMaterialParameters& Parameters,
                                       int32 FirstTextureUnit) const
{
    int32 Unit = FirstTextureUnit;
    for (const FUniform& Uniform : Uniforms)
    {
        const GLint Location = glGetUniformLocation(Program, *Uniform.GLName);
        if (Uniform.Kind == 2)
        {
            // Every sampler gets its own unit, even when this program lacks it, so both programs agree.
            const FGpuTexture* const* Texture = Parameters.Textures.Find(Uniform.ParameterName);
            glActiveTexture(GL_TEXTURE0 + Unit);
            // Binding 0 for a missing texture keeps the one an earlier draw left on this unit from
            // being sampled.
            glBindTexture(GL_TEXTURE_2D, Texture && *Texture ? (*Texture)->GetHandle() : 0);
            if (Location >= 0)
            {
                glUniform1i(Location, Unit);
            }
            ++Unit;
            continue;
        }
        if (Location < 0)
        {
            continue;
        }
        if (Uniform.Kind == 0)
        {
            // A program keeps its uniform values between draws, so an unset parameter is written
            // as 0 rather than skipped; otherwise the last draw's value would show.
            const float* Value = Parameters.Scalars.Find(Uniform.ParameterName);
            glUniform1f(Location, Value ? *Value : 0.0f);
        }
        else
        {
            const FLinearColor* Value = Parameters.Vectors.Find(Uniform.ParameterName);
            const FLinearColor V = Value ? *Value : FLinearColor(0, 0, 0, 0);
            glUniform4f(Location, V.R, V.G, V.B, V.A);
        }
    }
    // Later code that binds a texture without choosing a unit then leaves the parameter units
    // alone.
    glActiveTexture(GL_TEXTURE0);
}
