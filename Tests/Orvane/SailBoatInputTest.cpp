// The boat's input set-up in a headless game: the actions and the mapping context built from the control
// tables, the handlers bound by trigger event, the misconfigured input component, and the handlers that
// go through the console values and the HUD. Driving the handlers with real devices is in
// SailBoatInputViewTest.cpp.

#include "EnhancedInputComponent.h"
#include "EnhancedInputSubsystems.h"
#include "InputAction.h"
#include "InputMappingContext.h"
#include "InputModifiers.h"
#include "SailConsoleValues.h"
#include "SailControls.h"
#include "SailHUD.h"
#include "SailPawnTestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using E = ESailAction;
using T = ETriggerEvent;

// The kinds of a mapping's modifiers, in order: "dead zone", "negate".
std::vector<std::string> ModifierKinds(const FEnhancedActionKeyMapping& Mapping)
{
    // Cast gives null when the modifier is of another class, so the first test that succeeds names
    // the kind. Anything else becomes "other", which matches no expected list below and so fails
    // the comparison. The list keeps the mapping's own order, because callers compare the order as
    // well as the kinds.
    std::vector<std::string> Kinds;
    for (const UInputModifier* Modifier : Mapping.Modifiers)
    {
        Kinds.push_back(Cast<UInputModifierDeadZone>(Modifier) ? "dead zone"
                        : Cast<UInputModifierNegate>(Modifier) ? "negate"
                                                               : "other");
    }
    return Kinds;
}

TEST(SailBoatInput, PossessionBuildsTheActionsAndTheMappingOnceFromTheTables)
{
    FSailGameTestWorld Game;
    ASailBoatPawn& Pawn = *Game.Pawn;
    UInputMappingContext* Mapping = Pawn.GetInputMapping();
    ASSERT_NE(Mapping, nullptr);
    EXPECT_EQ(Mapping->GetName(), FString(TEXT("SailInputMapping")));
    EXPECT_EQ(Mapping->GetOuter(), &Pawn);
    EXPECT_TRUE(FindEnhancedInputSubsystem(Game.Controller)->HasMappingContext(Mapping));

    // Filled in table order and kept as raw pointers, so the second BuildInput call below can be
    // checked for identity and not just for equal names.
    std::vector<const UInputAction*> Actions;
    for (const FSailActionDef& Def : GetSailActionDefs())
    {
        const UInputAction* Action = Pawn.GetInputAction(Def.Action);
        ASSERT_NE(Action, nullptr) << Def.Name;
        EXPECT_EQ(Action->GetName(), FString(Def.Name));
        EXPECT_EQ(Action->ValueType, Def.ValueType) << Def.Name;
        // Cumulative adds up the values of the keys held on one action, so opposite keys at +1 and
        // -1 give 0. The other behaviour keeps just the value with the largest magnitude.
        EXPECT_EQ(Action->AccumulationBehavior, Def.bCumulative
                                                    ? EInputActionAccumulationBehavior::Cumulative
                                                    : EInputActionAccumulationBehavior::TakeHighestAbsoluteValue)
            << Def.Name;
        Actions.push_back(Action);
    }
    // The count cast to an action is not an action of the table, and the lookup has to answer null
    // for it.
    EXPECT_EQ(Pawn.GetInputAction(static_cast<E>(SailActionCount)), nullptr);

    // Built once: asking again hands out the same objects.
    Pawn.BuildInput();
    EXPECT_EQ(Pawn.GetInputMapping(), Mapping);
    for (const FSailActionDef& Def : GetSailActionDefs())
    {
        // The list was filled in table order but is indexed by the enum value, so this also
        // requires the table to list its actions in enum order.
        EXPECT_EQ(Pawn.GetInputAction(Def.Action), Actions[static_cast<size_t>(Def.Action)]) << Def.Name;
    }

    // One mapping per key-table row, in its order; a dead zone goes before a negation.
    const TArray<FEnhancedActionKeyMapping>& Mappings = Mapping->GetMappings();
    const auto Keys = GetSailKeyBindings();
    // A fixed number, so adding or removing a key row means changing it here. The literal row
    // numbers 2 and 21 below depend on the same order.
    ASSERT_EQ(Mappings.Num(), 23);
    for (int32 Row = 0; Row < Mappings.Num(); ++Row)
    {
        const FSailKeyBinding& Binding = Keys[static_cast<size_t>(Row)];
        EXPECT_EQ(Mappings[Row].Key, Binding.Key) << Binding.Label;
        EXPECT_EQ(Mappings[Row].Action, Pawn.GetInputAction(Binding.Action)) << Binding.Label;
        // Built in the order the modifiers must have: a row with both flags expects "dead zone"
        // then "negate", and a row with neither expects an empty list.
        std::vector<std::string> Expected;
        if (Binding.bDeadZone)
        {
            Expected.push_back("dead zone");
        }
        if (Binding.bNegate)
        {
            Expected.push_back("negate");
        }
        EXPECT_EQ(ModifierKinds(Mappings[Row]), Expected) << Binding.Label;
    }
    // These two rows are spelled out because the loop takes its expectation from the table itself,
    // and would still agree if a row lost one of its flags.
    EXPECT_EQ(ModifierKinds(Mappings[2]), (std::vector<std::string>{"dead zone", "negate"})) << "left stick";
    EXPECT_EQ(ModifierKinds(Mappings[21]), (std::vector<std::string>{"dead zone"})) << "right stick";

    // Leaving the pawn takes its mapping from the player.
    Game.Controller->UnPossess();
    // The subsystem is reached through the controller, which outlives the possession, so the
    // lookup still works after the pawn has been left.
    EXPECT_FALSE(FindEnhancedInputSubsystem(Game.Controller)->HasMappingContext(Mapping));
}

TEST(SailBoatInput, EachActionAndTriggerEventIsBoundToItsHandlerInOrder)
{
    FSailGameTestWorld Game;
    ASailBoatPawn& Pawn = *Game.Pawn;
    const UEnhancedInputComponent* Input = Cast<UEnhancedInputComponent>(Pawn.InputComponent);
    ASSERT_NE(Input, nullptr);
    // Compared by index, so the order of the binding calls matters too. Without triggers of its
    // own, an action fires Triggered on every frame its input is held and Started once per press,
    // which is why toggles and steps use Started. The steering stick has two entries, since its
    // release needs a handler as well.
    const std::pair<E, T> Expected[] = {
        {E::SteerKeys, T::Triggered},  {E::SteerStick, T::Triggered},  {E::SteerStick, T::Completed},
        {E::CentreRudder, T::Started}, {E::Mainsheet, T::Triggered},   {E::Mainsail, T::Started},
        {E::WindSpeed, T::Started},    {E::WindDirection, T::Started}, {E::SeaFactor, T::Started},
        {E::Instruments, T::Started},  {E::Help, T::Started},          {E::Reset, T::Started},
        {E::OrbitMouse, T::Triggered}, {E::OrbitStick, T::Triggered},  {E::Zoom, T::Triggered},
    };
    const TArray<FEnhancedInputActionEventBinding>& Bindings = Input->GetActionEventBindings();
    // Stops the test on a mismatch, since the loop below indexes the 15 expected pairs by the
    // binding's number.
    ASSERT_EQ(Bindings.Num(), 15);
    for (int32 Index = 0; Index < Bindings.Num(); ++Index)
    {
        EXPECT_EQ(Bindings[Index].Action, Pawn.GetInputAction(Expected[Index].first)) << "binding " << Index;
        EXPECT_EQ(Bindings[Index].TriggerEvent, Expected[Index].second) << "binding " << Index;
    }

    // The stick's release completes its action, which centres the rudder.
    Pawn.Controls.RudderAngle = 0.3;
    // Calls the bound handler directly, with no device or tick involved. The rudder was put at 0.3
    // first, so a result of 0 can come only from the handler.
    Input->CallBindings(Pawn.GetInputAction(E::SteerStick), static_cast<uint8>(T::Completed), FInputActionValue(0.0f));
    EXPECT_EQ(Pawn.Controls.RudderAngle, 0.0);
}

TEST(SailBoatInput, AnInputComponentThatIsNotEnhancedIsReportedAndBindsNothing)
{
    FSailPawnTestWorld Test;
    ASailBoatPawn* Pawn = Test.SpawnPawn();
    Test.BeginPlay();
    // The base class of the enhanced component, so a cast to the enhanced type yields null just as
    // it does for a null pointer.
    UInputComponent* Plain = NewObject<UInputComponent>(Pawn);
    FLogLines Log;
    Pawn->BindPlayerInput(Plain);
    // An ensure logs the text of its condition and lets execution continue, so this match depends
    // on the name of the variable tested in BindPlayerInput.
    EXPECT_TRUE(Log.Has(ELogVerbosity::Error, "Ensure condition failed: Input "));
    EXPECT_TRUE(Log.Has(ELogVerbosity::Error,
                        "Config/DefaultInput.ini must select EnhancedInputComponent as DefaultInputComponentClass"));
    EXPECT_EQ(Pawn->GetInputAction(E::SteerKeys), nullptr) << "nothing was built for it";
    // Without any component the same path is taken; the game goes on.
    Pawn->BindPlayerInput(nullptr);
    // A few frames show that the pawn still ticks with no actions built.
    Test.TickFrames(3, 1.0 / 60.0);
    EXPECT_EQ(Pawn->GetInputAction(E::SteerKeys), nullptr);
}

TEST(SailBoatInput, WindAndSeaKeysStepTheConsoleValuesWithinTheirRules)
{
    using FHandler = void (ASailBoatPawn::*)(const FInputActionValue&);
    // Wind speed moves by 1 and stops at 0 and 40. Wind direction moves by 10 degrees and wraps:
    // 355 + 10 = 365 becomes 5, and 0 - 10 becomes 350. The sea factor moves by 0.1, so 0.7
    // becomes 0.8, while 0.05 - 0.1 stops at 0.
    const struct
    {
        const TCHAR* Variable;
        const TCHAR* Start;
        FHandler Handler;
        float Value;
        const char* Expected;
    } Cases[] = {
        {TEXT("sail.WindSpeed"), TEXT("6"), &ASailBoatPawn::OnWindSpeed, 1.0f, "7"},
        {TEXT("sail.WindSpeed"), TEXT("40"), &ASailBoatPawn::OnWindSpeed, 1.0f, "40"},
        {TEXT("sail.WindSpeed"), TEXT("0"), &ASailBoatPawn::OnWindSpeed, -1.0f, "0"},
        // A console value that is not finite steps from the sea's wind speed (6).
        {TEXT("sail.WindSpeed"), TEXT("nan"), &ASailBoatPawn::OnWindSpeed, 1.0f, "7"},
        {TEXT("sail.WindFrom"), TEXT("355"), &ASailBoatPawn::OnWindDirection, 1.0f, "5"},
        {TEXT("sail.WindFrom"), TEXT("0"), &ASailBoatPawn::OnWindDirection, -1.0f, "350"},
        {TEXT("sail.SeaFactor"), TEXT("0.7"), &ASailBoatPawn::OnSeaFactor, 1.0f, "0.8"},
        {TEXT("sail.SeaFactor"), TEXT("1.45"), &ASailBoatPawn::OnSeaFactor, 0.5f, "1.5"},
        {TEXT("sail.SeaFactor"), TEXT("0.05"), &ASailBoatPawn::OnSeaFactor, -1.0f, "0"},
    };
    for (const auto& Case : Cases)
    {
        FSailGameTestWorld Game;
        FScopedConsoleValue Console(Case.Variable, Case.Start);
        (Game.Pawn->*Case.Handler)(FInputActionValue(Case.Value));
        // Compared as text, so a float remainder such as 0.80000001 or trailing zeros would fail
        // even though the number is close enough.
        EXPECT_EQ(IConsoleManager::Get().FindConsoleVariable(Case.Variable)->GetString().ToStdString(), Case.Expected)
            << *FString(Case.Variable) << " from " << *FString(Case.Start) << " by " << Case.Value;
    }
}

TEST(SailBoatInput, TheSeaFollowsAConsoleStepAtTheGameStatesNextTick)
{
    FSailGameTestWorld Game;
    FScopedConsoleValue Speed(TEXT("sail.WindSpeed"), TEXT("6"));
    FScopedConsoleValue Factor(TEXT("sail.SeaFactor"), TEXT("0.7"));
    ASailGameState* GameState = GetSailGameState(Game.Pawn);
    ASSERT_NE(GameState, nullptr);
    Game.Pawn->OnWindSpeed(FInputActionValue(1.0f));
    Game.Pawn->OnSeaFactor(FInputActionValue(-1.0f));
    // The handlers write console values only; the game state takes them over in its tick, so both
    // changes reach the sea together.
    EXPECT_EQ(GameState->ReadSeaSettings().WindSpeed, 6.0) << "not before the tick";
    Game.TickFrames(1, 1.0 / 60.0);
    EXPECT_EQ(GameState->ReadSeaSettings().WindSpeed, 7.0);
    // An exact comparison in double. The float nearest 0.6 widens to about 0.600000024, so a
    // plainly widened console value would not pass.
    EXPECT_EQ(GameState->ReadSeaSettings().SeaFactor, 0.6);
}

TEST(SailBoatInput, HandlersThatNeedTheGameStateOrTheHudDoNothingWithoutThem)
{

    // A world whose game state is another class: the sea's keys leave the console values alone.
    FSailPawnTestWorld Test(ESailTestGameState::Other);
    ASailBoatPawn* Pawn = Test.SpawnPawn();
    Test.BeginPlay();
    FScopedConsoleValue Speed(TEXT("sail.WindSpeed"), TEXT("6"));
    FScopedConsoleValue From(TEXT("sail.WindFrom"), TEXT("0"));
    FScopedConsoleValue Factor(TEXT("sail.SeaFactor"), TEXT("0.7"));
    // With the right game state these calls would give 7, 10 and 0.8, so unchanged values below
    // show that each handler returned before writing.
    Pawn->OnWindSpeed(FInputActionValue(1.0f));
    Pawn->OnWindDirection(FInputActionValue(1.0f));
    Pawn->OnSeaFactor(FInputActionValue(1.0f));
    EXPECT_EQ(CVarSailWindSpeed.GetValueOnGameThread(), 6.0f);
    EXPECT_EQ(CVarSailWindFrom.GetValueOnGameThread(), 0.0f);
    // The variable holds a float, so the literal needs its f suffix: 0.7f and the double 0.7 are
    // not equal.
    EXPECT_EQ(CVarSailSeaFactor.GetValueOnGameThread(), 0.7f);

    // No controller, so no HUD: the toggles have nothing to flip.
    Pawn->OnInstruments();
    // Nothing is expected afterwards; the check is that both calls return without a HUD to reach.
    Pawn->OnHelp();
}

TEST(SailBoatInput, HudTogglesFlipTheFlagsOfTheControllersHud)
{
    FSailGameTestWorld Game;
    ASailHUD* Hud = Cast<ASailHUD>(Game.Controller->MyHUD);
    ASSERT_NE(Hud, nullptr);
    // One flip against two tells a toggle from a handler that merely sets a flag. Both flags start
    // true, so a single flip leaves the instruments off and the second help call brings the help
    // back.
    Game.Pawn->OnInstruments();
    Game.Pawn->OnHelp();
    Game.Pawn->OnHelp();
    EXPECT_FALSE(Hud->bShowInstruments);
    EXPECT_TRUE(Hud->bShowHelp);
}
} // namespace
