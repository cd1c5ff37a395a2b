#pragma once

// A colour with 8-bit channels r, g, b, a (vertex colours, texture pixels).
//
// Conversions to and from Color map 0..255 onto 0..1; from Color each channel is clamped first and rounded
// to the nearest step (halves to even). Lerp truncates toward zero, as 8-bit blends do.

#include <cmath>
#include <cstdint>

#include "engine/math/color.h"
#include "engine/math/mathf.h"

namespace engine {

struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
    explicit Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

    constexpr Color toColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    constexpr bool operator==(const Color32&) const = default;

    static Color32 LerpUnclamped(Color32 x, Color32 y, float t) {
        return {Blend(x.r, y.r, t), Blend(x.g, y.g, t), Blend(x.b, y.b, t), Blend(x.a, y.a, t)};
    }
    static Color32 Lerp(Color32 x, Color32 y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }

  private:
    static uint8_t ToByte(float channel) {
        return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
    }
    // Beyond 0..1 the blend wraps modulo 256, like the byte it lands in.
    static uint8_t Blend(uint8_t from, uint8_t to, float t) {
        float value = static_cast<float>(from) + static_cast<float>(to - from) * t;
        return static_cast<uint8_t>(static_cast<uint32_t>(Mathf::detail::SaturateToInt(std::trunc(value))));
    }
};

}  // namespace engine
