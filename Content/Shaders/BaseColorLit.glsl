// One linear base colour from the "BaseColor" parameter, lit by the sun and sky (stone, buoys).
#pragma vertex_displacement_bound 0 0 0

uniform vec4 BaseColor;

void MaterialVertex(inout FMaterialVertex V)
{
}

vec4 MaterialPixel(FMaterialPixel P)
{
    return vec4(ApplySunAndSky(BaseColor.rgb * P.Color.rgb, P.WorldNormal), 1.0);
}
