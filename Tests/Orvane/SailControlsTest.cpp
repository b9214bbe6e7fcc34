#include "SailControls.h"
#include "SailControlSteps.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// How many axes a key delivers or an action carries: a button or a Boolean none, then one or two.
int32 AxisCount(EKeyValueKind Kind)
{
    return Kind == EKeyValueKind::Axis2D ? 2 : Kind == EKeyValueKind::Axis1D ? 1 : 0;
}

int32 AxisCount(EInputActionValueType Type)
{
    return Type == EInputActionValueType::Axis2D ? 2 : Type == EInputActionValueType::Axis1D ? 1 : 0;
}

const FSailActionDef* FindActionDef(ESailAction Action)
{
    for (const FSailActionDef& Def : GetSailActionDefs())
    {
        if (Def.Action == Action)
        {
            return &Def;
        }
    }
    return nullptr;
}

TEST(SailKeyTable, EveryKeyIsAnEngineKey)
{
    // A row copied from a key constant not yet made would hold the invalid (unnamed) key.
    for (const FSailKeyBinding& Binding : GetSailKeyBindings())
    {
        EXPECT_TRUE(Binding.Key.IsValid()) << "row labelled " << Binding.Label;
    }
}

TEST(SailKeyTable, NoKeyDeliversMoreAxesThanItsAction)
{
    // The action converts a key's value to its own type: a stick axis on a Boolean action would lose
    // its size, a two-axis key on a one-axis action its Y.
    for (const FSailKeyBinding& Binding : GetSailKeyBindings())
    {
        const FSailActionDef* Def = FindActionDef(Binding.Action);
        ASSERT_NE(Def, nullptr) << "row labelled " << Binding.Label;
        EXPECT_LE(AxisCount(Binding.Key.GetValueKind()), AxisCount(Def->ValueType))
            << *Binding.Key.ToString() << " on " << Def->Name;
    }
}

TEST(SailKeyTable, EveryCallSharesOneTable)
{
    const auto First = GetSailKeyBindings();
    const auto Second = GetSailKeyBindings();
    EXPECT_EQ(First.data(), Second.data());
    EXPECT_EQ(First.size(), 23u);
    EXPECT_EQ(Second.size(), 23u);
}

TEST(SailKeyTable, LabelsForAnActionFollowTableOrder)
{
    struct FCase
    {
        ESailAction Action;
        std::vector<FString> Labels;
    };
    const FCase Cases[] = {
        {ESailAction::SteerKeys, {TEXT("A"), TEXT("D")}},
        {ESailAction::Mainsheet, {TEXT("W"), TEXT("S"), TEXT("left trigger"), TEXT("right trigger")}},
        {ESailAction::Help, {TEXT("H")}},
        {static_cast<ESailAction>(SailActionCount), {}},
        {static_cast<ESailAction>(255), {}},
    };
    for (const FCase& Case : Cases)
    {
        const TArray<FString> Labels = GetKeyLabelsForAction(Case.Action);
        ASSERT_EQ(Labels.Num(), static_cast<int32>(Case.Labels.size())) << static_cast<int>(Case.Action);
        for (int32 Index = 0; Index < Labels.Num(); ++Index)
        {
            EXPECT_TRUE(Labels[Index].Equals(Case.Labels[Index], ESearchCase::CaseSensitive))
                << static_cast<int>(Case.Action) << " label " << Index;
        }
    }
}

// The wind speed rule: speed + step, held within [0, 40] m/s at both ends, whatever side it starts on.
TEST(SailControlSteps, AddWindSpeedHoldsTheSpeedWithinZeroToForty)
{
    struct FCase
    {
        double Speed;
        double Step;
        double Expected;
    };
    const FCase Cases[] = {
        {10.0, 1.0, 11.0},  {20.0, -0.5, 19.5}, // inside the range: the plain sum
        {39.5, 1.0, 40.0},  {0.4, -1.0, 0.0},   // a step past either end stops there
        {39.0, 1.0, 40.0},  {1.0, -1.0, 0.0},   // a step onto either end is kept
        {40.0, 5.0, 40.0},  {0.0, -5.0, 0.0},   // at an end, a step outwards changes nothing
        {40.0, -1.0, 39.0}, {0.0, 1.0, 1.0},    // and a step back in leaves it
        {45.0, 0.0, 40.0},  {-3.0, 0.0, 0.0},   // a speed from outside is brought in
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(AddWindSpeed(Case.Speed, Case.Step), Case.Expected) << Case.Speed << " + " << Case.Step;
    }
}
} // namespace
