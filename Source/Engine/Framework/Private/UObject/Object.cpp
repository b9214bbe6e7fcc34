/*
 * Builds, names, links and destroys objects, which form a tree: each outer owns its inners and
 * deletes them. StaticConstructObject chooses a unique name, pushes an initializer with class,
 * outer and name onto a stack, and runs the constructor; the UObject constructor takes the
 * initializer from there and links the object to its outer. Objects made without an outer go under
 * the transient package, created on first use.
 */
#include "UObject/Object.h"

#include "Engine/World.h"

#include <vector>

DEFINE_LOG_CATEGORY(LogObject);

namespace
{
// The initializers of the constructors now running, innermost last.
std::vector<FObjectInitializer*>& InitializerStack()
{
    // A stack is needed because a constructor may create further objects before it finishes.
    static std::vector<FObjectInitializer*> Stack;
    return Stack;
}

// Numbers of automatic names ("StaticMeshComponent_3"), per class name.
TMap<FName, int32>& NameCounters()
{
    static TMap<FName, int32> Counters;
    return Counters;
}
} // namespace

const FObjectInitializer& FObjectInitializer::Get()
{
    // Valid only while a constructor started through an initializer is running.
    check(!InitializerStack().empty());
    return *InitializerStack().back();
}

UClass* UObject::StaticClass()
{
    static UClass Class(TEXT("UObject"), nullptr, TEXT("Engine"), CLASS_Native | CLASS_Intrinsic,
                        EClassPlaceable::NotPlaceable, &ObjectClassDetail::Construct<UObject>);
    return &Class;
}
static FRegisterClass ObjectClassRegistration_UObject(&UObject::StaticClass);

IMPLEMENT_OBJECT_CLASS(UPackage, TEXT("Engine"), CLASS_Intrinsic, EClassPlaceable::NotPlaceable)

UObject::UObject()
{
    std::vector<FObjectInitializer*>& Stack = InitializerStack();
    // An initializer serves one object. Something made with plain new inside a constructor finds
    // the top one taken and must not adopt its name and outer.
    TakeInitializer(!Stack.empty() && !Stack.back()->bTaken ? Stack.back() : nullptr);
}

UObject::UObject(const FObjectInitializer& ObjectInitializer)
{
    TakeInitializer(ObjectInitializer.bTaken ? nullptr : &ObjectInitializer);
}

void UObject::TakeInitializer(const FObjectInitializer* Initializer)
{
    if (!Initializer)
    {
        // With no initializer the object is a plain UObject to the class system, without outer or
        // name.
        Class = StaticClass();
        return;
    }
    const_cast<FObjectInitializer*>(Initializer)->bTaken = true;
    Class = Initializer->Class;
    Outer = Initializer->Outer;
    Name = Initializer->Name;
    if (Outer)
    {
        // From here on the outer owns this object and deletes it in DestroyInnerObjects.
        Outer->Inners.Add(this);
        if (!Name.IsNone())
        {
            Outer->InnersByName.Add(Name, this);
        }
    }
}

UObject::~UObject()
{
    // Derived members are already gone here, so classes whose inners call back into them, such as
    // AActor, destroy their inners in their own destructor.
    DestroyInnerObjects();
    if (Outer)
    {
        // Inners go newest first, so the search starts at the end.
        const int32 Index = Outer->Inners.FindLast(this);
        if (Index != INDEX_NONE)
        {
            Outer->Inners.RemoveAt(Index);
        }
        // The name may by now belong to another object, whose entry has to stay.
        if (Outer->InnersByName.FindRef(Name) == this)
        {
            Outer->InnersByName.Remove(Name);
        }
    }
}

void UObject::DestroyInnerObjects()
{
    // Each destructor removes its object from Inners.
    while (!Inners.IsEmpty())
    {
        UObject* Newest = Inners.Last();
        delete Newest;
    }
}

FString UObject::GetPathName() const
{
    // The transient package is left out of paths: an actor Boat in a world World under it gives
    // "World.Boat".
    if (!Outer || Outer == GetTransientPackage())
    {
        return GetName();
    }
    return Outer->GetPathName() + TEXT(".") + GetName();
}

UWorld* UObject::GetWorld() const
{
    // Starts at the object itself, so a world returns itself; null means no outer is a world.
    for (const UObject* Current = this; Current; Current = Current->Outer)
    {
        if (Current->Class && Current->Class->IsChildOf(UWorld::StaticClass()))
        {
            return static_cast<UWorld*>(const_cast<UObject*>(Current));
        }
    }
    return nullptr;
}

bool UObject::IsA(const UClass* SomeBase) const
{
    return Class && Class->IsChildOf(SomeBase);
}

UObject* UObject::FindInnerObject(FName InnerName) const
{
    return InnersByName.FindRef(InnerName);
}

FName UObject::MakeUniqueName(FName Requested, const UClass* ForClass) const
{
    // A free requested name is used unchanged. If "Boat" is taken, the first try is "Boat_0", then
    // "Boat_1".
    if (!Requested.IsNone() && !FindInnerObject(Requested))
    {
        return Requested;
    }
    const FString Base = Requested.IsNone() ? ForClass->GetName() : Requested.ToString();
    // The counter is shared by all outers and only rises, so numbers can have gaps within one
    // outer.
    int32& Counter = NameCounters().FindOrAdd(FName(Base));
    for (;;)
    {
        const FName Candidate(FString::Printf(TEXT("%s_%d"), *Base, Counter++));
        if (!FindInnerObject(Candidate))
        {
            return Candidate;
        }
    }
}

UObject* StaticConstructObject(UClass* Class, UObject* Outer, FName Name)
{
    if (!Class || !Class->CanConstruct())
    {
        UE_LOG(LogObject, Error, TEXT("Cannot make an object of class %s (%s)"),
               Class ? *Class->GetName() : TEXT("None"), Class ? TEXT("abstract") : TEXT("no class"));
        return nullptr;
    }
    if (!Outer)
    {
        Outer = GetTransientPackage();
    }
    const FName UniqueName = Outer->MakeUniqueName(Name, Class);
    if (!Name.IsNone() && !(UniqueName == Name))
    {
        UE_LOG(LogObject, Warning, TEXT("%s already holds an object named %s; the new one is named %s"),
               *Outer->GetPathName(), *Name.ToString(), *UniqueName.ToString());
    }
    // Lives on this call's stack frame, so it must be popped before returning.
    FObjectInitializer Initializer(Class, Outer, UniqueName);
    InitializerStack().push_back(&Initializer);
    UObject* Object = Class->ConstructInstance();
    InitializerStack().pop_back();
    return Object;
}

namespace
{
UPackage*& TransientPackageSlot()
{
    static UPackage* Package = nullptr;
    return Package;
}

// Destroys the transient package when the program's static objects are destroyed, if nothing did so.
struct FTransientPackageOwner
{
    ~FTransientPackageOwner()
    {
        delete TransientPackageSlot();
        TransientPackageSlot() = nullptr;
    }
};
} // namespace

UPackage* CreateRootPackage(FName PackageName)
{
    // Built by hand, because StaticConstructObject would replace the null outer with the transient
    // package, which is itself made here. With no outer to own it, the package must be deleted by
    // its holder.
    FObjectInitializer Initializer(UPackage::StaticClass(), nullptr, PackageName);
    InitializerStack().push_back(&Initializer);
    UPackage* Package = new UPackage();
    InitializerStack().pop_back();
    return Package;
}

UObject* GetTransientPackage()
{
    UPackage*& Package = TransientPackageSlot();
    if (!Package)
    {
        // Constructed with the first package, so its destructor deletes the package at program
        // exit.
        static FTransientPackageOwner Owner;
        Package = CreateRootPackage(FName(TEXT("TransientPackage")));
    }
    return Package;
}

// Empties the package but keeps it, so pointers from GetTransientPackage stay valid.
void PurgeTransientPackage()
{
    UPackage* Package = TransientPackageSlot();
    if (Package)
    {
        // The list is read anew each time, since one deletion may remove other objects too.
        while (!Package->GetInnerObjects().IsEmpty())
        {
            delete Package->GetInnerObjects().Last();
        }
    }
}
