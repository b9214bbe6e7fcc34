/*
 * Keeps a list of handlers bound to input actions and calls those that match an action and its
 * trigger events. Bindings run in the order they were added, and a handler added during a call can
 * still run in that same call.
 */
#include "EnhancedInputComponent.h"

#include "InputAction.h"
#include "InputValueRules.h"

DEFINE_LOG_CATEGORY_STATIC(LogEnhancedInput, Log, All);

IMPLEMENT_OBJECT_CLASS(UEnhancedInputComponent, TEXT("Input"), CLASS_None, EClassPlaceable::NotPlaceable)

FEnhancedInputActionEventBinding& UEnhancedInputComponent::AddBinding(
    const UInputAction* Action, ETriggerEvent TriggerEvent, std::function<void(const FInputActionValue&)> Handler)
{
    if (!Action)
    {
        return Rejected(Action);
    }
    return Bindings.Emplace_GetRef(FEnhancedInputActionEventBinding{Action, TriggerEvent, std::move(Handler)});
}

FEnhancedInputActionEventBinding& UEnhancedInputComponent::Rejected(const UInputAction* Action)
{
    UE_LOG(LogEnhancedInput, Warning, TEXT("%s: a binding of %s without an action, object or function was ignored"),
           *GetName(), Action ? *Action->GetName() : TEXT("no action"));
    // Every refusal returns this one shared object, so it is reset first to drop anything a caller
    // wrote into it.
    RejectedBinding = FEnhancedInputActionEventBinding();
    return RejectedBinding;
}

void UEnhancedInputComponent::CallBindings(const UInputAction* Action, uint8 EventMask,
                                           const FInputActionValue& Value) const
{
    // By index: a handler may add bindings, which moves the array.
    for (int32 Index = 0; Index < Bindings.Num(); ++Index)
    {
        const FEnhancedInputActionEventBinding& Binding = Bindings[Index];
        if (Binding.Action == Action && HasTriggerEvent(EventMask, Binding.TriggerEvent))
        {
            // The copy keeps the function alive while it runs, even if the handler adds a binding
            // and the array moves. Binding must not be used after the call.
            const auto Handler = Binding.Handler;
            Handler(Value);
        }
    }
}
