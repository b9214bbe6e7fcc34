#pragma once

// UEnhancedInputComponent: the input component whose bindings connect an input action and a trigger
// event to a member function, called with the action's value or with nothing:
//
//   Input->BindAction(SteerAction, ETriggerEvent::Triggered, this, &ASailBoatPawn::OnSteerKeys);
//   Input->BindAction(ResetAction, ETriggerEvent::Started, this, &ASailBoatPawn::OnReset);
//
// The local player's input subsystem calls the bindings during the frame's input processing, in the
// order they were bound.

#include "Components/InputComponent.h"
#include "CoreMinimal.h"
#include "InputActionValue.h"
#include "InputTriggers.h"

#include <functional>

class UInputAction;

struct FEnhancedInputActionEventBinding
{
    const UInputAction* Action = nullptr;
    ETriggerEvent TriggerEvent = ETriggerEvent::None;
    std::function<void(const FInputActionValue&)> Handler;
};

class UEnhancedInputComponent : public UInputComponent
{
    DECLARE_OBJECT_CLASS(UEnhancedInputComponent, UInputComponent)
public:
    UEnhancedInputComponent() = default;

    // The returned reference is valid until the next binding. A null action, object or function binds
    // nothing (a warning is logged) and the returned binding is not kept.
    template <class UserClass>
    FEnhancedInputActionEventBinding& BindAction(const UInputAction* Action, ETriggerEvent TriggerEvent,
                                                 UserClass* Object, void (UserClass::*Func)(const FInputActionValue&))
    {
        if (!Object || !Func)
        {
            return Rejected(Action);
        }
        return AddBinding(Action, TriggerEvent,
                          [Object, Func](const FInputActionValue& Value) { (Object->*Func)(Value); });
    }
    template <class UserClass>
    FEnhancedInputActionEventBinding& BindAction(const UInputAction* Action, ETriggerEvent TriggerEvent,
                                                 UserClass* Object, void (UserClass::*Func)())
    {
        if (!Object || !Func)
        {
            return Rejected(Action);
        }
        return AddBinding(Action, TriggerEvent, [Object, Func](const FInputActionValue&) { (Object->*Func)(); });
    }

    const TArray<FEnhancedInputActionEventBinding>& GetActionEventBindings() const { return Bindings; }
    void ClearBindings() override { Bindings.Empty(); }

    // Calls, in binding order, every binding of Action whose event is in EventMask (ETriggerEvent bits).
    void CallBindings(const UInputAction* Action, uint8 EventMask, const FInputActionValue& Value) const;

private:
    FEnhancedInputActionEventBinding& AddBinding(const UInputAction* Action, ETriggerEvent TriggerEvent,
                                                 std::function<void(const FInputActionValue&)> Handler);
    FEnhancedInputActionEventBinding& Rejected(const UInputAction* Action);

    TArray<FEnhancedInputActionEventBinding> Bindings;
    FEnhancedInputActionEventBinding RejectedBinding;
};
