// A shader for the material file tests: the parameters it declares, and text that declares none.
#pragma vertex_displacement_bound 0 0 0

uniform float Gloss; // declared with a comment after it
uniform highp vec4 Tint;
uniform sampler2D Pattern;
uniform float Near, Far = 2.0, Levels[4];
// uniform float Commented;
/* uniform vec4 Hidden;
   uniform vec4 AlsoHidden; */

void MaterialVertex(inout FMaterialVertex V)
{
    float Local = Gloss * Near * Far * Levels[0];
}

vec4 MaterialPixel(FMaterialPixel P)
{
    return vec4(Tint.rgb * texture(Pattern, vec2(0.5)).rgb, 1.0);
}
