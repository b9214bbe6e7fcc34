// The sea: a flat mesh at z = 0 around the actor's origin, displaced by the 64 wave components of the
// "Waves" texture (32 x 2 texels of wavenumber x, wavenumber y (rad/m, engine axes), amplitude (m),
// phase (rad) at the origin and the current time). The height at an offset (X, Y) metres from the
// origin is the sum of Amplitude * cos(WavenumberX * X + WavenumberY * Y + Phase), as the game's
// SampleWaveTextureRow forms it. Far from the origin, waves too short to be seen between the vertices
// are faded out so the coarse rings do not alias.
#pragma heavy_vertex
// Waves move vertices only up and down, by at most the sum of the 64 amplitudes, which is at most
// sqrt(64) times their root sum of squares: 8 * sqrt(2) / 4 = 2.83 significant heights for a sea whose
// components carry its spectrum's energy. Bound: 5 m plus 4 significant heights (cm per m).
#pragma vertex_displacement_bound 0 0 500 per SignificantHeight 0 0 400

uniform sampler2D Waves;
uniform float InnerSpacing;      // m, the finest cell size
uniform float InnerHalfSize;     // m, half the size of the finest ring
uniform float SignificantHeight; // m

// The weight of a wave of the given wavelength (m) where the local scale (m) is Scale, as the game's
// WaveFade gives it: gone at a wavelength of Scale or less, whole from twice that.
float WaveFade(float Wavelength, float Scale)
{
    return clamp(Wavelength / Scale - 1.0, 0.0, 1.0);
}

// The local scale at an offset (m) from the centre: the shortest wave the mesh carries there, two
// cells. Each ring doubles the cell size and the half size of the one inside, so the scale grows with
// the distance, two cells of a ring where that ring begins, and is never below two cells of the finest
// ring (with 0.5 m cells and a 48 m half size: 1 m up to 24 m out, 1/24 of the distance beyond). A
// material without the ring sizes (zero) fades nothing rather than forming 0 / 0.
float WaveScale(vec2 Offset)
{
    float PerMetre = InnerHalfSize > 0.0 ? 4.0 * InnerSpacing / InnerHalfSize : 0.0;
    return max(max(abs(Offset.x), abs(Offset.y)) * PerMetre, 2.0 * InnerSpacing);
}

void MaterialVertex(inout FMaterialVertex V)
{
    vec2 Offset = V.LocalPosition.xy * 0.01;
    float Scale = WaveScale(Offset);
    float Height = 0.0;
    vec2 Slope = vec2(0.0);
    for (int Row = 0; Row < 2; ++Row)
    {
        for (int I = 0; I < 32; ++I)
        {
            vec4 Wave = texelFetch(Waves, ivec2(I, Row), 0);
            float K = length(Wave.xy);
            float Amplitude = K > 0.0 ? Wave.z * WaveFade(6.2831853 / K, Scale) : 0.0;
            // Far out most waves are faded away: their sine and cosine are not worth forming.
            if (Amplitude != 0.0)
            {
                float Angle = dot(Wave.xy, Offset) + Wave.w;
                Height += Amplitude * cos(Angle);
                Slope -= Amplitude * sin(Angle) * Wave.xy;
            }
        }
    }
    V.WorldPosition.z += Height * 100.0;
    V.WorldNormal = normalize(vec3(-Slope, 1.0));
}

vec4 MaterialPixel(FMaterialPixel P)
{
    vec3 N = P.WorldNormal;
    vec3 Deep = vec3(0.010, 0.045, 0.070);
    vec3 Body = ApplySunAndSky(Deep, N);
    // Reflection of the sky with Schlick's Fresnel term, and the sun's glint.
    float Facing = clamp(dot(N, P.ToCamera), 0.0, 1.0);
    float Grazing = 1.0 - Facing;
    float Grazing2 = Grazing * Grazing;
    float Fresnel = 0.02 + 0.98 * (Grazing2 * Grazing2 * Grazing);
    vec3 Reflected = reflect(-P.ToCamera, N);
    vec3 Sky = mix(SkyColor * 1.4, SkyColor * 2.2, clamp(Reflected.z, 0.0, 1.0));
    // The glint's power is formed only near the sun's reflection: below 0.97 it is under 2e-5.
    float SunAlign = dot(Reflected, SunDirection);
    float Glint = SunAlign > 0.97 ? pow(SunAlign, 400.0) * 4.0 : 0.0;
    // Rougher seas read a little lighter where the surface faces the viewer.
    float Chop = clamp(SignificantHeight * 0.15, 0.0, 0.3) * (1.0 - Facing);
    return vec4(mix(Body, Sky, Fresnel) + SunColor * Glint + vec3(Chop * 0.05), 1.0);
}
