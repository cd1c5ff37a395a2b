// A radial speed blur: the image smeared towards a centre, its length pulsing with the effect's clock.
#shader "Orvane/Motion"
#property _MainTex texture black
#property _TimeX float 1
#property _Value float 0.125
#property _Value2 float 0.5
#property _Value3 float 0.5
#property _Value4 float 1
#property _ScreenResolution vector 1 1 0 0
#common
uniform sampler2D _MainTex;
uniform float _TimeX;   // seconds on the effect's clock
uniform float _Value;   // intensity: the share of the way to the centre the smear reaches
uniform float _Value2;  // centre x, 0..1
uniform float _Value3;  // centre y, 0..1
uniform float _Value4;  // blur width
uniform vec4 _ScreenResolution;  // a fifth of the source size: the size of the dither cells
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
#pass "Radial blur"
#ztest Always
#zwrite off
#cull off
#vertex
#fragment
const int kSamples = 12;

void main() {
    vec2 centre = vec2(_Value2, _Value3);
    vec2 toPixel = v_uv - centre;
    float pulse = 0.75 + 0.25 * sin(_TimeX * 6.2831853);
    float reach = clamp(_Value * _Value4 * pulse, 0.0, 1.0);
    // A per-cell offset of the taps turns the steps between samples into fine noise instead of bands.
    vec2 cell = floor(v_uv * _ScreenResolution.xy);
    float dither = fract(sin(dot(cell, vec2(12.9898, 78.233)) + _TimeX) * 43758.5453);
    vec4 sum = vec4(0.0);
    for (int i = 0; i < kSamples; ++i) {
        float t = (float(i) + dither) / float(kSamples);
        sum += texture(_MainTex, centre + toPixel * (1.0 - reach * t));
    }
    o_color = sum / float(kSamples);
}
