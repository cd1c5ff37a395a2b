// Text in the world: the glyph atlas holds coverage in its one channel, which becomes the alpha of the
// vertex colour (style and gradient colours arrive per vertex). Drawn from both sides, blended over what
// is behind it, without writing depth.
#shader "Orvane/Text"
#queue Transparent
#property _Color color 1 1 1 1
#property _MainTex texture white
#pass "Forward"
#blend SrcAlpha OneMinusSrcAlpha
#zwrite off
#cull off
#vertex
in vec3 a_Position;
in vec4 a_Color;
in vec2 a_TexCoord0;
out vec2 v_uv;
out vec4 v_color;
uniform mat4 _ObjectToWorld;
uniform mat4 _WorldToClip;
void main() {
    v_uv = a_TexCoord0;
    v_color = a_Color;
    gl_Position = _WorldToClip * (_ObjectToWorld * vec4(a_Position, 1.0));
}
#fragment
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
uniform vec4 _Color;
uniform sampler2D _MainTex;
void main() {
    float coverage = texture(_MainTex, v_uv).r;
    o_color = _Color * vec4(v_color.rgb, v_color.a * coverage);
}
