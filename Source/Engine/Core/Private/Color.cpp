/*
 * Converts colours between 8-bit channels and linear floats, and defines the named constants of
 * both types. Building a linear colour from bytes decodes R, G and B with the sRGB curve, and
 * ToFColor encodes them again on request; alpha is scaled linearly both ways.
 */
#include "Math/Color.h"

#include <cmath>

const FLinearColor FLinearColor::White(1.0f, 1.0f, 1.0f, 1.0f);
const FLinearColor FLinearColor::Black(0.0f, 0.0f, 0.0f, 1.0f);
const FLinearColor FLinearColor::Transparent(0.0f, 0.0f, 0.0f, 0.0f);
const FLinearColor FLinearColor::Red(1.0f, 0.0f, 0.0f, 1.0f);
const FLinearColor FLinearColor::Green(0.0f, 1.0f, 0.0f, 1.0f);
const FLinearColor FLinearColor::Blue(0.0f, 0.0f, 1.0f, 1.0f);
const FLinearColor FLinearColor::Yellow(1.0f, 1.0f, 0.0f, 1.0f);
const FColor FColor::White(255, 255, 255, 255);
const FColor FColor::Black(0, 0, 0, 255);
const FColor FColor::Transparent(0, 0, 0, 0);
const FColor FColor::Red(255, 0, 0, 255);
const FColor FColor::Green(0, 255, 0, 255);
const FColor FColor::Blue(0, 0, 255, 255);
const FColor FColor::Yellow(255, 255, 0, 255);

namespace
{
// Channel 10 gives C = 0.0392 and takes the straight part, about 0.0030; 128 gives 0.502 and takes
// the power part, about 0.216.
float SrgbToLinear(uint8 Channel)
{
    const double C = Channel / 255.0;
    return static_cast<float>(C <= 0.04045 ? C / 12.92 : std::pow((C + 0.055) / 1.055, 2.4));
}

uint8 LinearToByte(float Channel, bool bSRGB)
{
    double C = FMath::Clamp(static_cast<double>(Channel), 0.0, 1.0);
    if (!(C >= 0.0))
    {
        C = 0.0; // NaN
    }
    if (bSRGB)
    {
        C = C <= 0.0031308 ? C * 12.92 : 1.055 * std::pow(C, 1.0 / 2.4) - 0.055;
    }
    // A factor of 256 would turn 1.0 into 256, which does not fit a uint8; 255.999 gives 255 and
    // still splits the range into nearly equal steps.
    return static_cast<uint8>(std::floor(C * 255.999));
}
} // namespace

FLinearColor::FLinearColor(const FColor& Color)
    : R(SrgbToLinear(Color.R)), G(SrgbToLinear(Color.G)), B(SrgbToLinear(Color.B)), A(Color.A / 255.0f)
{
}

FLinearColor FLinearColor::FromSRGBColor(const FColor& Color)
{
    return FLinearColor(Color);
}

FColor FLinearColor::ToFColor(bool bSRGB) const
{
    return FColor(LinearToByte(R, bSRGB), LinearToByte(G, bSRGB), LinearToByte(B, bSRGB), LinearToByte(A, false));
}

FString FLinearColor::ToString() const
{
    return FString::Printf(TEXT("(R=%f,G=%f,B=%f,A=%f)"), R, G, B, A);
}

FString FColor::ToString() const
{
    return FString::Printf(TEXT("(R=%d,G=%d,B=%d,A=%d)"), R, G, B, A);
}
