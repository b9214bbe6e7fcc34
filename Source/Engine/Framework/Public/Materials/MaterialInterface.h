#pragma once

// Materials: a shader (a GLSL program of Content/Shaders, by name) with scalar, vector and texture
// parameters. UMaterial is a material read from a material file of Content/Materials (its format is
// described in Content/Materials/README.md); UMaterialInstanceDynamic changes parameters of a parent
// at run time. Parameters are looked up by name: an instance's own value first, then the parent's.

#include "CoreMinimal.h"
#include "UObject/Object.h"

class UTexture;

class UMaterialInterface : public UObject
{
    DECLARE_OBJECT_CLASS(UMaterialInterface, UObject)
public:
    UMaterialInterface() = default;

    virtual FString GetShaderName() const = 0;
    // False (and the output untouched) when the material has no parameter of that name.
    virtual bool GetScalarParameterValue(FName ParameterName, float& OutValue) const = 0;
    virtual bool GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const = 0;
    virtual bool GetTextureParameterValue(FName ParameterName, UTexture*& OutValue) const = 0;
    // The names of every parameter, for the renderer to bind.
    virtual void GetParameterNames(TArray<FName>& OutScalars, TArray<FName>& OutVectors,
                                   TArray<FName>& OutTextures) const = 0;
    // The material at the root of the parent chain.
    virtual const UMaterialInterface* GetBaseMaterial() const { return this; }

    // Changes whenever a parameter value changes.
    uint32 GetParameterRevision() const { return ParameterRevision; }

protected:
    void MarkParametersChanged() { ++ParameterRevision; }

private:
    uint32 ParameterRevision = 1;
};

class UMaterial : public UMaterialInterface
{
    DECLARE_OBJECT_CLASS(UMaterial, UMaterialInterface)
public:
    UMaterial() = default;

    FString ShaderName;
    TMap<FName, float> ScalarParameters;
    TMap<FName, FLinearColor> VectorParameters;
    TMap<FName, UTexture*> TextureParameters;

    FString GetShaderName() const override { return ShaderName; }
    bool GetScalarParameterValue(FName ParameterName, float& OutValue) const override;
    bool GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const override;
    bool GetTextureParameterValue(FName ParameterName, UTexture*& OutValue) const override;
    void GetParameterNames(TArray<FName>& OutScalars, TArray<FName>& OutVectors,
                           TArray<FName>& OutTextures) const override;

    // The engine's default material ("/Engine/EngineMaterials/DefaultMaterial", shader "Default").
    static UMaterial* GetDefaultMaterial();
};
