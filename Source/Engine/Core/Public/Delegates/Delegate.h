#pragma once

// Delegates: a bound callable (TDelegate) and a list of them (TMulticastDelegate).
//
//   DECLARE_MULTICAST_DELEGATE(FOnScreenshotProcessed);
//   FDelegateHandle Handle = OnProcessed.AddUObject(this, &USailShotSubsystem::OnShotProcessed);
//   OnProcessed.Broadcast();
//   OnProcessed.Remove(Handle);
//
// Binding to an object does not keep it alive: remove the binding before the object goes away.

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

// Names one binding of a multicast delegate; a default handle names none.
class FDelegateHandle
{
public:
    FDelegateHandle() = default;
    bool IsValid() const { return Id != 0; }
    void Reset() { Id = 0; }
    bool operator==(const FDelegateHandle& Other) const { return Id == Other.Id; }

    static FDelegateHandle Generate();

private:
    uint64 Id = 0;
};

template <typename Signature> class TDelegate;

template <typename RetType, typename... ParamTypes> class TDelegate<RetType(ParamTypes...)>
{
public:
    using FunctionType = RetType(ParamTypes...);

    TDelegate() = default;

    static TDelegate CreateStatic(FunctionType* Function)
    {
        TDelegate Result;
        Result.Bound = Function;
        return Result;
    }
    template <typename FunctorType> static TDelegate CreateLambda(FunctorType&& Functor)
    {
        TDelegate Result;
        Result.Bound = std::forward<FunctorType>(Functor);
        return Result;
    }
    template <typename UserClass>
    static TDelegate CreateRaw(UserClass* Object, RetType (UserClass::*Method)(ParamTypes...))
    {
        TDelegate Result;
        Result.Bound = [Object, Method](ParamTypes... Params) -> RetType {
            return (Object->*Method)(std::forward<ParamTypes>(Params)...);
        };
        Result.Object = Object;
        return Result;
    }
    template <typename UserClass>
    static TDelegate CreateRaw(const UserClass* Object, RetType (UserClass::*Method)(ParamTypes...) const)
    {
        TDelegate Result;
        Result.Bound = [Object, Method](ParamTypes... Params) -> RetType {
            return (Object->*Method)(std::forward<ParamTypes>(Params)...);
        };
        Result.Object = Object;
        return Result;
    }

    template <typename FunctorType> void BindLambda(FunctorType&& Functor)
    {
        *this = CreateLambda(std::forward<FunctorType>(Functor));
    }

    bool IsBound() const { return static_cast<bool>(Bound); }
    bool IsBoundToObject(const void* InObject) const { return InObject && Object == InObject; }

    // Calls the bound function; calling an unbound delegate aborts.
    RetType Execute(ParamTypes... Params) const
    {
        check(IsBound());
        return Bound(std::forward<ParamTypes>(Params)...);
    }
    // Calls the bound function if there is one; true when it was called.
    bool ExecuteIfBound(ParamTypes... Params) const requires std::is_void_v<RetType>
    {
        if (!IsBound())
        {
            return false;
        }
        Bound(std::forward<ParamTypes>(Params)...);
        return true;
    }

private:
    std::function<RetType(ParamTypes...)> Bound;
    const void* Object = nullptr;
};

template <typename Signature> class TMulticastDelegate;

template <typename... ParamTypes> class TMulticastDelegate<void(ParamTypes...)>
{
public:
    using FDelegate = TDelegate<void(ParamTypes...)>;

    FDelegateHandle Add(const FDelegate& Delegate)
    {
        if (!Delegate.IsBound())
        {
            return FDelegateHandle();
        }
        const FDelegateHandle Handle = FDelegateHandle::Generate();
        Bindings.push_back({Handle, Delegate});
        return Handle;
    }
    template <typename FunctorType> FDelegateHandle AddLambda(FunctorType&& Functor)
    {
        return Add(FDelegate::CreateLambda(std::forward<FunctorType>(Functor)));
    }
    template <typename UserClass, typename MethodType> FDelegateHandle AddRaw(UserClass* Object, MethodType Method)
    {
        return Add(FDelegate::CreateRaw(Object, Method));
    }
    template <typename UserClass, typename MethodType> FDelegateHandle AddUObject(UserClass* Object, MethodType Method)
    {
        return Add(FDelegate::CreateRaw(Object, Method));
    }

    // Removes exactly the binding Handle names; false when there is none.
    bool Remove(FDelegateHandle Handle)
    {
        for (auto It = Bindings.begin(); It != Bindings.end(); ++It)
        {
            if (It->Handle == Handle && Handle.IsValid())
            {
                Bindings.erase(It);
                return true;
            }
        }
        return false;
    }
    // Removes every binding to InObject; returns how many.
    int32 RemoveAll(const void* InObject)
    {
        return static_cast<int32>(std::erase_if(
            Bindings, [InObject](const FBinding& Binding) { return Binding.Delegate.IsBoundToObject(InObject); }));
    }
    bool IsBound() const { return !Bindings.empty(); }

    // Calls every binding in the order they were added. A handler may add or remove bindings: those
    // removed during the broadcast are not called, those added are called from the next broadcast on.
    void Broadcast(ParamTypes... Params) const
    {
        std::vector<FDelegateHandle> Handles;
        Handles.reserve(Bindings.size());
        for (const FBinding& Binding : Bindings)
        {
            Handles.push_back(Binding.Handle);
        }
        for (const FDelegateHandle& Handle : Handles)
        {
            for (const FBinding& Binding : Bindings)
            {
                if (Binding.Handle == Handle)
                {
                    const FDelegate Delegate = Binding.Delegate; // the call may remove the binding
                    Delegate.Execute(Params...);
                    break;
                }
            }
        }
    }

private:
    struct FBinding
    {
        FDelegateHandle Handle;
        FDelegate Delegate;
    };
    std::vector<FBinding> Bindings;
};

#define DECLARE_DELEGATE(Name) using Name = TDelegate<void()>;
#define DECLARE_DELEGATE_OneParam(Name, P1) using Name = TDelegate<void(P1)>;
#define DECLARE_DELEGATE_TwoParams(Name, P1, P2) using Name = TDelegate<void(P1, P2)>;
#define DECLARE_DELEGATE_RetVal_OneParam(Ret, Name, P1) using Name = TDelegate<Ret(P1)>;
#define DECLARE_MULTICAST_DELEGATE(Name) using Name = TMulticastDelegate<void()>;
