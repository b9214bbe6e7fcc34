#pragma once

// The sea material's wave texture, packed on the game side: 32 texels a row, row 0 the primary
// components (the physics waves), row 1 the detail components (drawing only). A texel holds one
// component's wavenumber vector along the engine's axes, its amplitude and its phase at the packing
// origin and time, so the material sums A cos(Kx X + Ky Y + phase) at offsets (X, Y) in metres from
// that origin along the engine's x and y. Forming the phase in double precision at the origin, never
// at absolute positions, keeps the drawn sea on the physics sea far out and hours in.

#include "CoreMinimal.h"
#include "SailCore.h"

struct FUpdateTextureRegion2D;

// One texel of the wave texture: four 32-bit floats, red to alpha.
struct FSailWaveTexel
{
    float WavenumberX = 0.0f; // k DirX, rad/m, along the engine's x
    float WavenumberY = 0.0f; // -k DirY, rad/m, along the engine's y (the core's y reversed)
    float Amplitude = 0.0f;   // m
    float Phase = 0.0f;       // rad, at the origin and time, wrapped into [-pi, pi)
};

namespace SailWaveTexture
{
inline constexpr int32 TextureWidth = 32; // texels a row: the components of one list
inline constexpr int32 TextureHeight = 2; // rows: primary, then detail
} // namespace SailWaveTexture

// Sets Texels to 64 zero texels and packs the sea's primary and detail components at Origin (engine
// cm) and Time (s).
void PackSeaWaves(const FSeaHandle& Sea, double Time, const FVector& Origin, TArray<FSailWaveTexel>& Texels);

// Writes the first min(Count, 32) components into texels Row * 32 + i; the others stay untouched.
// Origin is a point of the core frame in metres (its x and y are used). More than 32 components are
// reported through ensure; a row outside 0 and 1, or texels that do not hold it, through ensure too,
// and nothing is written then.
void PackWaveComponents(int32 Row, const FWaveComponent* List, int32 Count, const double Origin[3], double Time,
                        TArray<FSailWaveTexel>& Texels);

// The drawn height (m) of one row at the offset (X, Y) m along the engine's axes from the packing
// origin, summed in single precision as the material sums it. 0, reported through ensure, for a row
// other than 0 or 1 or a texel count other than 64.
float SampleWaveTextureRow(const TArray<FSailWaveTexel>& Texels, int32 Row, double X, double Y);

// Weight in [0, 1] of a wave of the given wavelength (m) at the offset (X, Y) m from the centre of the
// sea mesh. With the local scale s = max(|X|, |Y|) / 24, at least 1 m: gone at a wavelength of s or
// less, whole from 2 s, linear in between.
double WaveFade(double Wavelength, double X, double Y);

// The nearest point of the 16 m grid to a location (engine cm), at z = 0; halfway goes up.
FVector SnapToSeaGrid(const FVector& Location);

// Data clean-up of one wave texture upload, run by the engine once the update has been used or
// dropped: frees the texel copy (an array allocation) and the region record, both made fresh for the
// upload.
void ReleaseWaveUpload(uint8* SrcData, const FUpdateTextureRegion2D* Regions);
