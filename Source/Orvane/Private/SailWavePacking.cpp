/*
 * Turns the sea's two wave lists into rows of float texels and sums such a row back into a height.
 * PackSeaWaves zeroes the whole array before it fills one row per list, so the texels past a
 * list's end keep amplitude 0 and add nothing to the sum. The other helpers fade waves with
 * distance, snap a location to a grid and free an upload's buffers.
 */
#include "SailWavePacking.h"

#include "SailConversions.h"

#include "Engine/Texture2D.h"

#include <cmath>

using SailWaveTexture::TextureHeight;
using SailWaveTexture::TextureWidth;

void PackSeaWaves(const FSeaHandle& Sea, double Time, const FVector& Origin, TArray<FSailWaveTexel>& Texels)
{
    Texels.Init(FSailWaveTexel{}, TextureWidth * TextureHeight);
    const FPoint3 SimOrigin = ToSimPosition(Origin);
    const double OriginMetres[3] = {SimOrigin.X, SimOrigin.Y, SimOrigin.Z};
    PackWaveComponents(0, GetPrimaryWaves(Sea), GetPrimaryWaveCount(Sea), OriginMetres, Time, Texels);
    PackWaveComponents(1, GetDetailWaves(Sea), GetDetailWaveCount(Sea), OriginMetres, Time, Texels);
}

void PackWaveComponents(int32 Row, const FWaveComponent* List, int32 Count, const double Origin[3], double Time,
                        TArray<FSailWaveTexel>& Texels)
{
    if (!ensureMsgf(Count <= TextureWidth, TEXT("%d wave components do not fit in a texture row of %d"), Count,
                    TextureWidth))
    {
        // Rows lie end to end, so a 33rd component of row 0 would land in row 1.
        Count = TextureWidth;
    }
    if (Count <= 0 || List == nullptr)
    {
        return;
    }
    if (!ensure(Row >= 0 && Row < TextureHeight && Texels.Num() >= (Row + 1) * TextureWidth))
    {
        return;
    }
    const double X0 = Origin[0];
    const double Y0 = Origin[1];
    for (int32 I = 0; I < Count; ++I)
    {
        const FWaveComponent& Wave = List[I];
        const double Kx = Wave.Wavenumber * Wave.DirX;
        const double Ky = Wave.Wavenumber * Wave.DirY;
        const double Phase = Ky * Y0 + Kx * X0 - Time * Wave.Omega + Wave.Phase;
        // Takes off the nearest whole number of turns (the factor is 1 / 2 pi) before the cast to
        // float, which would cost a large phase its fine digits: 10 rad gives floor(2.09) = 2
        // turns and leaves -2.566.
        const double Wrapped = Phase - std::floor(Phase * 0.15915494309189535 + 0.5) * 6.283185307179586;
        FSailWaveTexel& Texel = Texels[Row * TextureWidth + I];
        Texel.WavenumberX = static_cast<float>(Kx);
        Texel.WavenumberY = static_cast<float>(-Ky);
        Texel.Amplitude = static_cast<float>(Wave.Amplitude);
        Texel.Phase = static_cast<float>(Wrapped);
    }
}

float SampleWaveTextureRow(const TArray<FSailWaveTexel>& Texels, int32 Row, double X, double Y)
{
    if (!ensure(Row >= 0 && Row < TextureHeight && Texels.Num() == TextureWidth * TextureHeight))
    {
        return 0.0f;
    }
    const float Xf = static_cast<float>(X);
    const float Yf = static_cast<float>(Y);
    float Height = 0.0f;
    for (int32 I = 0; I < TextureWidth; ++I)
    {
        const FSailWaveTexel& Texel = Texels[Row * TextureWidth + I];
        Height += Texel.Amplitude * std::cos(Yf * Texel.WavenumberY + Xf * Texel.WavenumberX + Texel.Phase);
    }
    return Height;
}

double WaveFade(double Wavelength, double X, double Y)
{
    // The factor is 1/24: at X = 240, Y = 0 the scale is 10 m, and a 15 m wave gets 15 / 10 - 1 =
    // 0.5.
    const double Scale = FMath::Max(std::fabs(X), std::fabs(Y)) * 0.041666666666666664;
    return FMath::Clamp(Wavelength / FMath::Max(Scale, 1.0) - 1.0, 0.0, 1.0);
}

FVector SnapToSeaGrid(const FVector& Location)
{
    // 0.000625 is 1/1600, so X = 2500 gives floor(2.0625) = 2 and lands on 3200; the halfway point
    // X = -800 goes to 0.
    return FVector(std::floor(Location.X * 0.000625 + 0.5) * 1600.0, std::floor(Location.Y * 0.000625 + 0.5) * 1600.0,
                   0.0);
}

void ReleaseWaveUpload(uint8* SrcData, const FUpdateTextureRegion2D* Regions)
{
    delete[] SrcData;
    delete Regions;
}
