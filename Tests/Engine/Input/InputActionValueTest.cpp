/*
 * Pins how an input value reads back as a number, a flag or a pair of axes, and how its stored
 * components change when it is reshaped to an action's value type. The checks compare exactly, so
 * a conversion may lose no more than the step from double to float costs.
 */
#include "InputActionValue.h"

#include <gtest/gtest.h>

namespace
{
TEST(InputActionValueTest, GetGivesTheComponentsAsTheGameReadsThem)
{
    const FInputActionValue Axis(0.1);
    EXPECT_EQ(Axis.Get<float>(), 0.1f);
    EXPECT_TRUE(Axis.Get<bool>());
    const FInputActionValue Axes(FVector2D(-0.5, 0.25));
    EXPECT_EQ(Axes.Get<float>(), -0.5f);
    EXPECT_EQ(Axes.Get<FVector2D>(), FVector2D(-0.5, 0.25));
    EXPECT_FALSE(FInputActionValue().Get<bool>());
    EXPECT_EQ(FInputActionValue().Get<FVector2D>(), FVector2D(0.0, 0.0));
}

TEST(InputActionValueTest, ConvertToTypeShapesAKeyValueForTheAction)
{
    // Boolean gives 1 on X when X or Y is non-zero, whatever the sign, so -0.3 becomes 1 and (0,
    // 0.5, 0) becomes (1, 0, 0). The axis types clear the components beyond their own: Axis1D
    // turns (0.4, 0.7, 0) into (0.4, 0, 0).
    const struct
    {
        EInputActionValueType Type;
        FVector In;
        FVector Expected;
    } Cases[] = {
        {EInputActionValueType::Boolean, {-0.3, 0.0, 0.0}, {1.0, 0.0, 0.0}},
        {EInputActionValueType::Boolean, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}},
        {EInputActionValueType::Boolean, {0.0, 0.5, 0.0}, {1.0, 0.0, 0.0}},
        {EInputActionValueType::Axis1D, {0.4, 0.7, 0.0}, {0.4, 0.0, 0.0}},
        {EInputActionValueType::Axis2D, {0.4, 0.7, 0.9}, {0.4, 0.7, 0.0}},
    };
    for (const auto& Case : Cases)
    {
        FInputActionValue Value(EInputActionValueType::Axis2D, Case.In);
        Value.ConvertToType(Case.Type);
        EXPECT_EQ(Value.GetValueType(), Case.Type);
        const FVector Raw = Value.GetRawValue();
        EXPECT_EQ(Raw.X, Case.Expected.X);
        EXPECT_EQ(Raw.Y, Case.Expected.Y);
        EXPECT_EQ(Raw.Z, Case.Expected.Z);
    }
}
} // namespace
