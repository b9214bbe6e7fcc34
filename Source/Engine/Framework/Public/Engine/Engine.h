#pragma once

// UEngine: what the whole program shares: the font of the HUD's text. GEngine is set while the engine runs (the frame
// loop makes it; tests may make their own).

#include "CoreMinimal.h"
#include "UObject/Object.h"

class UFont;

class UEngine : public UObject
{
    DECLARE_OBJECT_CLASS(UEngine, UObject)
public:
    UEngine();

    UFont* GetMediumFont() const { return MediumFont; }

private:
    UFont* MediumFont = nullptr;
};

extern UEngine* GEngine;
