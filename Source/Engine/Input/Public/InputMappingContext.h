#pragma once

// UInputMappingContext: a set of key mappings (key → action, with modifiers) that a local player's
// input subsystem evaluates while the context is added to it. Contexts, actions and modifiers may be
// made in code at any time; the subsystem reads a context's mappings anew every frame, so a mapping
// added to a context already in use counts from the next frame's evaluation.

#include "CoreMinimal.h"
#include "InputCoreTypes.h"
#include "UObject/Object.h"

class UInputAction;
class UInputModifier;

struct FEnhancedActionKeyMapping
{
    const UInputAction* Action = nullptr;
    FKey Key;
    // Applied in order to the key's value; null entries are skipped.
    TArray<UInputModifier*> Modifiers;
};

class UInputMappingContext : public UObject
{
    DECLARE_OBJECT_CLASS(UInputMappingContext, UObject)
public:
    UInputMappingContext() = default;

    // Adds a mapping and returns it; the reference is valid until the next MapKey.
    FEnhancedActionKeyMapping& MapKey(const UInputAction* Action, FKey ToKey);
    const TArray<FEnhancedActionKeyMapping>& GetMappings() const { return Mappings; }

private:
    TArray<FEnhancedActionKeyMapping> Mappings;
};
