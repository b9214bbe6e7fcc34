#pragma once

// UEngine: what the whole program shares: the fonts. GEngine is set while the engine runs (the frame
// loop makes it; tests may make their own).

#include "CoreMinimal.h"
#include "UObject/Object.h"

class UFont;

class UEngine : public UObject
{
    DECLARE_OBJECT_CLASS(UEngine, UObject)
public:
    UEngine();

    UFont* GetTinyFont() const { return TinyFont; }
    UFont* GetSmallFont() const { return SmallFont; }
    UFont* GetMediumFont() const { return MediumFont; }
    UFont* GetLargeFont() const { return LargeFont; }

private:
    UFont* TinyFont = nullptr;
    UFont* SmallFont = nullptr;
    UFont* MediumFont = nullptr;
    UFont* LargeFont = nullptr;
};

extern UEngine* GEngine;
