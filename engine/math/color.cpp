/*
 * Converts colours between RGB and hue, saturation and value by cutting the hue circle into six
 * sectors. Alpha is dropped on the way to HSV and comes back as 1.
 */
#include "engine/math/color.h"

#include <cmath>

namespace engine {

void Color::RGBToHSV(Color rgb, float& h, float& s, float& v) {
    float max = rgb.maxColorComponent();
    float min = std::fmin(std::fmin(rgb.r, rgb.g), rgb.b);
    float delta = max - min;
    v = max;
    s = max > 0.0f ? delta / max : 0.0f;
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    float sector;
    if (max == rgb.r) {
        sector = (rgb.g - rgb.b) / delta;
    } else if (max == rgb.g) {
        sector = 2.0f + (rgb.b - rgb.r) / delta;
    } else {
        sector = 4.0f + (rgb.r - rgb.g) / delta;
    }
    // The red sector can be negative, so the hue is wrapped: (1, 0, 0.5) gives sector -0.5 and hue
    // about 0.917.
    h = Mathf::Repeat(sector / 6.0f, 1.0f);
}

Color Color::HSVToRGB(float h, float s, float v) {
    h = Mathf::Repeat(h, 1.0f) * 6.0f;
    s = Mathf::Clamp01(s);
    v = Mathf::Clamp01(v);
    float sector = std::floor(h);
    float f = h - sector;
    float p = v * (1.0f - s);
    float q = v * (1.0f - s * f);
    float t = v * (1.0f - s * (1.0f - f));
    // A tiny negative hue can round up to exactly 6 after wrapping; the modulo sends it to sector
    // 0, red.
    switch (static_cast<int>(sector) % 6) {
        case 0:
            return {v, t, p};
        case 1:
            return {q, v, p};
        case 2:
            return {p, v, t};
        case 3:
            return {p, q, v};
        case 4:
            return {t, p, v};
        default:
            return {v, p, q};
    }
}

}  // namespace engine
