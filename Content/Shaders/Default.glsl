// The engine's default material: a light grey surface (times the vertex colour) under the sun and sky.
#pragma vertex_displacement_bound 0 0 0

void MaterialVertex(inout FMaterialVertex V)
{
}

vec4 MaterialPixel(FMaterialPixel P)
{
    return vec4(ApplySunAndSky(vec3(0.8) * P.Color.rgb, P.WorldNormal), 1.0);
}
