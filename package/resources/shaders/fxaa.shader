// Edge smoothing on the final image. A pixel whose neighbourhood's luma contrast passes the threshold is on
// an edge: the edge's direction is found from the 3x3 neighbourhood, the search walks along it both ways
// to its ends, and the pixel samples across the edge by how near it lies to the nearer end. Pixels much
// brighter or darker than their neighbours' average (sub-pixel detail) blend towards that average too.
#shader "Orvane/FXAA"
#property _MainTex texture black
#property _rcpFrame vector 0 0 0 0
#property _rcpFrameOpt vector 0 0 0 0
#common
uniform sampler2D _MainTex;
uniform vec4 _rcpFrame;     // one pixel of the screen: 1 / width, 1 / height
uniform vec4 _rcpFrameOpt;  // two pixels (xy) and half a pixel (zw)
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
#pass "FXAA"
#ztest Always
#zwrite off
#cull off
#vertex
#fragment
const float kEdgeThreshold = 0.125;     // contrast, relative to the brightest neighbour, that makes an edge
const float kEdgeThresholdMin = 0.0312; // and the least contrast that does, for dark areas
const float kSubpixTrim = 0.25;
const float kSubpixCap = 0.75;
const int kSearchSteps = 12;

float Luma(vec3 c) {
    return dot(c, vec3(0.299, 0.587, 0.114));
}

vec3 At(vec2 offset) {
    return texture(_MainTex, v_uv + offset * _rcpFrame.xy).rgb;
}

void main() {
    vec4 centre = texture(_MainTex, v_uv);
    vec3 rgbN = At(vec2(0.0, 1.0));
    vec3 rgbS = At(vec2(0.0, -1.0));
    vec3 rgbE = At(vec2(1.0, 0.0));
    vec3 rgbW = At(vec2(-1.0, 0.0));
    float lumaM = Luma(centre.rgb);
    float lumaN = Luma(rgbN);
    float lumaS = Luma(rgbS);
    float lumaE = Luma(rgbE);
    float lumaW = Luma(rgbW);
    float lumaMax = max(lumaM, max(max(lumaN, lumaS), max(lumaE, lumaW)));
    float lumaMin = min(lumaM, min(min(lumaN, lumaS), min(lumaE, lumaW)));
    float range = lumaMax - lumaMin;
    if (range < max(kEdgeThresholdMin, lumaMax * kEdgeThreshold)) {
        o_color = centre;
        return;
    }

    vec3 rgbNW = At(vec2(-1.0, 1.0));
    vec3 rgbNE = At(vec2(1.0, 1.0));
    vec3 rgbSW = At(vec2(-1.0, -1.0));
    vec3 rgbSE = At(vec2(1.0, -1.0));
    float lumaNW = Luma(rgbNW);
    float lumaNE = Luma(rgbNE);
    float lumaSW = Luma(rgbSW);
    float lumaSE = Luma(rgbSE);

    // Sub-pixel aliasing: how far the centre stands out from the average of its four neighbours.
    float lumaL = (lumaN + lumaS + lumaE + lumaW) * 0.25;
    float blendL = max(0.0, abs(lumaL - lumaM) / range - kSubpixTrim) / (1.0 - kSubpixTrim);
    blendL = min(kSubpixCap, blendL);
    vec3 rgbL = (rgbN + rgbS + rgbE + rgbW + centre.rgb + rgbNW + rgbNE + rgbSW + rgbSE) * (1.0 / 9.0);

    float edgeVert = abs(0.25 * lumaNW - 0.5 * lumaN + 0.25 * lumaNE) + abs(0.5 * lumaW - lumaM + 0.5 * lumaE) +
                     abs(0.25 * lumaSW - 0.5 * lumaS + 0.25 * lumaSE);
    float edgeHorz = abs(0.25 * lumaNW - 0.5 * lumaW + 0.25 * lumaSW) + abs(0.5 * lumaN - lumaM + 0.5 * lumaS) +
                     abs(0.25 * lumaNE - 0.5 * lumaE + 0.25 * lumaSE);
    bool horzSpan = edgeHorz >= edgeVert;
    float lengthSign = horzSpan ? _rcpFrame.y : _rcpFrame.x;
    if (!horzSpan) {
        lumaN = lumaW;
        lumaS = lumaE;
    }
    float gradientN = abs(lumaN - lumaM);
    float gradientS = abs(lumaS - lumaM);
    lumaN = (lumaN + lumaM) * 0.5;
    lumaS = (lumaS + lumaM) * 0.5;
    if (gradientN < gradientS) {
        lumaN = lumaS;
        gradientN = gradientS;
        lengthSign = -lengthSign;
    }

    // Walk along the edge, half a pixel over onto it, until the luma leaves the edge's on both sides.
    vec2 posN = v_uv + (horzSpan ? vec2(0.0, lengthSign * 0.5) : vec2(lengthSign * 0.5, 0.0));
    vec2 posP = posN;
    vec2 step = horzSpan ? vec2(_rcpFrame.x, 0.0) : vec2(0.0, _rcpFrame.y);
    vec2 farStep = horzSpan ? vec2(_rcpFrameOpt.x, 0.0) : vec2(0.0, _rcpFrameOpt.y);
    float threshold = gradientN * 0.25;
    float lumaEndN = lumaN;
    float lumaEndP = lumaN;
    bool doneN = false;
    bool doneP = false;
    posN -= step;
    posP += step;
    for (int i = 0; i < kSearchSteps; ++i) {
        if (!doneN) lumaEndN = Luma(texture(_MainTex, posN).rgb);
        if (!doneP) lumaEndP = Luma(texture(_MainTex, posP).rgb);
        doneN = doneN || abs(lumaEndN - lumaN) >= threshold;
        doneP = doneP || abs(lumaEndP - lumaN) >= threshold;
        if (doneN && doneP) break;
        // Past the first few pixels, longer steps: long edges are found without many more taps.
        vec2 s = i < 4 ? step : farStep;
        if (!doneN) posN -= s;
        if (!doneP) posP += s;
    }
    float dstN = horzSpan ? v_uv.x - posN.x : v_uv.y - posN.y;
    float dstP = horzSpan ? posP.x - v_uv.x : posP.y - v_uv.y;
    bool directionN = dstN < dstP;
    lumaEndN = directionN ? lumaEndN : lumaEndP;
    // Only the end whose luma moves away from the centre's side of the edge pulls the pixel across.
    if (((lumaM - lumaN) < 0.0) == ((lumaEndN - lumaN) < 0.0)) lengthSign = 0.0;
    float spanLength = dstP + dstN;
    float nearest = directionN ? dstN : dstP;
    float offset = (0.5 - nearest / spanLength) * lengthSign;
    vec3 rgbF = texture(_MainTex, v_uv + (horzSpan ? vec2(0.0, offset) : vec2(offset, 0.0))).rgb;
    o_color = vec4(mix(rgbF, rgbL, blendL), centre.a);
}
