#pragma once

// Classes of engine objects: a registry of UClass records, one per C++ class, with the class's base,
// the configuration section it reads, its flags, whether a level may place it, how to construct it and
// its reflected object properties (the references a level file or the editor may see and set).
//
// A class is declared inside its body with DECLARE_OBJECT_CLASS(ThisClass, SuperClass) and defined once
// in a source file with IMPLEMENT_OBJECT_CLASS (Object.h). Its record is built on the first call of
// ThisClass::StaticClass() and registered by name (the C++ name without its prefix letter:
// ASailBoatPawn is "SailBoatPawn") while the program's static objects are constructed; the
// registration is undone when they are destroyed.
//
// Linking note: a class defined in a static library is registered only if its object file is linked.
// Classes that are found by name only (from a level or a configuration file) must live in an object
// file that something references, or in a library linked whole.

#include "Containers/Array.h"
#include "Containers/String.h"
#include "CoreTypes.h"
#include "UObject/NameTypes.h"

#include <type_traits>

class UObject;
class UClass;

enum EClassFlags : uint32
{
    CLASS_None = 0,
    CLASS_Abstract = 1u << 0,  // never constructed: a base of other classes
    CLASS_Config = 1u << 1,    // reads its configuration section
    CLASS_Transient = 1u << 2, // never saved
    CLASS_Native = 1u << 3,    // defined in C++ (every class here)
    CLASS_Intrinsic = 1u << 4, // registered by the engine itself
};

inline constexpr EClassFlags operator|(EClassFlags A, EClassFlags B)
{
    return static_cast<EClassFlags>(static_cast<uint32>(A) | static_cast<uint32>(B));
}
inline constexpr EClassFlags operator&(EClassFlags A, EClassFlags B)
{
    return static_cast<EClassFlags>(static_cast<uint32>(A) & static_cast<uint32>(B));
}

// Whether a level file may place actors of the class; Inherit takes the answer of the base class.
enum class EClassPlaceable : uint8
{
    Inherit,
    Placeable,
    NotPlaceable
};

// What a reflected object property is to a level and the editor.
enum class EPropertyKind : uint8
{
    Component, // a component made in the constructor: visible, not editable
    Editable,  // an asset reference set on a placed actor (a level file may set it)
    Transient, // built at run time, never saved
    Reference  // a plain reference, neither shown nor saved specially
};

// One reflected property: a pointer to an object, or an array of such pointers.
struct FObjectPropertyDesc
{
    FName Name;
    EPropertyKind Kind = EPropertyKind::Reference;
    bool bArray = false;
    UClass* (*PropertyClass)() = nullptr;                       // the class the property holds
    UObject* (*GetValue)(const UObject* Owner) = nullptr;       // single properties
    void (*SetValue)(UObject* Owner, UObject* Value) = nullptr; // single properties
    int32 (*GetArrayNum)(const UObject* Owner) = nullptr;       // array properties
    UObject* (*GetArrayElement)(const UObject* Owner, int32 Index) = nullptr;
};

class UClass
{
public:
    using FFactory = UObject* (*)();

    UClass(const TCHAR* CppName, UClass* InSuperClass, const TCHAR* InConfigName, EClassFlags InFlags,
           EClassPlaceable InPlaceable, FFactory InFactory);
    UClass(const UClass&) = delete;
    UClass& operator=(const UClass&) = delete;

    // The registered name, without the prefix letter ("SailBoatPawn").
    FName GetFName() const { return Name; }
    FString GetName() const { return Name.ToString(); }
    UClass* GetSuperClass() const { return SuperClass; }
    const FString& GetConfigName() const { return ConfigName; }
    bool HasAnyClassFlags(EClassFlags Test) const { return (Flags & Test) != CLASS_None; }
    bool IsPlaceable() const { return bPlaceable; }
    bool CanConstruct() const { return Factory != nullptr && !HasAnyClassFlags(CLASS_Abstract); }

    // True for this class and every class derived from Base.
    bool IsChildOf(const UClass* Base) const;
    template <typename T> bool IsChildOf() const { return IsChildOf(T::StaticClass()); }

    // A property of this class or of a base; null when there is none.
    const FObjectPropertyDesc* FindProperty(FName PropertyName) const;
    // The reflected properties this class declares itself (not its bases'), in declaration order.
    const TArray<FObjectPropertyDesc>& GetOwnProperties() const { return Properties; }
    void SetProperties(TArray<FObjectPropertyDesc> InProperties) { Properties = std::move(InProperties); }

    // Runs the constructor; the object initializer must be in place (NewObject does this).
    UObject* ConstructInstance() const { return Factory ? Factory() : nullptr; }

    // A registered class by name: "SailBoatPawn", "ASailBoatPawn" or "/Script/Orvane.SailBoatPawn".
    static UClass* FindClass(const FString& ClassName);
    // Every registered class, in order of registration.
    static TArray<UClass*> GetRegisteredClasses();
    // Every registered class that derives from Base (Base included), constructible or not.
    static TArray<UClass*> GetDerivedClasses(const UClass* Base);

    static void RegisterClass(UClass* Class);
    static void UnregisterClass(UClass* Class);

private:
    FName Name;
    FString CppName;
    UClass* SuperClass = nullptr;
    FString ConfigName;
    EClassFlags Flags = CLASS_None;
    bool bPlaceable = false;
    FFactory Factory = nullptr;
    TArray<FObjectPropertyDesc> Properties;
};

// Registers a class at static initialisation and unregisters it at static destruction.
struct FRegisterClass
{
    explicit FRegisterClass(UClass* (*StaticClassFunction)()) : Class(StaticClassFunction())
    {
        UClass::RegisterClass(Class);
    }
    ~FRegisterClass() { UClass::UnregisterClass(Class); }
    FRegisterClass(const FRegisterClass&) = delete;
    FRegisterClass& operator=(const FRegisterClass&) = delete;

    UClass* Class;
};

// A slot holding a class: T's own class or a class derived from it, or none. Assigning a class that
// does not derive from T leaves the slot empty.
template <typename T> class TSubclassOf
{
public:
    TSubclassOf() = default;
    TSubclassOf(UClass* InClass) : Class(Accept(InClass)) {}
    TSubclassOf& operator=(UClass* InClass)
    {
        Class = Accept(InClass);
        return *this;
    }

    UClass* Get() const { return Class; }
    UClass* operator*() const { return Class; }
    UClass* operator->() const { return Class; }
    operator UClass*() const { return Class; }
    explicit operator bool() const { return Class != nullptr; }

private:
    static UClass* Accept(UClass* InClass)
    {
        return InClass && InClass->IsChildOf(T::StaticClass()) ? InClass : nullptr;
    }

    UClass* Class = nullptr;
};

namespace ObjectPropertyDetail
{
template <typename T> struct TPointee;
template <typename T> struct TPointee<T*>
{
    using Type = T;
    static constexpr bool bArray = false;
};
template <typename T> struct TPointee<TArray<T*>>
{
    using Type = T;
    static constexpr bool bArray = true;
};
} // namespace ObjectPropertyDetail

// The property record of a member that is a pointer to an object, or an array of such pointers.
template <typename OwnerType, auto Member>
FObjectPropertyDesc MakeObjectProperty(const TCHAR* PropertyName, EPropertyKind Kind)
{
    using MemberType = std::remove_cvref_t<decltype(std::declval<OwnerType&>().*Member)>;
    using Traits = ObjectPropertyDetail::TPointee<MemberType>;
    using ValueType = typename Traits::Type;

    FObjectPropertyDesc Desc;
    Desc.Name = FName(PropertyName);
    Desc.Kind = Kind;
    Desc.bArray = Traits::bArray;
    Desc.PropertyClass = &ValueType::StaticClass;
    if constexpr (Traits::bArray)
    {
        Desc.GetArrayNum = [](const UObject* Owner) { return (static_cast<const OwnerType*>(Owner)->*Member).Num(); };
        Desc.GetArrayElement = [](const UObject* Owner, int32 Index) -> UObject* {
            const auto& Array = static_cast<const OwnerType*>(Owner)->*Member;
            return Array.IsValidIndex(Index) ? Array[Index] : nullptr;
        };
    }
    else
    {
        Desc.GetValue = [](const UObject* Owner) -> UObject* { return static_cast<const OwnerType*>(Owner)->*Member; };
        Desc.SetValue = [](UObject* Owner, UObject* Value) {
            static_cast<OwnerType*>(Owner)->*Member = static_cast<ValueType*>(Value);
        };
    }
    return Desc;
}

// Inside IMPLEMENT_OBJECT_CLASS: OBJECT_PROPERTY(SeaMaterial, Editable).
#define OBJECT_PROPERTY(MemberName, Kind)                                                                              \
    MakeObjectProperty<ThisClass, &ThisClass::MemberName>(TEXT(#MemberName), EPropertyKind::Kind)
