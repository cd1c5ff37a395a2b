// Depth of field: a separable Gaussian at quarter size, shown where the scene lies off the focal distance.
// Without a depth texture everything counts as in focus.
#shader "Orvane/DepthOfField"
#property _MainTex texture black
#property _BlurTex texture black
#property _CameraDepthTexture texture white
#property _offsets vector 1 0 0 0
#property _focalDistance float 0
#property _nearBlurScale float 50
#property _farBlurScale float 50
#property _ClipPlanes vector 0.3 1000 0 0
#property _DepthAvailable float 0
#common
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform sampler2D _BlurTex;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _offsets;
uniform float _focalDistance;  // 0 at the near plane, 1 at the far plane
uniform float _nearBlurScale;
uniform float _farBlurScale;
uniform vec4 _ClipPlanes;  // near, far, 1 when orthographic
uniform float _DepthAvailable;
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

// Stored depth (0 near .. 1 far, as the depth buffer keeps it) as a fraction of the way from near to far.
float Linear01(float stored) {
    float n = _ClipPlanes.x;
    float f = _ClipPlanes.y;
    if (_ClipPlanes.z > 0.5) return stored;
    float ndc = stored * 2.0 - 1.0;
    float eye = 2.0 * n * f / (f + n - ndc * (f - n));
    return (eye - n) / (f - n);
}
#endif
#pass "Blur along _offsets"
#ztest Always
#zwrite off
#cull off
#vertex
#fragment
void main() {
    vec2 step = _offsets.xy * _MainTex_TexelSize.xy;
    vec4 c = texture(_MainTex, v_uv) * 0.2270270270;
    c += texture(_MainTex, v_uv + step * 1.3846153846) * 0.3162162162;
    c += texture(_MainTex, v_uv - step * 1.3846153846) * 0.3162162162;
    c += texture(_MainTex, v_uv + step * 3.2307692308) * 0.0702702703;
    c += texture(_MainTex, v_uv - step * 3.2307692308) * 0.0702702703;
    o_color = c;
}
#pass "Composite by depth"
#ztest Always
#zwrite off
#cull off
#vertex
#fragment
void main() {
    vec4 sharp = texture(_MainTex, v_uv);
    float blur = 0.0;
    if (_DepthAvailable > 0.5) {
        float depth = Linear01(texture(_CameraDepthTexture, v_uv).r);
        float off = depth - _focalDistance;
        blur = off < 0.0 ? -off * _nearBlurScale : off * _farBlurScale;
    }
    o_color = mix(sharp, texture(_BlurTex, v_uv), clamp(blur, 0.0, 1.0));
}
