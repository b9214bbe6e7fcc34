#include "Engine/Engine.h"

#include "Engine/Font.h"

IMPLEMENT_OBJECT_CLASS(UEngine, TEXT("Engine"), CLASS_Config | CLASS_Transient, EClassPlaceable::NotPlaceable)

UEngine* GEngine = nullptr;

UEngine::UEngine()
{
    auto MakeFont = [this](const TCHAR* Name, float Size) {
        UFont* Font = CreateDefaultSubobject<UFont>(FName(Name));
        Font->Size = Size;
        return Font;
    };
    TinyFont = MakeFont(TEXT("TinyFont"), 10.0f);
    SmallFont = MakeFont(TEXT("SmallFont"), 13.0f);
    MediumFont = MakeFont(TEXT("MediumFont"), 16.0f);
    LargeFont = MakeFont(TEXT("LargeFont"), 24.0f);
}
