/*
 * Turns the player's key state into action values and trigger events each frame, then hands them
 * to the bindings of the controller and its pawn. ProcessInput drives the frame: it evaluates
 * every mapping of the added contexts, calls the handlers with a copy of the results, and last
 * clears the keys that report movement. Results stays in place between frames, both to answer
 * queries and to tell the next evaluation which actions were already actuated. Contexts are kept
 * sorted by priority and hold no null pointer, which the loops over them rely on.
 */
#include "EnhancedInputSubsystems.h"

#include "EnhancedInputComponent.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "InputAction.h"
#include "InputMappingContext.h"
#include "InputModifiers.h"
#include "InputValueRules.h"

#include <algorithm>

IMPLEMENT_OBJECT_CLASS(UEnhancedInputLocalPlayerSubsystem, TEXT("Input"), CLASS_None, EClassPlaceable::NotPlaceable)

namespace
{
// The key name indices a mapping reads: a two-dimensional key is held while either axis is.
void CollectHeldKeys(const FInputKeyState& KeyState, const UInputMappingContext& Context,
                     std::unordered_set<uint32>& OutHeld)
{
    for (const FEnhancedActionKeyMapping& Mapping : Context.GetMappings())
    {
        if (KeyState.IsActuated(Mapping.Key))
        {
            OutHeld.insert(Mapping.Key.GetFName().GetComparisonIndex());
        }
    }
}
} // namespace

void UEnhancedInputLocalPlayerSubsystem::AddMappingContext(const UInputMappingContext* MappingContext, int32 Priority,
                                                           const FModifyContextOptions& Options)
{
    if (!MappingContext)
    {
        return;
    }
    // A context is listed once at most. Adding it again only updates its priority and its ignored
    // keys.
    auto Found = std::find_if(Contexts.begin(), Contexts.end(),
                              [MappingContext](const FAddedContext& Added) { return Added.Context == MappingContext; });
    if (Found == Contexts.end())
    {
        Found = Contexts.insert(Contexts.end(), FAddedContext{MappingContext, Priority, {}});
    }
    Found->Priority = Priority;
    // A second add starts afresh: keys still ignored from the first add count again unless the
    // option asks to ignore them.
    Found->HeldKeysIgnored.clear();
    if (Options.bIgnoreAllPressedKeysUntilRelease)
    {
        // Only keys this context maps are collected, so the same held key can be ignored here and
        // still work in another context.
        CollectHeldKeys(KeyState, *MappingContext, Found->HeldKeysIgnored);
    }
    // Higher priority first; among equals the order of adding stays.
    std::stable_sort(Contexts.begin(), Contexts.end(),
                     [](const FAddedContext& A, const FAddedContext& B) { return A.Priority > B.Priority; });
}

void UEnhancedInputLocalPlayerSubsystem::RemoveMappingContext(const UInputMappingContext* MappingContext,
                                                              const FModifyContextOptions& /*Options*/)
{
    std::erase_if(Contexts, [MappingContext](const FAddedContext& Added) { return Added.Context == MappingContext; });
    // Actions no context maps any more are forgotten without events: their owner may be on its way out.
    std::erase_if(Results, [this](const FActionResult& Result) {
        // An action stays if any remaining context maps it, so removing one of two contexts that
        // share an action keeps its actuated state.
        return std::none_of(Contexts.begin(), Contexts.end(), [&Result](const FAddedContext& Added) {
            const TArray<FEnhancedActionKeyMapping>& Mappings = Added.Context->GetMappings();
            return std::any_of(Mappings.begin(), Mappings.end(), [&Result](const FEnhancedActionKeyMapping& Mapping) {
                return Mapping.Action == Result.Action;
            });
        });
    });
}

bool UEnhancedInputLocalPlayerSubsystem::HasMappingContext(const UInputMappingContext* MappingContext) const
{
    return std::any_of(Contexts.begin(), Contexts.end(),
                       [MappingContext](const FAddedContext& Added) { return Added.Context == MappingContext; });
}

// Reads a key for one context, giving zero while the key is still held from before the context was
// added. The first zero reading lifts the block, and the next press counts. A key that reads 1, 1,
// 0, 1 over four frames is therefore seen as 0, 0, 0, 1.
FInputActionValue UEnhancedInputLocalPlayerSubsystem::ReadMappedKey(FAddedContext& Added, const FKey& Key)
{
    const FInputActionValue Value = KeyState.GetValue(Key);
    const auto Ignored = Added.HeldKeysIgnored.find(Key.GetFName().GetComparisonIndex());
    if (Ignored == Added.HeldKeysIgnored.end())
    {
        return Value;
    }
    if (!Value.IsNonZero())
    {
        Added.HeldKeysIgnored.erase(Ignored);
    }
    // The zero keeps the type of the real reading, so the caller converts it like any other value.
    return FInputActionValue(Value.GetValueType(), FVector::ZeroVector);
}

void UEnhancedInputLocalPlayerSubsystem::EvaluateActions(float DeltaSeconds)
{
    // Last frame's results are set aside for the comparison at the end, while this frame's list is
    // built from nothing.
    std::vector<FActionResult> Previous = std::move(Results);
    Results.clear();
    // Higher priorities come first, but no key is used up: a key mapped in two contexts feeds
    // both, and priority decides only the order of accumulation.
    for (FAddedContext& Added : Contexts)
    {
        for (const FEnhancedActionKeyMapping& Mapping : Added.Context->GetMappings())
        {
            const UInputAction* Action = Mapping.Action;
            if (!Action)
            {
                continue;
            }
            FInputActionValue Value = ReadMappedKey(Added, Mapping.Key);
            // Modifiers get the value in the action's own type, whatever the key delivers.
            Value.ConvertToType(Action->ValueType);
            for (UInputModifier* Modifier : Mapping.Modifiers)
            {
                if (Modifier)
                {
                    Value = Modifier->ModifyRaw(Value, DeltaSeconds);
                    // A modifier may return another type, so the value is converted again before
                    // the next modifier or the accumulation sees it.
                    Value.ConvertToType(Action->ValueType);
                }
            }
            auto Found = std::find_if(Results.begin(), Results.end(),
                                      [Action](const FActionResult& Result) { return Result.Action == Action; });
            if (Found == Results.end())
            {
                // The first mapping of an action creates its result. Events stay 0 until all
                // mappings have been read, because a later key can still change the value.
                Results.push_back(FActionResult{Action, Value, 0, false});
            }
            else
            {
                // With W and Up both mapped to one action, the second reading is merged here by
                // the action's own rule, so handlers get one value per action instead of one per
                // key.
                Found->Value = InputValueRules::Accumulate(Action->AccumulationBehavior, Found->Value, Value);
            }
        }
    }
    for (FActionResult& Result : Results)
    {
        const auto Before = std::find_if(Previous.begin(), Previous.end(),
                                         [&Result](const FActionResult& Old) { return Old.Action == Result.Action; });
        // An action without a result last frame, such as one from a context just added, starts as
        // not actuated.
        Result.bActuated = Before != Previous.end() && Before->bActuated;
        Result.Events = InputValueRules::NextTriggerEvents(Result.bActuated, Result.Value.IsNonZero());
    }
}

void UEnhancedInputLocalPlayerSubsystem::CallBindings(const UEnhancedInputComponent* Component,
                                                      const std::vector<FActionResult>& Frame)
{
    // Null means there is no component, or one of another class for which the cast failed.
    if (!Component)
    {
        return;
    }
    for (const FActionResult& Result : Frame)
    {
        if (Result.Events != 0)
        {
            Component->CallBindings(Result.Action, Result.Events, Result.Value);
        }
    }
}

// Runs one frame of input. It should be called once per frame after the device events have been
// applied, since the closing EndFrame wipes the movement gathered so far.
void UEnhancedInputLocalPlayerSubsystem::ProcessInput(float DeltaSeconds)
{
    EvaluateActions(DeltaSeconds);
    // A copy: a handler may add or remove contexts, which changes Results.
    const std::vector<FActionResult> Frame = Results;
    const ULocalPlayer* Player = GetLocalPlayer();
    if (APlayerController* Controller = Player ? Player->PlayerController : nullptr)
    {
        CallBindings(Cast<UEnhancedInputComponent>(Controller->InputComponent), Frame);
        // The pawn is asked for after the controller's handlers have run, so if one of them
        // changes the pawn, the new one gets this frame's events.
        if (APawn* Pawn = Controller->GetPawn())
        {
            CallBindings(Cast<UEnhancedInputComponent>(Pawn->InputComponent), Frame);
        }
    }
    // This comes last so that handlers can still read this frame's mouse movement from the key
    // state.
    KeyState.EndFrame();
}

// The pointer leads into Results and is good only until that list next changes.
const UEnhancedInputLocalPlayerSubsystem::FActionResult* UEnhancedInputLocalPlayerSubsystem::FindResult(
    const UInputAction* Action) const
{
    const auto Found = std::find_if(Results.begin(), Results.end(),
                                    [Action](const FActionResult& Result) { return Result.Action == Action; });
    return Found == Results.end() ? nullptr : &*Found;
}

// An action that has no result reads as zero in its own type, and a null action as a Boolean zero,
// so callers need no check of their own.
FInputActionValue UEnhancedInputLocalPlayerSubsystem::GetActionValue(const UInputAction* Action) const
{
    const FActionResult* Result = FindResult(Action);
    return Result ? Result->Value
                  : FInputActionValue(Action ? Action->ValueType : EInputActionValueType::Boolean, FVector::ZeroVector);
}

uint8 UEnhancedInputLocalPlayerSubsystem::GetActionTriggerEvents(const UInputAction* Action) const
{
    const FActionResult* Result = FindResult(Action);
    return Result ? Result->Events : 0;
}
