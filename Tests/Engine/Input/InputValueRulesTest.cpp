/*
 * Tests the plain value rules behind input processing: dead zones, negation, combining the values
 * of several keys, and the step from held or not held to trigger events. Values go in and come out
 * as arguments and results, with no player or device involved. The one thing carried from call to
 * call is the flag that remembers whether an action was active in the previous frame.
 */
#include "InputValueRules.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using namespace InputValueRules;

// Name serves both as the printed form of the case and as the end of its test name, so it must be
// unique and made of letters, digits or underscores.
struct FDeadZoneCase
{
    const char* Name;
    FVector2D In;
    EDeadZoneType Type;
    FVector2D Expected;
};

// GoogleTest finds this by its argument type and prints the name where it would otherwise dump the
// bytes of the struct.
void PrintTo(const FDeadZoneCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class DeadZoneTest : public testing::TestWithParam<FDeadZoneCase>
{
};

TEST_P(DeadZoneTest, DefaultThresholdsRescaleTheLiveRange)
{
    const FDeadZoneCase& Case = GetParam();
    // With thresholds 0.2 and 1, an input of 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5. Radial measures
    // the length of the vector: (0.15, 0.15) is about 0.212 long and just gets through. Axial
    // measures X and Y separately, and 0.15 is below 0.2 on both.
    const FInputActionValue Out = ApplyDeadZone(FInputActionValue(Case.In), 0.2f, 1.0f, Case.Type);
    EXPECT_EQ(Out.GetValueType(), EInputActionValueType::Axis2D);
    EXPECT_NEAR(Out.Get<FVector2D>().X, Case.Expected.X, 1e-6);
    EXPECT_NEAR(Out.Get<FVector2D>().Y, Case.Expected.Y, 1e-6);
}

// Radial: the size (0.3, 0.4) is 0.5, rescaled to (0.5 - 0.2) / 0.8 = 0.375 along the same direction.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeadZoneTest,
    testing::Values(FDeadZoneCase{"InsideIsZero", {0.1, -0.15}, EDeadZoneType::Radial, {0.0, 0.0}},
                    FDeadZoneCase{"AtLowerIsZero", {0.2, 0.0}, EDeadZoneType::Radial, {0.0, 0.0}},
                    FDeadZoneCase{"MidRangeRescaled", {0.6, 0.0}, EDeadZoneType::Radial, {0.5, 0.0}},
                    FDeadZoneCase{"NegativeKeepsSign", {-0.6, 0.0}, EDeadZoneType::Radial, {-0.5, 0.0}},
                    FDeadZoneCase{"FullIsOne", {-1.0, 0.0}, EDeadZoneType::Radial, {-1.0, 0.0}},
                    FDeadZoneCase{"BeyondUpperClamped", {0.0, 1.5}, EDeadZoneType::Radial, {0.0, 1.0}},
                    FDeadZoneCase{"RadialKeepsDirection", {0.3, 0.4}, EDeadZoneType::Radial, {0.225, 0.3}},
                    FDeadZoneCase{"RadialDiagonalPassesWhereAxialCuts",
                                  {0.15, 0.15},
                                  EDeadZoneType::Radial,
                                  {0.0107233, 0.0107233}},
                    FDeadZoneCase{"AxialCutsEachAxis", {0.15, 0.15}, EDeadZoneType::Axial, {0.0, 0.0}},
                    FDeadZoneCase{"AxialRescalesEachAxis", {0.1, -0.6}, EDeadZoneType::Axial, {0.0, -0.5}}),
    [](const testing::TestParamInfo<FDeadZoneCase>& Info) { return std::string(Info.param.Name); });

// With equal thresholds the usual formula would be 0.3 / 0, so the value 0.5 passes unchanged, and
// so it does with a NaN threshold. With the lower one at 0.8, above the upper one, 0.5 still lies
// below it and gives 0.
TEST(DeadZoneTest, BadThresholdsNeverDivideByZero)
{
    const FInputActionValue In(0.5f);
    EXPECT_FLOAT_EQ(ApplyDeadZone(In, 0.2f, 0.2f, EDeadZoneType::Radial).Get<float>(), 0.5f);
    EXPECT_FLOAT_EQ(ApplyDeadZone(In, 0.8f, 0.2f, EDeadZoneType::Radial).Get<float>(), 0.0f);
    EXPECT_FLOAT_EQ(
        ApplyDeadZone(In, std::numeric_limits<float>::quiet_NaN(), 1.0f, EDeadZoneType::Radial).Get<float>(), 0.5f);
}

TEST(NegateTest, NegatesOnlyTheChosenAxes)
{
    const FInputActionValue In(FVector2D(0.25, -0.5));
    // The three flags stand for X, Y and Z. An axis whose flag is false keeps its sign, as X stays
    // 0.25 in the second check.
    EXPECT_EQ(ApplyNegate(In, true, true, true).Get<FVector2D>(), FVector2D(-0.25, 0.5));
    EXPECT_EQ(ApplyNegate(In, false, true, true).Get<FVector2D>(), FVector2D(0.25, 0.5));
    EXPECT_EQ(ApplyNegate(In, true, false, false).Get<FVector2D>(), FVector2D(-0.25, -0.5));
}

TEST(AccumulateTest, HighestAbsoluteValueWinsAndFirstWinsATie)
{
    const auto Highest = EInputActionAccumulationBehavior::TakeHighestAbsoluteValue;
    // The first two checks swap the arguments: -0.8 wins from either side and keeps its sign. In
    // the tie between -1 and 1 the first argument stays, so here the order of the keys does
    // matter.
    EXPECT_FLOAT_EQ(Accumulate(Highest, FInputActionValue(0.3f), FInputActionValue(-0.8f)).Get<float>(), -0.8f);
    EXPECT_FLOAT_EQ(Accumulate(Highest, FInputActionValue(-0.8f), FInputActionValue(0.3f)).Get<float>(), -0.8f);
    EXPECT_FLOAT_EQ(Accumulate(Highest, FInputActionValue(-1.0f), FInputActionValue(1.0f)).Get<float>(), -1.0f);
    // Two-axis values compare by their size, not axis by axis.
    EXPECT_EQ(Accumulate(Highest, FInputActionValue(FVector2D(0.6, 0.6)), FInputActionValue(FVector2D(0.0, -0.8)))
                  .Get<FVector2D>(),
              FVector2D(0.6, 0.6));
}

// This is what makes A and D held together stand still, where taking the highest value would let
// the first key win.
TEST(AccumulateTest, CumulativeSumsSoOppositeKeysCancel)
{
    const auto Cumulative = EInputActionAccumulationBehavior::Cumulative;
    EXPECT_FLOAT_EQ(Accumulate(Cumulative, FInputActionValue(1.0f), FInputActionValue(-1.0f)).Get<float>(), 0.0f);
    EXPECT_FLOAT_EQ(Accumulate(Cumulative, FInputActionValue(0.5f), FInputActionValue(0.25f)).Get<float>(), 0.75f);
}

TEST(TriggerEventsTest, StartedTriggeredCompletedOverASequence)
{
    const uint8 Started = static_cast<uint8>(ETriggerEvent::Started);
    const uint8 Triggered = static_cast<uint8>(ETriggerEvent::Triggered);
    const uint8 Completed = static_cast<uint8>(ETriggerEvent::Completed);
    // Started comes together with Triggered in the first active frame, and Completed comes alone
    // in the first inactive one. The last two steps are a tap of one frame, which still gives a
    // full start and end.
    const struct
    {
        bool bActuated;
        uint8 Expected;
    } Frames[] = {{false, 0}, {true, Started | Triggered}, {true, Triggered}, {true, Triggered}, {false, Completed},
                  {false, 0}, {true, Started | Triggered}, {false, Completed}};
    // The loop never assigns this flag, so NextTriggerEvents has to update it through its
    // argument. If it stayed false, the third frame would report Started again.
    bool bWasActuated = false;
    int Frame = 0;
    for (const auto& Step : Frames)
    {
        EXPECT_EQ(NextTriggerEvents(bWasActuated, Step.bActuated), Step.Expected) << "frame " << Frame;
        ++Frame;
    }
}
} // namespace
