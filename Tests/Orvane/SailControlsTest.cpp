#include "SailControls.h"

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
} // namespace
