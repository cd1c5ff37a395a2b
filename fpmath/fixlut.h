#pragma once

#include <array>
#include <cstdint>

#include "fpmath/fp.h"
#include "fpmath/raw_math.h"

namespace FPMath {

namespace detail {
struct LookupTables {
    std::array<int32_t, 513> sin;
    std::array<int32_t, 1026> sinCos;
    std::array<int32_t, 513> tan;
    std::array<int32_t, 65537> asin;
};
// Built once, from double-precision sin, cos, tan and asin rounded to the nearest integer: no entry lies
// close enough to a half for two correct libraries to round it differently.
const LookupTables& buildLookupTables();
[[noreturn]] void throwOutsideTable();
}  // namespace detail

// Lookup tables of the trigonometric functions and the table-driven primitives on raw values. Angles are in
// turns: a Q16 fraction of a full circle (65536 is one turn), one table step being 128 units (1/512 turn).
struct fixlut {
    static constexpr int64_t FRACTIONS_COUNT = 5;
    static constexpr int64_t PRECISION = 16;
    static constexpr int64_t SHIFT = 7;
    static constexpr int64_t PI = 205887;
    static constexpr int64_t ONE = 65536;
    static constexpr int64_t HALF = 32768;
    static constexpr int64_t ZERO = 0;

    // sin(2π·i/512) × 65536, i = 0 .. 512.
    static const std::array<int32_t, 513>& SinLut() { return tables().sin; }
    // Pairs of sine and cosine for i = 0 .. 512: entry 2i the sine, entry 2i + 1 the cosine.
    static const std::array<int32_t, 1026>& SinCosLut() { return tables().sinCos; }
    // tan(2π·i/512) × 65536, the poles (i = 128, 384) holding the most negative 32-bit value.
    static const std::array<int32_t, 513>& TanLut() { return tables().tan; }
    // asin(i/65536) × 65536, i = 0 .. 65536.
    static const std::array<int32_t, 65537>& AsinLut() { return tables().asin; }

    // Interpolated sine of an angle in turns, |value| <= 65535; odd in value.
    static int64_t sin(int64_t value) {
        const int64_t r = interpolate(tables().sin.data(), lookupIndex(value, 65535));
        return value < 0 ? raw::neg(r) : r;
    }

    // Interpolated cosine: the sine a quarter turn further on; even in value, |value| < 114688.
    static int64_t cos(int64_t value) {
        uint64_t m = lookupIndex(value, 114687) + 16384;
        if (m >= 65536) m -= 65536;
        return interpolate(tables().sin.data(), m);
    }

    // Interpolated tangent, |value| <= 65535; odd in value. Near the poles it interpolates towards the pole
    // entries and means nothing.
    static int64_t tan(int64_t value) {
        const int64_t r = interpolate(tables().tan.data(), lookupIndex(value, 65535));
        return value < 0 ? raw::neg(r) : r;
    }

    // Sine and cosine at once from the interleaved table, |value| <= 65535.
    static void sin_cos(int64_t value, int64_t& sin, int64_t& cos) {
        const uint64_t m = lookupIndex(value, 65535);
        const int32_t* pair = tables().sinCos.data() + 2 * (m >> SHIFT);
        const int64_t s = interpolateStep(pair[0], pair[2], m);
        cos = interpolateStep(pair[1], pair[3], m);
        sin = value < 0 ? raw::neg(s) : s;
    }

    // Arcsine of a raw value in -1 .. 1 (|value| <= 65536), odd in value.
    static int64_t asin(int64_t value) {
        const int64_t r = tables().asin[lookupIndex(value, 65536)];
        return value < 0 ? raw::neg(r) : r;
    }

    // π/2 − asin(value). π/2 is one unit below the last arcsine entry, so acos of 1 is −1 raw.
    static int64_t acos(int64_t value) {
        const int64_t r = tables().asin[lookupIndex(value, 65536)];
        return value < 0 ? fp::pi_half.value + r : fp::pi_half.value - r;
    }

  private:
    static const detail::LookupTables& tables() {
        static const detail::LookupTables& built = detail::buildLookupTables();
        return built;
    }

    // |value| as an unsigned index, which must not pass the last usable entry.
    static uint64_t lookupIndex(int64_t value, uint64_t last) {
        const uint64_t m = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
        if (m > last) detail::throwOutsideTable();
        return m;
    }

    // lo + f × (hi − lo), f the position of m inside its step as a Q16 fraction. The difference wraps in 32
    // bits (it does at the tangent's poles).
    static int64_t interpolateStep(int32_t lo, int32_t hi, uint64_t m) {
        const int64_t f = static_cast<int64_t>((m & 127) << 9);
        const int32_t d = static_cast<int32_t>(static_cast<uint32_t>(hi) - static_cast<uint32_t>(lo));
        return lo + ((f * d) >> 16);
    }

    static int64_t interpolate(const int32_t* table, uint64_t m) {
        const uint64_t i = m >> SHIFT;
        return interpolateStep(table[i], table[i + 1], m);
    }
};

}  // namespace FPMath
