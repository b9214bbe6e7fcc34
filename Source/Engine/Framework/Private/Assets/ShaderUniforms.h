#pragma once

// The uniforms a material's shader file declares, read from its text, so a material file can be checked
// against its shader without a renderer (also with -NullRHI).

#include "CoreMinimal.h"

struct FShaderUniform
{
    FString Type; // the GLSL type: "float", "vec4", "sampler2D", ...
    FString Name;
};

// The uniform declarations of GLSL source ("uniform [<precision>] <type> <name>[, <name>...];"), in
// order, outside comments and preprocessor lines. Arrays are left out: they are no material parameters.
// Every type and name is a GLSL identifier (a letter or '_', then letters, digits and '_'): any other
// byte parts words, and a statement whose type or name is not one identifier declares nothing.
TArray<FShaderUniform> FindDeclaredUniforms(const FString& Source);

// The declarations of Content/Shaders/<ShaderName>.glsl; false when that file cannot be read.
bool ReadShaderUniforms(const FString& ShaderName, TArray<FShaderUniform>& OutUniforms);
