// One linear base colour from the "BaseColor" parameter, lit by the sun and sky (stone, buoys).

uniform vec4 BaseColor;

void MaterialVertex(inout FMaterialVertex V)
{
}

vec4 MaterialPixel(FMaterialPixel P)
{
    return vec4(ApplySunAndSky(BaseColor.rgb * P.Color.rgb, P.WorldNormal), 1.0);
}
