// Bloom: a thresholded, half-size copy of the image blurred down a chain of smaller levels, summed back up
// and added over the image. Non-finite colours (a NaN or an infinity from HDR drawing) never enter the chain
// and each source texel's brightness is capped, so one extreme pixel glows only where it is; the first level
// thresholds every texel before filtering, so a bright detail does not flicker as the camera moves by a pixel.
#shader "Orvane/Bloom"
#property _MainTex texture black
#property _BloomTex texture black
#property _BlurAmount float 0.5
#property _BloomColor color 1 1 1 1
#property _BloomData vector 1 1 0 10000
#common
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform sampler2D _BloomTex;
uniform vec4 _BloomTex_TexelSize;
uniform float _BlurAmount;
uniform vec4 _BloomColor;
uniform vec4 _BloomData;  // threshold, threshold - knee, 2 * knee, 1 / (4 * knee)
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

vec3 Finite(vec3 c) {
    bvec3 bad = bvec3(isnan(c.r) || isinf(c.r), isnan(c.g) || isinf(c.g), isnan(c.b) || isinf(c.b));
    return max(mix(c, vec3(0.0), bad), vec3(0.0));
}

float Brightness(vec3 c) {
    return max(c.r, max(c.g, c.b));
}

// The soft-knee curve: nothing below threshold - knee, a quadratic ease over the knee, linear above.
vec3 Threshold(vec3 c) {
    float br = Brightness(c);
    float soft = clamp(br - _BloomData.y, 0.0, _BloomData.z);
    soft = soft * soft * _BloomData.w;
    return c * (max(soft, br - _BloomData.x) / max(br, 1e-4));
}

// Four bilinear taps a texel off each diagonal: a 4x4 box of the level above.
vec3 Down(sampler2D tex, vec2 uv, vec2 texel) {
    vec4 d = texel.xyxy * vec4(-1.0, -1.0, 1.0, 1.0);
    return 0.25 * (texture(tex, uv + d.xy).rgb + texture(tex, uv + d.zy).rgb + texture(tex, uv + d.xw).rgb +
                   texture(tex, uv + d.zw).rgb);
}

// A 3x3 tent over the smaller level: smooth growth of each level without blocks.
vec3 Up(sampler2D tex, vec2 uv, vec2 texel) {
    vec4 d = texel.xyxy * vec4(1.0, 1.0, -1.0, 0.0);
    vec3 s = texture(tex, uv - d.xy).rgb;
    s += texture(tex, uv - d.wy).rgb * 2.0;
    s += texture(tex, uv - d.zy).rgb;
    s += texture(tex, uv + d.zw).rgb * 2.0;
    s += texture(tex, uv).rgb * 4.0;
    s += texture(tex, uv + d.xw).rgb * 2.0;
    s += texture(tex, uv + d.zy).rgb;
    s += texture(tex, uv + d.wy).rgb * 2.0;
    s += texture(tex, uv + d.xy).rgb;
    return s * (1.0 / 16.0);
}
#endif
#pass "Threshold"
#ztest Always
#zwrite off
#cull off
#vertex
#fragment
const float kMaxBrightness = 64.0;

void main() {
    // The 4x4 source texels under this texel and its neighbours' halves, each made finite and thresholded
    // on its own before any filtering: a bright detail gives the same light wherever it falls between
    // texels, and a NaN or an infinity never mixes into a neighbour.
    ivec2 size = textureSize(_MainTex, 0);
    ivec2 origin = ivec2(floor(v_uv * vec2(size))) - ivec2(1);
    vec3 sum = vec3(0.0);
    float weights = 0.0;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            ivec2 at = clamp(origin + ivec2(x, y), ivec2(0), size - 1);
            vec3 c = Threshold(Finite(texelFetch(_MainTex, at, 0).rgb));
            // Capped, so that one extreme texel lights no more than its neighbourhood; below the cap the
            // filter is linear and keeps the light the same wherever a detail falls.
            c *= min(1.0, kMaxBrightness / max(Brightness(c), 1e-4));
            float w = (x == 0 || x == 3 ? 0.5 : 1.0) * (y == 0 || y == 3 ? 0.5 : 1.0);
            sum += c * w;
            weights += w;
        }
    }
    o_color = vec4(sum / weights, 1.0);
}
#pass "Down"
#ztest Always
#zwrite off
#cull off
#vertex
#fragment
void main() {
    o_color = vec4(Down(_MainTex, v_uv, _MainTex_TexelSize.xy), 1.0);
}
#pass "Up"
#ztest Always
#zwrite off
#cull off
#vertex
#fragment
void main() {
    // Diffusion: how much of the wider glow below is carried up onto this level's own.
    vec3 level = texture(_MainTex, v_uv).rgb;
    vec3 below = Up(_BloomTex, v_uv, _BloomTex_TexelSize.xy);
    o_color = vec4(level + below * _BlurAmount, 1.0);
}
#pass "Combine"
#ztest Always
#zwrite off
#cull off
#vertex
#fragment
void main() {
    vec4 image = texture(_MainTex, v_uv);
    vec3 glow = Up(_BloomTex, v_uv, _BloomTex_TexelSize.xy) * _BloomColor.rgb;
    o_color = vec4(Finite(image.rgb) + glow, image.a);
}
