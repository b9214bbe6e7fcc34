#pragma once

// UObject: the base of engine objects. Every object has a name, an outer (the object that holds it) and
// a class. An object lives while its outer lives: destroying an object first destroys the objects it
// holds, newest first. Objects made without an outer belong to the transient package, which is emptied
// when the object system shuts down.
//
//   UCLASS-style declaration (in the class body, then the members):
//     class ASailBuoys : public AActor
//     {
//         DECLARE_OBJECT_CLASS(ASailBuoys, AActor)
//     public:
//         explicit ASailBuoys(const FObjectInitializer& ObjectInitializer);   // or a default constructor
//         ...
//     };
//   and once in a source file:
//     IMPLEMENT_OBJECT_CLASS(ASailBuoys, TEXT("Engine"), CLASS_Config, EClassPlaceable::Placeable,
//                            OBJECT_PROPERTY(BuoyMaterial, Editable), OBJECT_PROPERTY(Root, Component))
//
//   Making objects:
//     UInputAction* Action = NewObject<UInputAction>(this, TEXT("SteerKeys"));   // names unique per outer
//     BoatRoot = CreateDefaultSubobject<USceneComponent>(TEXT("BoatRoot"));      // in a constructor
//     if (ASailHUD* Hud = Cast<ASailHUD>(Controller->MyHUD)) ...

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/String.h"
#include "CoreTypes.h"
#include "Logging/LogMacros.h"
#include "UObject/Class.h"
#include "UObject/NameTypes.h"

#include <type_traits>

class UWorld;
class UObject;

DECLARE_LOG_CATEGORY_EXTERN(LogObject, Log, All);

// What a constructor is being run for: the class being made (the most derived one), its outer and
// name. NewObject sets it up around the constructor; UObject's constructor takes it.
class FObjectInitializer
{
public:
    FObjectInitializer(UClass* InClass, UObject* InOuter, FName InName) : Class(InClass), Outer(InOuter), Name(InName)
    {
    }

    UClass* GetClass() const { return Class; }
    UObject* GetOuter() const { return Outer; }
    FName GetName() const { return Name; }

    // The initializer of the constructor now running; check-fails when no object is being made.
    static const FObjectInitializer& Get();

private:
    friend class UObject;
    UClass* Class;
    UObject* Outer;
    FName Name;
    bool bTaken = false;
};

#define DECLARE_OBJECT_CLASS(TClass, TSuperClass)                                                                      \
public:                                                                                                                \
    using ThisClass = TClass;                                                                                          \
    using Super = TSuperClass;                                                                                         \
    static UClass* StaticClass();                                                                                      \
                                                                                                                       \
private:

namespace ObjectClassDetail
{
template <typename T> UObject* Construct()
{
    if constexpr (std::is_abstract_v<T>)
    {
        return nullptr;
    }
    else if constexpr (std::is_constructible_v<T, const FObjectInitializer&>)
    {
        return new T(FObjectInitializer::Get());
    }
    else
    {
        return new T();
    }
}
template <typename T> constexpr EClassFlags AbstractFlag()
{
    return std::is_abstract_v<T> ? CLASS_Abstract : CLASS_None;
}
} // namespace ObjectClassDetail

// Defines TClass::StaticClass and registers the class at static initialisation. ConfigName is the
// configuration section ("Game", "Engine"); the trailing arguments are OBJECT_PROPERTY records in
// declaration order.
#define IMPLEMENT_OBJECT_CLASS(TClass, ConfigName, ClassFlags, Placeable, ...)                                         \
    UClass* TClass::StaticClass()                                                                                      \
    {                                                                                                                  \
        static UClass Class(TEXT(#TClass), TClass::Super::StaticClass(), ConfigName,                                   \
                            (ClassFlags) | CLASS_Native | ObjectClassDetail::AbstractFlag<TClass>(), Placeable,        \
                            &ObjectClassDetail::Construct<TClass>);                                                    \
        static const bool bPropertiesSet = [] {                                                                        \
            Class.SetProperties(TArray<FObjectPropertyDesc>{__VA_ARGS__});                                             \
            return true;                                                                                               \
        }();                                                                                                           \
        (void)bPropertiesSet;                                                                                          \
        return &Class;                                                                                                 \
    }                                                                                                                  \
    static FRegisterClass ObjectClassRegistration_##TClass(&TClass::StaticClass);

class UObject
{
public:
    using ThisClass = UObject;
    static UClass* StaticClass();

    UObject();
    explicit UObject(const FObjectInitializer& ObjectInitializer);
    virtual ~UObject();
    UObject(const UObject&) = delete;
    UObject& operator=(const UObject&) = delete;

    FName GetFName() const { return Name; }
    FString GetName() const { return Name.ToString(); }
    // Outer names and this one joined with "." ("World.SailBoatPawn_0.Hull").
    FString GetPathName() const;
    UObject* GetOuter() const { return Outer; }
    UClass* GetClass() const { return Class; }

    // The world this object is in: the first outer (or this object) that is a world; null when none.
    virtual UWorld* GetWorld() const;

    bool IsA(const UClass* SomeBase) const;
    template <typename T> bool IsA() const { return IsA(T::StaticClass()); }

    template <typename T> T* GetTypedOuter() const;

    // The objects this one holds, oldest first.
    const TArray<UObject*>& GetInnerObjects() const { return Inners; }
    UObject* FindInnerObject(FName InnerName) const;

    // A new object of class T held by this one; meant for constructors.
    template <typename T> T* CreateDefaultSubobject(FName SubobjectName);

protected:
    // Destroys the held objects now, newest first. A class whose held objects call back into it while
    // they are destroyed calls this first in its destructor, while its own members are still alive.
    void DestroyInnerObjects();

private:
    friend UObject* StaticConstructObject(UClass* Class, UObject* Outer, FName Name);
    void TakeInitializer(const FObjectInitializer* Initializer);
    FName MakeUniqueName(FName Requested, const UClass* ForClass) const;

    FName Name;
    UObject* Outer = nullptr;
    UClass* Class = nullptr;
    TArray<UObject*> Inners;
    // The named inners by name, so that finding a free name costs the same in a world of many actors.
    TMap<FName, UObject*> InnersByName;
};

// The package of objects made without an outer.
UObject* GetTransientPackage();
// Destroys every object of the transient package (at shutdown, or between tests).
void PurgeTransientPackage();
class UPackage;
// A package with no outer, owned by the caller (who deletes it, and with it what it holds).
UPackage* CreateRootPackage(FName PackageName);

// Makes an object of Class (which must derive from the requested type and be constructible) held by
// Outer; a name already used in Outer gets a numbered suffix and a warning. Null, with an error in the
// log, when the class cannot be made.
UObject* StaticConstructObject(UClass* Class, UObject* Outer, FName Name);

template <typename T> T* Cast(UObject* Object)
{
    if constexpr (std::is_base_of_v<UObject, T>)
    {
        return Object && Object->IsA(T::StaticClass()) ? static_cast<T*>(Object) : nullptr;
    }
    else
    {
        return dynamic_cast<T*>(Object);
    }
}
template <typename T> const T* Cast(const UObject* Object)
{
    return Cast<T>(const_cast<UObject*>(Object));
}

template <typename T> T* NewObject(UObject* Outer, UClass* Class, FName Name = NAME_None)
{
    if (Class && !Class->IsChildOf(T::StaticClass()))
    {
        UE_LOG(LogObject, Error, TEXT("NewObject: class %s is not a %s"), *Class->GetName(),
               *T::StaticClass()->GetName());
        return nullptr;
    }
    return static_cast<T*>(StaticConstructObject(Class, Outer, Name));
}
template <typename T> T* NewObject(UObject* Outer = GetTransientPackage(), FName Name = NAME_None)
{
    return NewObject<T>(Outer, T::StaticClass(), Name);
}
template <typename T> T* NewObject(UObject* Outer, const TCHAR* Name)
{
    return NewObject<T>(Outer, T::StaticClass(), FName(Name));
}

template <typename T> T* UObject::CreateDefaultSubobject(FName SubobjectName)
{
    return NewObject<T>(this, T::StaticClass(), SubobjectName);
}

template <typename T> T* UObject::GetTypedOuter() const
{
    for (UObject* Current = Outer; Current; Current = Current->Outer)
    {
        if (T* Typed = Cast<T>(Current))
        {
            return Typed;
        }
    }
    return nullptr;
}

// The package type (the transient package and the asset packages).
class UPackage : public UObject
{
    DECLARE_OBJECT_CLASS(UPackage, UObject)
public:
    UPackage() = default;
};
