#pragma once

// Scalar helpers of the engine's float maths.
//
// Conventions shared by every header of engine/math: left-handed coordinates with Y up, X right and Z
// forward; angles in the API are degrees; Euler rotations apply Z first, then X, then Y; matrices act on
// column vectors (matrix * vector); interpolations named Lerp clamp their parameter to 0..1, the Unclamped
// variants do not.
//
// Float-to-int conversions round as named (Round and RoundToInt send halves to the even neighbour) and
// saturate: values beyond the int32 range give INT32_MIN or INT32_MAX, NaN gives 0, never undefined
// behaviour.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
// The smallest positive float (a denormal), used as the absolute floor of Approximately.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

inline float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}
inline int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
}
inline float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
// Where value lies between a and b, as 0..1 (0 when a == b).
inline float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

// t wrapped into [0, length).
inline float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// t bounced back and forth between 0 and length.
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
// Shortest signed difference between two angles in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
}
// Lerp that goes the short way round the circle.
inline float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

// Hermite ease between from and to as t goes 0..1 (clamped).
inline float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

// Equality up to float precision, relative to the operands' size.
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

// 1 for zero and positive values, -1 for negative ones.
inline float Sign(float f) {
    return f >= 0.0f ? 1.0f : -1.0f;
}

// Nearest integral value, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
inline float Round(float f) {
    return std::nearbyint(f);
}

namespace detail {
inline int SaturateToInt(float integral) {
    if (std::isnan(integral)) return 0;
    if (integral <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    if (integral >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    return static_cast<int>(integral);
}
}  // namespace detail

inline int CeilToInt(float f) {
    return detail::SaturateToInt(std::ceil(f));
}
inline int FloorToInt(float f) {
    return detail::SaturateToInt(std::floor(f));
}
inline int RoundToInt(float f) {
    return detail::SaturateToInt(std::nearbyint(f));
}

// The sRGB transfer curve, channel by channel (0..1).
inline float GammaToLinearSpace(float value) {
    if (value <= 0.04045f) return value / 12.92f;
    return std::pow((value + 0.055f) / 1.055f, 2.4f);
}
inline float LinearToGammaSpace(float value) {
    if (value <= 0.0031308f) return value * 12.92f;
    return 1.055f * std::pow(value, 1.0f / 2.4f) - 0.055f;
}

inline bool IsPowerOfTwo(int value) {
    return value > 0 && (value & (value - 1)) == 0;
}
// Smallest power of two not below value (0 and negatives give 0; beyond 2^30 saturates at 2^30).
inline int NextPowerOfTwo(int value) {
    if (value <= 0) return 0;
    uint32_t v = static_cast<uint32_t>(value) - 1u;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return v >= (1u << 30) ? (1 << 30) : static_cast<int>(v + 1u);
}

}  // namespace engine::Mathf
