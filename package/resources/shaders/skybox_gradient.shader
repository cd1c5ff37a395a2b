// The sky behind the scene of cameras that clear to it while the render settings name no sky material: a
// gradient from the horizon colour up to the zenith colour and down to the ground colour, in the direction
// each pixel looks.
#shader "Orvane/Skybox Gradient"
#property _SkyColor color 0.22 0.42 0.80 1
#property _HorizonColor color 0.72 0.80 0.90 1
#property _GroundColor color 0.32 0.28 0.24 1
#property _HorizonFalloff float 3
#pass "Sky"
#ztest LEqual
#zwrite off
#cull off
#vertex
in vec2 a_Position;
out vec3 v_direction;
uniform mat4 _ClipToWorld;
uniform vec4 _CameraPosition;
void main() {
    // On the far plane, so the depth test keeps the sky behind everything already drawn.
    vec4 far = _ClipToWorld * vec4(a_Position, 1.0, 1.0);
    v_direction = far.xyz / far.w - _CameraPosition.xyz;
    gl_Position = vec4(a_Position, 1.0, 1.0);
}
#fragment
in vec3 v_direction;
out vec4 o_color;
uniform vec4 _SkyColor;
uniform vec4 _HorizonColor;
uniform vec4 _GroundColor;
uniform float _HorizonFalloff;
void main() {
    float up = normalize(v_direction).y;
    // 0 at the horizon, 1 straight up or down; the falloff widens the band of horizon colour.
    float away = 1.0 - pow(1.0 - abs(up), _HorizonFalloff);
    vec4 pole = up >= 0.0 ? _SkyColor : _GroundColor;
    o_color = vec4(mix(_HorizonColor, pole, away).rgb, 1.0);
}
