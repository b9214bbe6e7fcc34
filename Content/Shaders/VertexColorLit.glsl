// Base colour = the mesh's linear vertex colour, lit by the sun and sky (the boat, the island).
#pragma vertex_displacement_bound 0 0 0

void MaterialVertex(inout FMaterialVertex V)
{
}

vec4 MaterialPixel(FMaterialPixel P)
{
    return vec4(ApplySunAndSky(P.Color.rgb, P.WorldNormal), 1.0);
}
