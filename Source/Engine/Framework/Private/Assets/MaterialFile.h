#pragma once

// Material files: see Content/Materials/README.md for the format.

#include "CoreMinimal.h"

class UMaterial;
struct FShaderUniform;

// A parameter line of a material file: its keyword ("Scalar", "Vector" or "Texture"), the parameter as
// written and the line number.
struct FMaterialParameterLine
{
    FString Keyword;
    FString Name;
    int32 Line = 0;
};

// Fills Material from the file's lines; on the first bad line returns false with a message naming the
// line ("line 3: ..."). OutParameterLines, when given, receives every parameter line in file order.
bool ParseMaterialLines(const TArray<FString>& Lines, UMaterial& Material, FString& OutError,
                        TArray<FMaterialParameterLine>* OutParameterLines = nullptr);

// "<SourceName>:<line>: ..." for each parameter line whose shader declares no uniform of that name and
// kind (float, vec4, sampler2D): the renderer would never hand its value to the shader.
TArray<FString> DescribeUndeclaredParameters(const TArray<FMaterialParameterLine>& ParameterLines,
                                             const FString& ShaderName, const TArray<FShaderUniform>& Uniforms,
                                             const FString& SourceName);
