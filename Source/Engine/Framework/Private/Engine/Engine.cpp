/*
 * Holds the global engine pointer, null until the game loop creates the object, and the engine's
 * default font.
 */
#include "Engine/Engine.h"

#include "Engine/Font.h"

IMPLEMENT_OBJECT_CLASS(UEngine, TEXT("Engine"), CLASS_Config | CLASS_Transient, EClassPlaceable::NotPlaceable)

UEngine* GEngine = nullptr;

UEngine::UEngine()
{
    MediumFont = CreateDefaultSubobject<UFont>(FName(TEXT("MediumFont")));
    MediumFont->Size = 16.0f;
}
