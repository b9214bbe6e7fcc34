/*
 * Checks the path a wave takes from the sea to its texture: a list of components is packed into
 * one row of 32 texels, the sea packs two such rows, and sampling a row adds its waves back into a
 * height. The packing tests start from zeroed or deliberately stale texels, so both a missing
 * write and a stray one show. Separate table tests pin the fade of short waves and the snapping of
 * a location to the grid. The last part queues real texture updates and follows their heap copies
 * through both ways an update can end, processed or discarded.
 */
#include "SailWavePacking.h"

#include "Engine/Texture2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>

namespace
{
using SailWaveTexture::TextureWidth;

// Amplitudes rise by 0.01 from 0.01, so none is zero and each wave can be told from its neighbours
// by amplitude alone. The frequency follows the deep-water relation, the square root of gravity
// times wavenumber.
TArray<FWaveComponent> MakeWaves(int32 Count)
{
    TArray<FWaveComponent> Waves;
    for (int32 I = 0; I < Count; ++I)
    {
        const double Angle = 0.3 * I;
        Waves.Add(FWaveComponent{0.01 * (I + 1), 0.05 * (I + 1), std::sqrt(9.80665 * 0.05 * (I + 1)), std::cos(Angle),
                                 std::sin(Angle), 0.7 * I});
    }
    return Waves;
}

bool IsZero(const FSailWaveTexel& T)
{
    return T.WavenumberX == 0.0f && T.WavenumberY == 0.0f && T.Amplitude == 0.0f && T.Phase == 0.0f;
}

TEST(WavePacking, OverfullListPacksTheFirst32AndLeavesTheOtherRow)
{
    const TArray<FWaveComponent> Waves = MakeWaves(33);
    TArray<FSailWaveTexel> Texels;
    Texels.Init(FSailWaveTexel{}, 64);
    const double Origin[3] = {0.0, 0.0, 0.0};
    // A 33rd wave written past the row would land in texel 32, the first of row 1, with amplitude
    // 0.33; the second loop would catch it.
    PackWaveComponents(0, Waves.GetData(), Waves.Num(), Origin, 0.0, Texels);
    for (int32 I = 0; I < 32; ++I)
    {
        EXPECT_EQ(Texels[I].Amplitude, static_cast<float>(Waves[I].Amplitude)) << I;
    }
    for (int32 I = 32; I < 64; ++I)
    {
        EXPECT_TRUE(IsZero(Texels[I])) << I;
    }
}

TEST(WavePacking, TexelHoldsEngineAxesAndTheWrappedPhase)
{
    const FWaveComponent Wave{0.5, 0.2, 1.4, 0.6, 0.8, 2.0};
    TArray<FSailWaveTexel> Texels;
    Texels.Init(FSailWaveTexel{}, 64);
    const double Origin[3] = {1000.0, -2000.0, 5.0};
    const double Time = 100.0;
    // The origin is given on the core's axes, so the phase below uses +0.8 with y = -2000, while
    // the stored WavenumberY has its sign flipped for the engine. The origin's third value plays
    // no part in the expected phase.
    PackWaveComponents(1, &Wave, 1, Origin, Time, Texels);
    const FSailWaveTexel& T = Texels[32];
    EXPECT_EQ(T.WavenumberX, static_cast<float>(0.2 * 0.6));
    EXPECT_EQ(T.WavenumberY, static_cast<float>(-0.2 * 0.8));
    EXPECT_EQ(T.Amplitude, 0.5f);
    // This is -320 + 120 - 140 + 2 = -338, which wraps to about 1.292 after adding 54 turns.
    const double Phase = 0.2 * 0.8 * -2000.0 + 0.2 * 0.6 * 1000.0 - Time * 1.4 + 2.0;
    EXPECT_GE(T.Phase, static_cast<float>(-UE_PI));
    EXPECT_LE(T.Phase, static_cast<float>(UE_PI));
    // Taking the remainder of the difference ignores whole turns, so the wrapped phase can be
    // compared with the unwrapped one.
    EXPECT_NEAR(std::remainder(T.Phase - Phase, 2.0 * UE_PI), 0.0, 1e-5);
    EXPECT_TRUE(IsZero(Texels[0]));
    EXPECT_TRUE(IsZero(Texels[33]));
}

TEST(WavePacking, NothingToPackOrNowhereToPutItWritesNothing)
{
    const TArray<FWaveComponent> Waves = MakeWaves(4);
    const double Origin[3] = {0.0, 0.0, 0.0};
    struct FCase
    {
        int32 Row;
        const FWaveComponent* List;
        int32 Count;
        int32 TexelCount;
    };
    // Row 1 needs texels 32 to 63, so with 40 texels even the eight that exist must stay zero: a
    // row is written whole or not at all.
    const FCase Cases[] = {{0, Waves.GetData(), 0, 64}, {0, Waves.GetData(), -5, 64}, {0, nullptr, 4, 64},
                           {2, Waves.GetData(), 4, 64}, {-1, Waves.GetData(), 4, 64}, {1, Waves.GetData(), 4, 40},
                           {0, Waves.GetData(), 4, 0}};
    for (const FCase& Case : Cases)
    {
        TArray<FSailWaveTexel> Texels;
        Texels.Init(FSailWaveTexel{}, Case.TexelCount);
        PackWaveComponents(Case.Row, Case.List, Case.Count, Origin, 0.0, Texels);
        EXPECT_EQ(Texels.Num(), Case.TexelCount);
        EXPECT_EQ(Texels.FilterByPredicate([](const FSailWaveTexel& T) { return !IsZero(T); }).Num(), 0)
            << Case.Row << " " << Case.Count;
    }
}

TEST(WavePacking, SamplingABrokenRowGivesZero)
{
    TArray<FSailWaveTexel> Texels;
    Texels.Init(FSailWaveTexel{1.0f, 0.0f, 2.0f, 0.0f}, 64);
    // At the origin with zero phase each of the 32 waves stands at its crest, so the sum is 32 x 2
    // = 64.
    EXPECT_EQ(SampleWaveTextureRow(Texels, 0, 0.0, 0.0), 64.0f);
    EXPECT_EQ(SampleWaveTextureRow(Texels, 2, 0.0, 0.0), 0.0f);
    EXPECT_EQ(SampleWaveTextureRow(Texels, -1, 0.0, 0.0), 0.0f);
    // Row 0 still has its 32 texels here, yet one texel missing from the other row is enough to
    // give zero.
    Texels.SetNum(63);
    EXPECT_EQ(SampleWaveTextureRow(Texels, 0, 0.0, 0.0), 0.0f);
}

TEST(WavePacking, CalmSeaPacksZeros)
{
    FSeaHandle Sea;
    CreateSea(Sea, FSeaSettings{6.0, 0.0, 1, 0.0});
    // Starts with one stale, non-zero texel: packing has to bring the array to 64 and clear what
    // it held.
    TArray<FSailWaveTexel> Texels{FSailWaveTexel{1.0f, 2.0f, 3.0f, 4.0f}};
    PackSeaWaves(Sea, 12.0, FVector(500.0, 700.0, 0.0), Texels);
    DestroySea(Sea);
    ASSERT_EQ(Texels.Num(), 64);
    EXPECT_EQ(Texels.FilterByPredicate([](const FSailWaveTexel& T) { return !IsZero(T); }).Num(), 0);
    EXPECT_EQ(SampleWaveTextureRow(Texels, 0, 3.0, 4.0), 0.0f);
}

TEST(WavePacking, DefaultSeaFillsBothRows)
{
    FSeaHandle Sea;
    CreateDefaultSea(Sea);
    TArray<FSailWaveTexel> Texels;
    PackSeaWaves(Sea, 5.0, FVector(-1200.0, 3400.0, 0.0), Texels);
    // The origin is an engine point: its y is the core's -y.
    const double Height = SampleSeaElevation(Sea, -12.0, -34.0, 5.0);
    // Row 0 alone gives the sampled elevation, within float rounding. The sampling point is
    // relative to the packing origin, so (0, 0) here is (-12, -34) in the core's metres.
    EXPECT_NEAR(SampleWaveTextureRow(Texels, 0, 0.0, 0.0), Height, 0.002);
    DestroySea(Sea);
    ASSERT_EQ(Texels.Num(), 64);
    EXPECT_EQ(Texels.FilterByPredicate([](const FSailWaveTexel& T) { return T.Amplitude > 0.0f; }).Num(), 64);
}

TEST(WaveFade, FollowsTheWavelengthAgainstTheLocalScale)
{
    struct FCase
    {
        double Wavelength;
        double X;
        double Y;
        double Expected;
    };
    // The values fit a linear ramp from 0 at two local scales to 1 at four, the scale being the
    // larger of |X| and |Y| over 48, but at least 0.5. For 6 at (-100, 30) the scale is 2.083, the
    // ratio 2.88 and the fade (2.88 - 2) / 2 = 0.44.
    const FCase Cases[] = {{3.0, 0.0, 0.0, 1.0},
                           {1.0, 10.0, 20.0, 0.0},
                           {1.5, 0.0, -24.0, 0.5},
                           {2.0, -24.0, 0.0, 1.0},
                           {4.0, 100.0, 0.0, 0.0},
                           {16.0, 0.0, -100.0, 1.0},
                           {6.0, -100.0, 30.0, 0.44000000000000017},
                           {0.0, 0.0, 0.0, 0.0}};
    for (const FCase& Case : Cases)
    {
        EXPECT_NEAR(WaveFade(Case.Wavelength, Case.X, Case.Y), Case.Expected, 1e-12)
            << Case.Wavelength << " at " << Case.X << ", " << Case.Y;
    }
}

TEST(SnapToSeaGrid, RoundsToTheNearest16Metres)
{
    struct FCase
    {
        FVector Location;
        FVector Expected;
    };
    // Halfway values go towards positive infinity: 800 becomes 1600, -800 becomes 0 and -2400
    // becomes -1600. Z is dropped.
    const FCase Cases[] = {{{800.0, -3000.0, 75.0}, {1600.0, -3200.0, 0.0}},
                           {{-800.0, 0.0, 0.0}, {0.0, 0.0, 0.0}},
                           {{-800.1, 799.9, -5.0}, {-1600.0, 0.0, 0.0}},
                           {{1234.0, -2501.0, 350.0}, {1600.0, -3200.0, 0.0}},
                           {{160000.0, -2400.0, 1.0}, {160000.0, -1600.0, 0.0}}};
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(SnapToSeaGrid(Case.Location), Case.Expected) << Case.Location.X << ", " << Case.Location.Y;
    }
}
} // namespace

namespace
{
// The wave upload as the sea surface makes it: a fresh texel copy and region record handed to the texture
// with ReleaseWaveUpload as their clean-up. Under the sanitizers a wrong or missing release shows up as a
// mismatched delete or a leak.
void QueueWaveUpload(UTexture2D& Texture, float Amplitude)
{
    TArray<FSailWaveTexel> Texels;
    Texels.Init(FSailWaveTexel{0.5f, -0.25f, Amplitude, 1.0f}, TextureWidth * SailWaveTexture::TextureHeight);
    const int32 Bytes = Texels.Num() * static_cast<int32>(sizeof(FSailWaveTexel));
    // The update is applied only when the queue is processed, after Texels has gone out of scope,
    // so it needs heap memory of its own.
    uint8* Copy = new uint8[Bytes];
    std::memcpy(Copy, Texels.GetData(), Bytes);
    auto* Region = new FUpdateTextureRegion2D(0, 0, 0, 0, TextureWidth, SailWaveTexture::TextureHeight);
    Texture.UpdateTextureRegions(0, 1, Region, TextureWidth * sizeof(FSailWaveTexel), sizeof(FSailWaveTexel), Copy,
                                 ReleaseWaveUpload);
}

TEST(WavePacking, ReleaseWaveUploadFreesAProcessedOrDroppedUpload)
{
    UTexture2D* Texture = UTexture2D::CreateTransient(TextureWidth, SailWaveTexture::TextureHeight, PF_A32B32G32R32F);
    ASSERT_NE(Texture, nullptr);
    Texture->UpdateResource();

    QueueWaveUpload(*Texture, 0.75f);
    // Without an uploader the update still counts as processed and its texels still reach the
    // texture's pixels.
    EXPECT_EQ(ProcessPendingTextureUploads(nullptr), 1);
    float Amplitude = 0.0f;
    std::memcpy(&Amplitude, Texture->GetPixels().GetData() + offsetof(FSailWaveTexel, Amplitude), sizeof(float));
    EXPECT_EQ(Amplitude, 0.75f) << "the texels reach the texture before their copy is released";

    // This one is never processed, so discarding the queue has to run the clean-up instead.
    QueueWaveUpload(*Texture, 1.5f);
    DiscardPendingTextureUploads();
    EXPECT_EQ(GetPendingTextureUploadCount(), 0);
    PurgeTransientPackage();
}
} // namespace
