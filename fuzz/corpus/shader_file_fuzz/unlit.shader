// Surfaces in their own colour, untouched by lights: the colour times the texture.
#shader "Orvane/Unlit"
#property _Color color 1 1 1 1
#property _MainTex texture white
#pass "Forward"
#vertex
in vec3 a_Position;
in vec2 a_TexCoord0;
out vec2 v_uv;
uniform mat4 _ObjectToWorld;
uniform mat4 _WorldToClip;
uniform vec4 _MainTex_ST;
void main() {
    v_uv = a_TexCoord0 * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = _WorldToClip * (_ObjectToWorld * vec4(a_Position, 1.0));
}
#fragment
in vec2 v_uv;
out vec4 o_color;
uniform vec4 _Color;
uniform sampler2D _MainTex;
void main() { o_color = _Color * texture(_MainTex, v_uv); }
