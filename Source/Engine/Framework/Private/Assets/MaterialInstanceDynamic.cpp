/*
 * Layers an instance's own parameter values over a parent material. A setter stores a value only
 * when the parent already answers for that name, and a getter looks in the instance's map first
 * and then asks the parent, so a chain of instances is resolved step by step up to its base.
 * Shader name, parameter names and base material come from the parent.
 */
#include "Materials/MaterialInstanceDynamic.h"

#include "MaterialParameters.h"

IMPLEMENT_OBJECT_CLASS(UMaterialInstanceDynamic, TEXT("Engine"), CLASS_None, EClassPlaceable::NotPlaceable)

UMaterialInstanceDynamic* UMaterialInstanceDynamic::Create(UMaterialInterface* ParentMaterial, UObject* InOuter,
                                                           FName Name)
{
    if (!ParentMaterial)
    {
        return nullptr;
    }
    UMaterialInstanceDynamic* Instance = NewObject<UMaterialInstanceDynamic>(InOuter, Name);
    if (Instance)
    {
        Instance->Parent = ParentMaterial;
    }
    return Instance;
}

// The parent's value is read only to prove that the parameter exists. A name the parent does not
// know is ignored: no entry is stored and no change is marked.
void UMaterialInstanceDynamic::SetScalarParameterValue(FName ParameterName, float Value)
{
    float ParentValue = 0.0f;
    if (Parent && Parent->GetScalarParameterValue(ParameterName, ParentValue))
    {
        ScalarValues.Add(ParameterName, Value);
        MarkParametersChanged();
    }
}

void UMaterialInstanceDynamic::SetVectorParameterValue(FName ParameterName, const FLinearColor& Value)
{
    FLinearColor ParentValue;
    if (Parent && Parent->GetVectorParameterValue(ParameterName, ParentValue))
    {
        VectorValues.Add(ParameterName, Value);
        MarkParametersChanged();
    }
}

void UMaterialInstanceDynamic::SetTextureParameterValue(FName ParameterName, UTexture* Value)
{
    UTexture* ParentValue = nullptr;
    if (Parent && Parent->GetTextureParameterValue(ParameterName, ParentValue))
    {
        // A null Value is stored like any other and then hides the parent's texture: the getter
        // returns true with a null OutValue.
        TextureValues.Add(ParameterName, Value);
        MarkParametersChanged();
    }
}

FString UMaterialInstanceDynamic::GetShaderName() const
{
    return Parent ? Parent->GetShaderName() : FString();
}

bool UMaterialInstanceDynamic::GetScalarParameterValue(FName ParameterName, float& OutValue) const
{
    // The parent is asked only when this map has no entry, so a later change in the parent still
    // shows through for names not overridden here.
    return FindMaterialParameter(ScalarValues, ParameterName, OutValue) ||
           (Parent && Parent->GetScalarParameterValue(ParameterName, OutValue));
}

bool UMaterialInstanceDynamic::GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const
{
    return FindMaterialParameter(VectorValues, ParameterName, OutValue) ||
           (Parent && Parent->GetVectorParameterValue(ParameterName, OutValue));
}

bool UMaterialInstanceDynamic::GetTextureParameterValue(FName ParameterName, UTexture*& OutValue) const
{
    return FindMaterialParameter(TextureValues, ParameterName, OutValue) ||
           (Parent && Parent->GetTextureParameterValue(ParameterName, OutValue));
}

void UMaterialInstanceDynamic::GetParameterNames(TArray<FName>& OutScalars, TArray<FName>& OutVectors,
                                                 TArray<FName>& OutTextures) const
{
    // The instance's own maps add nothing, since the setters accept only names the parent answers
    // for.
    if (Parent)
    {
        Parent->GetParameterNames(OutScalars, OutVectors, OutTextures);
    }
}

const UMaterialInterface* UMaterialInstanceDynamic::GetBaseMaterial() const
{
    // Without a parent the instance stands for itself, so the end of the chain is not null.
    return Parent ? Parent->GetBaseMaterial() : this;
}
