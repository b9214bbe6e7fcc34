/*
 * Describes classes at run time and keeps a registry of them. A UClass holds its names,
 * superclass, flags and factory; IsChildOf and FindProperty walk the superclass chain, while
 * FindClass and GetDerivedClasses search the registry.
 */
#include "UObject/Class.h"

#include "UObject/Object.h"

namespace
{
TArray<UClass*>& Registry()
{
    // Created on first use, so classes can register during static initialisation in any order.
    static TArray<UClass*> Classes;
    return Classes;
}

// "ASailBoatPawn" is registered as "SailBoatPawn": the prefix letter goes when a capital follows it.
FString StripPrefix(const FString& CppName)
{
    if (CppName.Len() >= 2 && (CppName[0] == 'A' || CppName[0] == 'U') && FChar::IsUpper(CppName[1]))
    {
        return CppName.Mid(1);
    }
    return CppName;
}
} // namespace

UClass::UClass(const TCHAR* InCppName, UClass* InSuperClass, const TCHAR* InConfigName, EClassFlags InFlags,
               EClassPlaceable InPlaceable, FFactory InFactory)
    : Name(StripPrefix(FString(InCppName))), CppName(InCppName), SuperClass(InSuperClass),
      ConfigName(InConfigName ? InConfigName : TEXT("")), Flags(InFlags), Factory(InFactory)
{
    switch (InPlaceable)
    {
    case EClassPlaceable::Placeable:
        bPlaceable = true;
        break;
    case EClassPlaceable::NotPlaceable:
        bPlaceable = false;
        break;
    case EClassPlaceable::Inherit:
        // The superclass must already be constructed here; without one the result is not
        // placeable.
        bPlaceable = SuperClass && SuperClass->IsPlaceable();
        break;
    }
}

bool UClass::IsChildOf(const UClass* Base) const
{
    for (const UClass* Current = this; Current; Current = Current->SuperClass)
    {
        if (Current == Base)
        {
            return true;
        }
    }
    return false;
}

// Searches the class itself first, so its property hides one of the same name in a superclass.
const FObjectPropertyDesc* UClass::FindProperty(FName PropertyName) const
{
    for (const UClass* Current = this; Current; Current = Current->SuperClass)
    {
        for (const FObjectPropertyDesc& Property : Current->Properties)
        {
            if (Property.Name == PropertyName)
            {
                return &Property;
            }
        }
    }
    return nullptr;
}

UClass* UClass::FindClass(const FString& ClassName)
{
    FString Wanted = ClassName;
    int32 Dot = INDEX_NONE;
    // Only the text after the last dot counts: "Engine.Actor" becomes "Actor". That matches the
    // short name, and "AActor" matches the C++ name.
    if (Wanted.FindLastChar('.', Dot))
    {
        Wanted = Wanted.Mid(Dot + 1);
    }
    for (UClass* Class : Registry())
    {
        if (Class->GetName().Equals(Wanted) || Class->CppName.Equals(Wanted))
        {
            return Class;
        }
    }
    return nullptr;
}

TArray<UClass*> UClass::GetRegisteredClasses()
{
    return Registry();
}

TArray<UClass*> UClass::GetDerivedClasses(const UClass* Base)
{
    // The result includes Base itself and abstract classes, so callers that make objects test
    // CanConstruct.
    return Registry().FilterByPredicate([Base](const UClass* Class) { return Class->IsChildOf(Base); });
}

void UClass::RegisterClass(UClass* Class)
{
    if (!Class)
    {
        return;
    }
    // The first class under a name wins. Registering the same class again passes this test and is
    // absorbed by AddUnique.
    if (UClass* Existing = FindClass(Class->GetName()); Existing && Existing != Class)
    {
        UE_LOG(LogObject, Error, TEXT("Two classes are registered as %s; the second one is ignored"),
               *Class->GetName());
        return;
    }
    Registry().AddUnique(Class);
}

void UClass::UnregisterClass(UClass* Class)
{
    Registry().RemoveSingle(Class);
}
