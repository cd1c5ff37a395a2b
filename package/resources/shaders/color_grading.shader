// Colour grading through a lookup strip: N slices of N×N texels side by side (256×16 for N = 16), red
// across a slice, green up it, blue from slice to slice. The two slices around a colour's blue are read
// bilinearly and blended, so the grade is smooth between the N³ authored colours.
#shader "Orvane/ColorGrading"
#property _MainTex texture black
#property _LutTex texture white
#property _LutParams vector 0.00390625 0.0625 15 1
#common
uniform sampler2D _MainTex;
uniform sampler2D _LutTex;
uniform vec4 _LutParams;  // 1 / strip width, 1 / strip height, slices − 1, contribution 0..1
#ifdef ORVANE_VERTEX
in vec4 a_Position;
in vec2 a_TexCoord0;
out vec2 v_uv;
void main() {
    v_uv = a_TexCoord0;
    gl_Position = vec4(a_Position.xy, 0.0, 1.0);
}
#else
in vec2 v_uv;
out vec4 o_color;

vec3 Lookup(vec3 c) {
    float last = _LutParams.z;
    float blue = c.b * last;
    float slice = floor(blue);
    float next = min(slice + 1.0, last);
    // Texel centres: half a texel in from each edge of a slice, so no slice bleeds into its neighbour.
    float u = (c.r * last + 0.5) * _LutParams.x;
    float v = (c.g * last + 0.5) * _LutParams.y;
    float sliceWidth = (last + 1.0) * _LutParams.x;
    vec3 a = textureLod(_LutTex, vec2(u + slice * sliceWidth, v), 0.0).rgb;
    vec3 b = textureLod(_LutTex, vec2(u + next * sliceWidth, v), 0.0).rgb;
    return mix(a, b, blue - slice);
}
#endif
#pass "Grade"
#ztest Always
#zwrite off
#cull off
#vertex
#fragment
void main() {
    vec4 c = texture(_MainTex, v_uv);
    // The strip holds colours 0..1: brighter colours (HDR) are graded as white.
    vec3 graded = Lookup(clamp(c.rgb, 0.0, 1.0));
    o_color = vec4(mix(c.rgb, graded, _LutParams.w), c.a);
}
