#pragma once

// FLinearColor: linear-light colour, four floats (red, green, blue, alpha), usually 0 to 1.
// FColor: 8-bit colour, stored blue, green, red, alpha (the byte order of 32-bit BGRA pixels).

#include "Containers/String.h"
#include "CoreTypes.h"
#include "Math/MathUtility.h"

struct FColor;

struct FLinearColor
{
    float R = 0.0f;
    float G = 0.0f;
    float B = 0.0f;
    float A = 0.0f;

    static const FLinearColor White;
    static const FLinearColor Black;
    static const FLinearColor Transparent;
    static const FLinearColor Red;
    static const FLinearColor Green;
    static const FLinearColor Blue;
    static const FLinearColor Yellow;

    constexpr FLinearColor() = default;
    constexpr explicit FLinearColor(EForceInit) {}
    constexpr FLinearColor(float InR, float InG, float InB, float InA = 1.0f) : R(InR), G(InG), B(InB), A(InA) {}
    // From an sRGB-encoded 8-bit colour (alpha taken linearly).
    explicit FLinearColor(const FColor& Color);
    static FLinearColor FromSRGBColor(const FColor& Color);

    // To 8 bits, each channel clamped to [0, 1]; bSRGB encodes red, green and blue as sRGB.
    FColor ToFColor(bool bSRGB) const;

    constexpr FLinearColor operator+(const FLinearColor& C) const { return {R + C.R, G + C.G, B + C.B, A + C.A}; }
    constexpr FLinearColor operator-(const FLinearColor& C) const { return {R - C.R, G - C.G, B - C.B, A - C.A}; }
    constexpr FLinearColor operator*(const FLinearColor& C) const { return {R * C.R, G * C.G, B * C.B, A * C.A}; }
    constexpr FLinearColor operator*(float Scale) const { return {R * Scale, G * Scale, B * Scale, A * Scale}; }
    constexpr bool operator==(const FLinearColor& C) const { return R == C.R && G == C.G && B == C.B && A == C.A; }
    bool Equals(const FLinearColor& C, float Tolerance = UE_KINDA_SMALL_NUMBER) const
    {
        return std::fabs(R - C.R) <= Tolerance && std::fabs(G - C.G) <= Tolerance && std::fabs(B - C.B) <= Tolerance &&
               std::fabs(A - C.A) <= Tolerance;
    }

    // "(R=%f,G=%f,B=%f,A=%f)".
    FString ToString() const;
};

struct FColor
{
    uint8 B = 0;
    uint8 G = 0;
    uint8 R = 0;
    uint8 A = 0;

    static const FColor White;
    static const FColor Black;
    static const FColor Transparent;
    static const FColor Red;
    static const FColor Green;
    static const FColor Blue;
    static const FColor Yellow;

    constexpr FColor() = default;
    constexpr explicit FColor(EForceInit) {}
    constexpr FColor(uint8 InR, uint8 InG, uint8 InB, uint8 InA = 255) : B(InB), G(InG), R(InR), A(InA) {}

    // Each channel divided by 255, without sRGB decoding.
    FLinearColor ReinterpretAsLinear() const { return {R / 255.0f, G / 255.0f, B / 255.0f, A / 255.0f}; }
    constexpr bool operator==(const FColor& C) const { return R == C.R && G == C.G && B == C.B && A == C.A; }

    // "(R=%d,G=%d,B=%d,A=%d)".
    FString ToString() const;
};
