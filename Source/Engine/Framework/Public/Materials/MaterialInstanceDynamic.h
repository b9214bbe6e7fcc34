#pragma once

// A material whose parameters change at run time. Setting a parameter the parent does not have is
// ignored: no value is kept, no parameter is added and the renderer sees no change. A parameter never
// set reads the parent's value.

#include "CoreMinimal.h"
#include "Materials/MaterialInterface.h"

class UMaterialInstanceDynamic : public UMaterialInterface
{
    DECLARE_OBJECT_CLASS(UMaterialInstanceDynamic, UMaterialInterface)
public:
    UMaterialInstanceDynamic() = default;

    // A new instance of Parent held by InOuter (the transient package when null); null without a parent.
    static UMaterialInstanceDynamic* Create(UMaterialInterface* ParentMaterial, UObject* InOuter,
                                            FName Name = NAME_None);

    void SetScalarParameterValue(FName ParameterName, float Value);
    void SetVectorParameterValue(FName ParameterName, const FLinearColor& Value);
    void SetTextureParameterValue(FName ParameterName, UTexture* Value);

    UMaterialInterface* GetParent() const { return Parent; }

    FString GetShaderName() const override;
    bool GetScalarParameterValue(FName ParameterName, float& OutValue) const override;
    bool GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const override;
    bool GetTextureParameterValue(FName ParameterName, UTexture*& OutValue) const override;
    void GetParameterNames(TArray<FName>& OutScalars, TArray<FName>& OutVectors,
                           TArray<FName>& OutTextures) const override;
    const UMaterialInterface* GetBaseMaterial() const override;

private:
    UMaterialInterface* Parent = nullptr;
    TMap<FName, float> ScalarValues;
    TMap<FName, FLinearColor> VectorValues;
    TMap<FName, UTexture*> TextureValues;
};
