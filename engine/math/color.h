#pragma once

// A colour with float channels r, g, b, a, normally 0..1 (HDR colours go above 1).
//
// Conventions of engine/math: channel values are stored as authored (gamma space unless a caller converts);
// linear() and gamma() apply the sRGB transfer curve to r, g and b and keep alpha. Lerp clamps t to 0..1.
// operator== is approximate, like Vector4's; Exactly compares bits.

#include <stdexcept>

#include "engine/math/mathf.h"
#include "engine/math/vector4.h"

namespace engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr explicit Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr Vector4 toVector4() const { return {r, g, b, a}; }

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    // The warmer yellow game palettes use, not pure (1, 1, 0).
    static constexpr Color yellow() { return {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }

    float& operator[](int index) {
        switch (index) {
            case 0:
                return r;
            case 1:
                return g;
            case 2:
                return b;
            case 3:
                return a;
            default:
                throw std::out_of_range("Invalid Color index!");
        }
    }
    float operator[](int index) const { return const_cast<Color&>(*this)[index]; }

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Channel by channel (tinting).
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float d) const { return {r * d, g * d, b * d, a * d}; }
    constexpr Color operator/(float d) const { return {r / d, g / d, b / d, a / d}; }
    friend constexpr Color operator*(float d, Color c) { return c * d; }

    constexpr bool operator==(Color o) const { return toVector4() == o.toVector4(); }
    constexpr bool Exactly(Color o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }

    static constexpr Color LerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }
    static Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }

    // This colour converted from gamma to linear space (alpha unchanged).
    Color linear() const {
        return {Mathf::GammaToLinearSpace(r), Mathf::GammaToLinearSpace(g), Mathf::GammaToLinearSpace(b), a};
    }
    // This colour converted from linear to gamma space (alpha unchanged).
    Color gamma() const {
        return {Mathf::LinearToGammaSpace(r), Mathf::LinearToGammaSpace(g), Mathf::LinearToGammaSpace(b), a};
    }
    // The engine's standard conversions between the two spaces (the engine draws in gamma space; lighting
    // maths wants linear values).
    static Color GammaToLinear(Color c) { return c.linear(); }
    static Color LinearToGamma(Color c) { return c.gamma(); }
    // Perceived brightness.
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    float maxColorComponent() const { return std::fmax(std::fmax(r, g), b); }

    // Hue, saturation and value, each 0..1.
    static void RGBToHSV(Color rgb, float& h, float& s, float& v);
    // An opaque colour from hue (wrapped into 0..1), saturation and value (clamped to 0..1).
    static Color HSVToRGB(float h, float s, float v);
};

}  // namespace engine
