// Full-screen blur: a separable Gaussian at quarter size, mixed over the sharp image.
#shader "Orvane/Blur"
#property _MainTex texture black
#property _BlurTex texture black
#property _offsets vector 1 0 0 0
#property _farBlurScale float 0.8
#common
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform sampler2D _BlurTex;
uniform vec4 _offsets;  // the blur's direction, in texels
uniform float _farBlurScale;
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
#endif
#pass "Blur along _offsets"
#ztest Always
#zwrite off
#cull off
#vertex
#fragment
// Nine texels of a Gaussian in five bilinear taps.
void main() {
    vec2 step = _offsets.xy * _MainTex_TexelSize.xy;
    vec4 c = texture(_MainTex, v_uv) * 0.2270270270;
    c += texture(_MainTex, v_uv + step * 1.3846153846) * 0.3162162162;
    c += texture(_MainTex, v_uv - step * 1.3846153846) * 0.3162162162;
    c += texture(_MainTex, v_uv + step * 3.2307692308) * 0.0702702703;
    c += texture(_MainTex, v_uv - step * 3.2307692308) * 0.0702702703;
    o_color = c;
}
#pass "Composite"
#ztest Always
#zwrite off
#cull off
#vertex
#fragment
void main() {
    vec4 sharp = texture(_MainTex, v_uv);
    vec4 blurred = texture(_BlurTex, v_uv);
    o_color = mix(sharp, blurred, clamp(_farBlurScale, 0.0, 1.0));
}
