// A planar water surface: the mirrored scene from "_ReflectionTex", looked up where the surface lies on
// screen, shifted a little by a tiled normal map (and by a procedural ripple when no map is given), then
// tinted with the water's colour.
#shader "Orvane/Water"
#property _ReflectionTex texture black
#property _BumpMap texture bump
#property _Color color 0.8 0.9 1 1
#property _Reflectivity float 1
#property _RippleStrength float 0.02
#property _RippleScale float 4
#property _RipplePhase float 0
#pass "Forward"
#vertex
in vec3 a_Position;
in vec2 a_TexCoord0;
out vec4 v_clip;
out vec2 v_world;
out vec2 v_uv;
uniform mat4 _ObjectToWorld;
uniform mat4 _WorldToClip;
void main() {
    vec4 world = _ObjectToWorld * vec4(a_Position, 1.0);
    v_world = world.xz;
    v_uv = a_TexCoord0;
    gl_Position = _WorldToClip * world;
    v_clip = gl_Position;
}
#fragment
in vec4 v_clip;
in vec2 v_world;
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D _ReflectionTex;
uniform sampler2D _BumpMap;
uniform vec4 _Color;
uniform float _Reflectivity;
uniform float _RippleStrength;
uniform float _RippleScale;
uniform float _RipplePhase;
void main() {
    vec2 screen = v_clip.xy / v_clip.w * 0.5 + 0.5;
    vec2 mapped = texture(_BumpMap, v_uv * _RippleScale).xy * 2.0 - 1.0;
    vec2 wave = vec2(sin(v_world.x * _RippleScale * 6.2831853 + _RipplePhase),
                     cos(v_world.y * _RippleScale * 6.2831853 + _RipplePhase * 0.7));
    vec2 ripple = (mapped + wave * 0.5) * _RippleStrength;
    vec3 reflected = texture(_ReflectionTex, clamp(screen + ripple, 0.0, 1.0)).rgb;
    o_color = vec4(mix(_Color.rgb, reflected * _Color.rgb, _Reflectivity), _Color.a);
}
