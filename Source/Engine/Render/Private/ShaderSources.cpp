#include "ShaderSources.h"

namespace ShaderSources
{
const char* const FragmentVersion = "#version 330 core\n";

// Linear colour to the sRGB encoding the frame buffer holds; every fragment stage ends with it.
const char* const SRGBEncoding = R"(
vec3 EncodeSRGB(vec3 C)
{
    C = clamp(C, 0.0, 1.0);
    return mix(C * 12.92, 1.055 * pow(C, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), C));
}
)";

const char* const MaterialPrelude = R"(#version 330 core
struct FMaterialVertex
{
    vec3 LocalPosition; // the mesh's own frame, cm
    vec3 WorldPosition; // engine frame, cm
    vec3 WorldNormal;   // unit, engine frame
    vec4 Color;         // linear vertex colour (white when the mesh has none)
    vec2 UV;
};
struct FMaterialPixel
{
    vec3 WorldPosition;
    vec3 WorldNormal; // unit
    vec4 Color;
    vec2 UV;
    vec3 ToCamera;    // unit, from the point towards the camera
};
uniform mat4 ViewProjection;
uniform mat4 LocalToWorld;
uniform mat4 LocalToWorldNormal;
uniform vec3 CameraPosition;
uniform vec3 SunDirection; // unit, towards the sun
uniform vec3 SunColor;
uniform vec3 SkyColor;
uniform vec3 GroundColor;
uniform float Time;        // seconds

vec3 SafeNormalize(vec3 V)
{
    float Q = dot(V, V);
    return Q > 1e-30 ? V * inversesqrt(Q) : vec3(0.0);
}

// Diffuse light of the sun plus a sky dome that fades to the ground colour below the horizon.
vec3 ApplySunAndSky(vec3 Albedo, vec3 N)
{
    float Sun = max(dot(N, SunDirection), 0.0);
    vec3 Sky = mix(GroundColor, SkyColor, clamp(N.z * 0.5 + 0.5, 0.0, 1.0));
    return Albedo * (SunColor * Sun + Sky);
}

#line 1 1
)";

const char* const SceneVertexMain = R"(
layout(location = 0) in vec3 InPosition;
layout(location = 1) in vec3 InNormal;
layout(location = 2) in vec4 InColor;
layout(location = 3) in vec2 InUV;
out vec3 VWorldPosition;
out vec3 VWorldNormal;
out vec4 VColor;
out vec2 VUV;
void main()
{
    FMaterialVertex V;
    V.LocalPosition = InPosition;
    V.WorldPosition = (LocalToWorld * vec4(InPosition, 1.0)).xyz;
    V.WorldNormal = SafeNormalize(mat3(LocalToWorldNormal) * InNormal);
    V.Color = InColor;
    V.UV = InUV;
    MaterialVertex(V);
    VWorldPosition = V.WorldPosition;
    VWorldNormal = V.WorldNormal;
    VColor = V.Color;
    VUV = V.UV;
    gl_Position = ViewProjection * vec4(V.WorldPosition, 1.0);
}
)";

// The vertex stage of a heavy material: the pre-pass has already run the material's vertex function
// for every vertex; texel i of its targets is vertex i.
const char* const HeavySceneVertexMain = R"(
layout(location = 2) in vec4 InColor;
layout(location = 3) in vec2 InUV;
uniform sampler2D PrePassPositions;
uniform sampler2D PrePassNormals;
out vec3 VWorldPosition;
out vec3 VWorldNormal;
out vec4 VColor;
out vec2 VUV;
void main()
{
    ivec2 Texel = ivec2(gl_VertexID % 1024, gl_VertexID / 1024);
    VWorldPosition = texelFetch(PrePassPositions, Texel, 0).xyz;
    VWorldNormal = texelFetch(PrePassNormals, Texel, 0).xyz;
    VColor = InColor;
    VUV = InUV;
    gl_Position = ViewProjection * vec4(VWorldPosition, 1.0);
}
)";

// One triangle that covers the pre-pass targets.
const char* const PrePassVertexMain = R"(#version 330 core
void main()
{
    vec2 Corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(Corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Texels of vertices the draw does not use are left as they are.
const char* const PrePassFragmentMain = R"(
uniform sampler2D MeshPositions;
uniform sampler2D MeshNormals;
uniform sampler2D PrePassNeeded;
layout(location = 0) out vec4 OutPosition;
layout(location = 1) out vec4 OutNormal;
void main()
{
    ivec2 Texel = ivec2(gl_FragCoord.xy);
    if (texelFetch(PrePassNeeded, Texel, 0).r == 0.0)
    {
        discard;
    }
    FMaterialVertex V;
    V.LocalPosition = texelFetch(MeshPositions, Texel, 0).xyz;
    V.WorldPosition = (LocalToWorld * vec4(V.LocalPosition, 1.0)).xyz;
    V.WorldNormal = SafeNormalize(mat3(LocalToWorldNormal) * texelFetch(MeshNormals, Texel, 0).xyz);
    V.Color = vec4(1.0);
    V.UV = vec2(0.0);
    MaterialVertex(V);
    OutPosition = vec4(V.WorldPosition, 1.0);
    OutNormal = vec4(V.WorldNormal, 0.0);
}
)";

const char* const SceneFragmentMain = R"(
in vec3 VWorldPosition;
in vec3 VWorldNormal;
in vec4 VColor;
in vec2 VUV;
out vec4 OutColor;
void main()
{
    FMaterialPixel P;
    P.WorldPosition = VWorldPosition;
    P.WorldNormal = SafeNormalize(VWorldNormal);
    P.Color = VColor;
    P.UV = VUV;
    P.ToCamera = SafeNormalize(CameraPosition - VWorldPosition);
    OutColor = vec4(EncodeSRGB(MaterialPixel(P).rgb), 1.0);
}
)";

const char* const LineVertex = R"(#version 330 core
layout(location = 0) in vec3 InPosition;
layout(location = 1) in vec4 InColor;
uniform mat4 ViewProjection;
out vec4 VColor;
void main()
{
    VColor = InColor;
    gl_Position = ViewProjection * vec4(InPosition, 1.0);
}
)";

const char* const LineFragment = R"(
in vec4 VColor;
out vec4 OutColor;
void main()
{
    OutColor = vec4(EncodeSRGB(VColor.rgb), 1.0);
}
)";

// Screen pixels, origin top left, y down: pixel (x, y) spans [x, x + 1) x [y, y + 1).
const char* const CanvasVertex = R"(#version 330 core
layout(location = 0) in vec2 InPosition;
layout(location = 1) in vec2 InUV;
layout(location = 2) in vec4 InColor;
uniform vec2 ScreenSize;
out vec2 VUV;
out vec4 VColor;
void main()
{
    VUV = InUV;
    VColor = InColor;
    gl_Position = vec4(InPosition.x / ScreenSize.x * 2.0 - 1.0, 1.0 - InPosition.y / ScreenSize.y * 2.0, 0.0, 1.0);
}
)";

// Tiles sample a white texel; text samples glyph coverage in the red channel. Colour is encoded to
// sRGB here and blended in the encoded values, as the HUD's colours are meant on screen.
const char* const CanvasFragment = R"(
in vec2 VUV;
in vec4 VColor;
uniform sampler2D Coverage;
out vec4 OutColor;
void main()
{
    OutColor = vec4(EncodeSRGB(VColor.rgb), VColor.a * texture(Coverage, VUV).r);
}
)";
} // namespace ShaderSources
