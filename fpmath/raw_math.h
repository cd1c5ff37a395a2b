#pragma once

#include <concepts>
#include <cstdint>

// Wrap-around integer steps on raw fixed-point values. Every device must compute the same bits, so overflow
// wraps modulo 2^64 (computed through unsigned types: signed overflow is undefined in C++), right shifts are
// arithmetic, and no division can trap.
namespace FPMath::raw {

constexpr int64_t add(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
constexpr int64_t sub(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}
constexpr int64_t neg(int64_t a) {
    return static_cast<int64_t>(0 - static_cast<uint64_t>(a));
}
constexpr int64_t mul(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}
constexpr int64_t shl(int64_t a, int shift) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) << shift);
}
constexpr int64_t abs(int64_t a) {
    return a < 0 ? neg(a) : a;
}

// The fixed-point product: 64-bit wrapping product, then an arithmetic shift (rounds toward minus infinity).
constexpr int64_t mulShift(int64_t a, int64_t b) {
    return mul(a, b) >> 16;
}

// Quotient truncated toward zero; 0 for a zero divisor; the most negative value divided by -1 wraps to
// itself.
constexpr int64_t div(int64_t a, int64_t b) {
    if (b == 0) return 0;
    if (b == -1) return neg(a);
    return a / b;
}

// Remainder with the sign of the dividend; the dividend itself for a zero divisor.
constexpr int64_t rem(int64_t a, int64_t b) {
    if (b == 0) return a;
    if (b == -1) return 0;
    return a % b;
}

constexpr int32_t low32(int64_t a) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(a)));
}

// One step of the component hash of the vectors: h × 397 XOR the next hash, in 32-bit wrap-around.
constexpr int32_t hashStep(int32_t h, int32_t next) {
    return static_cast<int32_t>(static_cast<uint32_t>(h) * 397u) ^ next;
}

// Rounds x × 65536 to the nearest raw value, halves away from zero, in the precision of T. Values outside the
// range saturate and NaN gives 0, so that no device depends on its own conversion rule. The scaling by 65536
// is exact, so a fused multiply-add cannot change the result either.
template <std::floating_point T>
int64_t fromScaled(T x) {
    const T scaled = x * T(65536) + (x < 0 ? T(-0.5) : T(0.5));
    if (scaled != scaled) return 0;  // NOLINT(misc-redundant-expression): only NaN differs from itself
    if (scaled >= T(9223372036854775808.0)) return INT64_MAX;
    if (scaled <= T(-9223372036854775808.0)) return INT64_MIN;
    return static_cast<int64_t>(scaled);
}

}  // namespace FPMath::raw
