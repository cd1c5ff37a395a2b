// A UI image cut to a circle: texels farther than "_Radius" texture pixels from the centre of the texture
// are transparent, with a one-pixel soft edge so the rim does not stair-step. A radius of 0 or less keeps
// the largest circle that fits the texture.
#shader "Orvane/UI Circle Mask"
#property _MainTex texture white
#property _Radius int 0
#pass "UI"
#blend SrcAlpha OneMinusSrcAlpha
#zwrite off
#ztest Always
#cull off
#vertex
in vec3 a_Position;
in vec4 a_Color;
in vec2 a_TexCoord0;
out vec4 v_color;
out vec2 v_uv;
uniform mat4 _ObjectToWorld;
uniform mat4 _WorldToClip;
void main() {
    v_color = a_Color;
    v_uv = a_TexCoord0;
    gl_Position = _WorldToClip * (_ObjectToWorld * vec4(a_Position, 1.0));
}
#fragment
in vec4 v_color;
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D _MainTex;
uniform int _Radius;
void main() {
    vec2 size = vec2(textureSize(_MainTex, 0));
    float radius = _Radius > 0 ? float(_Radius) : 0.5 * min(size.x, size.y);
    float distance = length((v_uv - 0.5) * size);
    float inside = clamp(radius - distance + 0.5, 0.0, 1.0);
    vec4 texel = texture(_MainTex, v_uv) * v_color;
    o_color = vec4(texel.rgb, texel.a * inside);
}
