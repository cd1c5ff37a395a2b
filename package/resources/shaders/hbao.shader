// Horizon-based ambient occlusion from the scene depth, blurred across depth edges, and laid over the image.
// Four directions of three steps each: enough for a phone, with the noise texture turning the directions
// per pixel so that the blur hides the pattern.
#shader "Orvane/HBAO"
#keywords __ ORTHOGRAPHIC_PROJECTION_ON
#property _MainTex texture white
#property _HBAOTex texture white
#property _NoiseTex texture gray
#property _CameraDepthTexture texture white
#property _UVToView vector 2 -1 -1 0.5
#property _WorldToCameraMatrix matrix
#property _ClipPlanes vector 0.3 1000 5 0
#property _FullRes_TexelSize vector 1 1 1 1
#property _LayerRes_TexelSize vector 1 1 1 1
#property _TargetScale vector 1 1 1 1
#property _NoiseTexSize float 4
#property _Radius float 100
#property _NegInvRadius2 float -6.25
#property _AngleBias float 0
#property _AOmultiplier float 2
#property _Intensity float 1
#property _MultiBounceInfluence float 0
#property _OffscreenSamplesContrib float 0
#property _MaxDistance float 50
#property _DistanceFalloff float 10
#property _BaseColor color 0 0 0 1
#property _BlurSharpness float 8
#property _MaxRadiusPixels float 64
#property _Threshold float 1
#common
uniform sampler2D _MainTex;
uniform sampler2D _HBAOTex;
uniform sampler2D _NoiseTex;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _UVToView;
uniform vec4 _ClipPlanes;  // near, far, orthographic half-height
uniform vec4 _TargetScale;
uniform float _NoiseTexSize;
uniform float _Radius;  // pixels at unit depth
uniform float _NegInvRadius2;
uniform float _AngleBias;
uniform float _AOmultiplier;
uniform float _Intensity;
uniform float _OffscreenSamplesContrib;
uniform float _MaxDistance;
uniform float _DistanceFalloff;
uniform vec4 _BaseColor;
uniform float _BlurSharpness;
uniform float _MaxRadiusPixels;
uniform float _Threshold;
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

// The depth texture's value at uv: 0 near .. 1 far.
float StoredDepth(vec2 uv) {
    return texture(_CameraDepthTexture, uv).r;
}

// Distance in front of the camera, in world units, of what the depth texture holds at uv.
float ViewDepth(vec2 uv) {
    float stored = StoredDepth(uv);
    float n = _ClipPlanes.x;
    float f = _ClipPlanes.y;
#ifdef ORTHOGRAPHIC_PROJECTION_ON
    return n + stored * (f - n);
#else
    float ndc = stored * 2.0 - 1.0;
    return 2.0 * n * f / (f + n - ndc * (f - n));
#endif
}

// Camera-space position (z forward) of the surface seen at uv.
vec3 ViewPosition(vec2 uv) {
    float z = ViewDepth(uv);
#ifdef ORTHOGRAPHIC_PROJECTION_ON
    vec2 halfSize = vec2(_ClipPlanes.z * _UVToView.x / (2.0 * _UVToView.w), _ClipPlanes.z);
    return vec3((uv * 2.0 - 1.0) * halfSize, z);
#else
    return vec3((uv * _UVToView.xy + _UVToView.zw) * z, z);
#endif
}

float Luminance(vec3 c) {
    return dot(c, vec3(0.2126, 0.7152, 0.0722));
}

// A 7-tap Gaussian along `axis` whose taps lose weight with their depth difference, so occlusion does not
// bleed across silhouettes; the sharper, the less it crosses.
vec4 Blur(vec2 axis) {
    vec2 texel = axis / vec2(textureSize(_MainTex, 0));
    float centreDepth = ViewDepth(v_uv);
    float total = 0.0;
    float weights = 0.0;
    for (int i = -3; i <= 3; ++i) {
        vec2 uv = v_uv + texel * float(i);
        float depthDelta = (ViewDepth(uv) - centreDepth) / max(centreDepth, 1e-4) * _BlurSharpness * 8.0;
        float w = exp(-float(i * i) / 8.0 - depthDelta * depthDelta);
        total += texture(_MainTex, uv).r * w;
        weights += w;
    }
    return vec4(vec3(total / weights), 1.0);
}
#endif
#pass "Occlusion"
#ztest Always
#zwrite off
#cull off
#vertex
#fragment
const int kDirections = 4;
const int kSteps = 3;

// Whether the two neighbours a `step` and two steps ahead go on with the pixel's face better than the two
// behind; a side that runs off the screen never does.
bool ForwardSideFits(vec2 step) {
    vec2 ahead = v_uv + 2.0 * step;
    vec2 behind = v_uv - 2.0 * step;
    if (ahead.x > 1.0 || ahead.y > 1.0) return false;
    if (behind.x < 0.0 || behind.y < 0.0) return true;
    float stored = StoredDepth(v_uv);
    return abs(2.0 * StoredDepth(v_uv + step) - StoredDepth(ahead) - stored) <
           abs(2.0 * StoredDepth(v_uv - step) - StoredDepth(behind) - stored);
}

void main() {
    vec2 texel = 1.0 / vec2(textureSize(_CameraDepthTexture, 0));
    vec3 p = ViewPosition(v_uv);
    if (p.z >= _MaxDistance) {
        o_color = vec4(1.0);
        return;
    }
    // The surface normal from a neighbour on each axis, on the side that goes on with the pixel's own
    // face: where the next two stored depths line up with the pixel's (they do across a flat face, the
    // stored depth being affine on screen). Across a silhouette or a crease only that side does, so both
    // tangents come from one face and a convex edge is not taken for a dent.
    vec2 tx = vec2(texel.x, 0.0);
    vec2 ty = vec2(0.0, texel.y);
    vec3 dx = ForwardSideFits(tx) ? ViewPosition(v_uv + tx) - p : p - ViewPosition(v_uv - tx);
    vec3 dy = ForwardSideFits(ty) ? ViewPosition(v_uv + ty) - p : p - ViewPosition(v_uv - ty);
    vec3 normal = normalize(cross(dx, dy));
    if (normal.z > 0.0) normal = -normal;  // facing the camera

#ifdef ORTHOGRAPHIC_PROJECTION_ON
    float radiusPixels = min(_Radius, _MaxRadiusPixels);
#else
    float radiusPixels = min(_Radius / p.z, _MaxRadiusPixels);
#endif
    vec3 noise = texture(_NoiseTex, gl_FragCoord.xy / _NoiseTexSize).rgb;
    float stepPixels = max(radiusPixels / float(kSteps + 1), 1.0);
    float ao = 0.0;
    for (int d = 0; d < kDirections; ++d) {
        float angle = float(d) * 1.5707963 + atan(noise.g, noise.r);
        vec2 direction = vec2(cos(angle), sin(angle));
        float rayPixels = noise.b * stepPixels + 1.0;
        for (int s = 0; s < kSteps; ++s) {
            // On a texel's centre: a depth interpolated across a silhouette would be a surface that is
            // not there, hovering beside the edge and occluding what lies behind it.
            vec2 uv = (floor((v_uv + direction * rayPixels * texel) / texel) + 0.5) * texel;
            rayPixels += stepPixels;
            if (uv.x < 0.0 || uv.x > 1.0 || uv.y < 0.0 || uv.y > 1.0) {
                ao += _OffscreenSamplesContrib;
                continue;
            }
            vec3 v = ViewPosition(uv) - p;
            float vv = dot(v, v);
            float nv = dot(normal, v) * inversesqrt(max(vv, 1e-8));
            // A sample only occludes from above the surface's tangent plane, and less the further it is.
            ao += clamp(nv - _AngleBias, 0.0, 1.0) * clamp(vv * _NegInvRadius2 + 1.0, 0.0, 1.0);
        }
    }
    ao *= _AOmultiplier * _Intensity / float(kDirections * kSteps);
    float occlusion = clamp(ao, 0.0, 1.0);
    // Fades out towards the far end of the range.
    occlusion *= clamp((_MaxDistance - p.z) / max(_DistanceFalloff, 1e-4), 0.0, 1.0);
    // Surfaces brighter than the threshold (light sources) keep their light; 0 sets no limit.
    if (_Threshold > 0.0 && Luminance(texture(_MainTex, v_uv).rgb) > _Threshold) occlusion = 0.0;
    o_color = vec4(vec3(1.0 - occlusion), 1.0);
}
#pass "Blur across"
#ztest Always
#zwrite off
#cull off
#vertex
#fragment
void main() {
    o_color = Blur(vec2(1.0, 0.0));
}
#pass "Blur down"
#ztest Always
#zwrite off
#cull off
#vertex
#fragment
void main() {
    o_color = Blur(vec2(0.0, 1.0));
}
#pass "Composite"
#ztest Always
#zwrite off
#cull off
#blend One SrcAlpha Zero One
#vertex
#fragment
// Blended over the target: target × ao + base colour × (1 − ao).
void main() {
    float ao = texture(_HBAOTex, v_uv).r;
    o_color = vec4(_BaseColor.rgb * (1.0 - ao), ao);
}
