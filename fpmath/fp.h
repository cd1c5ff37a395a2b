#pragma once

#include <any>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "fpmath/raw_math.h"

namespace FPMath {

// Arithmetic types that a 32-bit integer cannot hold exactly: taking one where an fp is expected would drop
// its fraction or its high bits without a word, so only an explicit conversion may take them.
template <class T>
concept NarrowsToInt32 =
    std::is_arithmetic_v<T> && !(std::is_integral_v<T> && std::numeric_limits<T>::digits <= 31);

// Deterministic signed fixed-point number: the raw 64-bit value divided by 65536 (48 integer bits, 16
// fraction bits). Every operation is integer arithmetic that wraps modulo 2^64, so every device computes the
// same bits; division by zero gives 0 and a remainder by zero gives the dividend. Values in usable_min ..
// usable_max can be multiplied without overflow.
struct fp {
    int64_t value = 0;

    static constexpr int SIZE = 8;

    constexpr fp() = default;
    // A whole number: n shifted left by 16. The one implicit conversion: a 32-bit integer always fits.
    constexpr fp(int32_t n) : value(raw::shl(n, 16)) {}
    // fp a = 1.5, or an int64_t, would otherwise convert through the 32-bit integer above and lose its
    // fraction or its high bits: write fp(1.5) or fp(n) (explicit, below) instead.
    template <NarrowsToInt32 T>
    fp(T) = delete;
    // A whole 64-bit number; the shift wraps for magnitudes of 2^47 and beyond.
    constexpr explicit fp(int64_t n) : value(raw::shl(n, 16)) {}
    explicit fp(float f) : value(raw::fromScaled(f)) {}
    // Goes through a 32-bit float first, so that a double and the float it rounds to give the same value.
    explicit fp(double d) : value(raw::fromScaled(static_cast<float>(d))) {}

    static constexpr fp ParseRaw(int64_t rawValue) { return fp(rawValue, RawTag{}); }
    template <std::signed_integral T>
    static constexpr fp Parse(T n) {
        return fp(static_cast<int64_t>(n));
    }

    // Exact decimal reading: the integer part, then at most five fraction digits (further digits are ignored,
    // not rounded). Null or empty text gives 0. Malformed text raises the engine's format error; a value
    // outside the range of fp raises its overflow error.
    static fp Parse(const char* text);
    static fp Parse(std::string_view text);
    // Reads a double in the invariant culture and rounds it to the nearest raw value (halves away from zero).
    // Null text raises the engine's null-argument error.
    static fp ParseUnsafe(const char* text);
    static fp ParseUnsafe(std::string_view text);
    static fp ParseUnsafe(float f) { return fp(f); }

    // The value rounded to five decimals, printed with exactly five: "1.50000", "-0.33333".
    std::string ToString() const;

    constexpr int64_t AsLong() const { return value >> 16; }
    constexpr int32_t AsInt() const { return raw::low32(value >> 16); }
    constexpr float AsFloat() const { return static_cast<float>(value) * (1.0f / 65536.0f); }
    constexpr double AsDouble() const { return static_cast<double>(value) * (1.0 / 65536.0); }
    // Rounded to five decimal places (ties to even), which hides the binary noise of the last fraction bits.
    float AsFloatRounded() const;
    double AsDoubleRounded() const;

    constexpr explicit operator int32_t() const { return AsInt(); }
    constexpr explicit operator int64_t() const { return AsLong(); }
    explicit operator float() const { return AsFloatRounded(); }
    explicit operator double() const { return AsDoubleRounded(); }

    constexpr bool Equals(fp other) const { return value == other.value; }
    bool Equals(const std::any& other) const {
        const fp* held = std::any_cast<fp>(&other);
        return held != nullptr && held->value == value;
    }
    constexpr int CompareTo(fp other) const {
        return value < other.value ? -1 : (value > other.value ? 1 : 0);
    }
    constexpr int32_t GetHashCode() const { return raw::low32(value) ^ raw::low32(value >> 32); }

    friend constexpr bool operator==(const fp& a, const fp& b) = default;
    friend constexpr auto operator<=>(const fp& a, const fp& b) = default;

    constexpr fp operator-() const { return ParseRaw(raw::neg(value)); }
    constexpr fp operator+() const { return *this; }

    friend constexpr fp operator+(fp a, fp b) { return ParseRaw(raw::add(a.value, b.value)); }
    friend constexpr fp operator-(fp a, fp b) { return ParseRaw(raw::sub(a.value, b.value)); }
    friend constexpr fp operator*(fp a, fp b) { return ParseRaw(raw::mulShift(a.value, b.value)); }
    friend constexpr fp operator/(fp a, fp b) { return ParseRaw(raw::div(raw::shl(a.value, 16), b.value)); }
    friend constexpr fp operator%(fp a, fp b) { return ParseRaw(raw::rem(a.value, b.value)); }

    // A 32-bit integer operand stands for the whole number it names, except in a multiplication or a
    // division by it, which scale the raw value directly.
    friend constexpr fp operator+(fp a, int32_t n) { return ParseRaw(raw::add(a.value, raw::shl(n, 16))); }
    friend constexpr fp operator+(int32_t n, fp a) { return ParseRaw(raw::add(raw::shl(n, 16), a.value)); }
    friend constexpr fp operator-(fp a, int32_t n) { return ParseRaw(raw::sub(a.value, raw::shl(n, 16))); }
    friend constexpr fp operator-(int32_t n, fp a) { return ParseRaw(raw::sub(raw::shl(n, 16), a.value)); }
    friend constexpr fp operator*(fp a, int32_t n) { return ParseRaw(raw::mul(a.value, n)); }
    friend constexpr fp operator*(int32_t n, fp a) { return ParseRaw(raw::mul(a.value, n)); }
    friend constexpr fp operator/(fp a, int32_t n) { return ParseRaw(raw::div(a.value, n)); }
    friend constexpr fp operator/(int32_t n, fp a) { return ParseRaw(raw::div(raw::shl(n, 32), a.value)); }
    friend constexpr fp operator%(fp a, int32_t n) { return ParseRaw(raw::rem(a.value, raw::shl(n, 16))); }
    friend constexpr fp operator%(int32_t n, fp a) { return ParseRaw(raw::rem(raw::shl(n, 16), a.value)); }

    // A floating-point or 64-bit operand would silently narrow to the 32-bit forms above (fp::_1 + 0.5 would
    // add 0): convert it explicitly instead.
    template <NarrowsToInt32 T>
    friend fp operator+(fp, T) = delete;
    template <NarrowsToInt32 T>
    friend fp operator+(T, fp) = delete;
    template <NarrowsToInt32 T>
    friend fp operator-(fp, T) = delete;
    template <NarrowsToInt32 T>
    friend fp operator-(T, fp) = delete;
    template <NarrowsToInt32 T>
    friend fp operator*(fp, T) = delete;
    template <NarrowsToInt32 T>
    friend fp operator*(T, fp) = delete;
    template <NarrowsToInt32 T>
    friend fp operator/(fp, T) = delete;
    template <NarrowsToInt32 T>
    friend fp operator/(T, fp) = delete;
    template <NarrowsToInt32 T>
    friend fp operator%(fp, T) = delete;
    template <NarrowsToInt32 T>
    friend fp operator%(T, fp) = delete;

    constexpr fp& operator+=(fp b) { return *this = *this + b; }
    constexpr fp& operator-=(fp b) { return *this = *this - b; }
    constexpr fp& operator*=(fp b) { return *this = *this * b; }
    constexpr fp& operator/=(fp b) { return *this = *this / b; }
    constexpr fp& operator%=(fp b) { return *this = *this % b; }

    // Ordering by raw value: -1, 0 or 1.
    struct Comparer {
        static const Comparer instance;
        constexpr int Compare(fp a, fp b) const { return a.CompareTo(b); }
        constexpr bool operator()(fp a, fp b) const { return a.value < b.value; }
    };
    // Equality of raw values, hashed like GetHashCode.
    struct EqualityComparer {
        static const EqualityComparer instance;
        constexpr bool Equals(fp a, fp b) const { return a.value == b.value; }
        constexpr int32_t GetHashCode(fp a) const { return a.GetHashCode(); }
    };

    static const fp max, min, usable_max, usable_min;
    static const fp _0, _1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _99, _100, _200;
    static const fp _0_01, _0_02, _0_03, _0_04, _0_05, _0_10, _0_20, _0_25, _0_33, _0_50, _0_75, _0_95, _0_99;
    static const fp _1_01, _1_10, _1_50, minus_one;
    static const fp pi, pi2, pi_quarter, pi_half, one_div_pi2, deg2rad, rad2deg, epsilon, e;

  private:
    struct RawTag {};
    constexpr fp(int64_t rawValue, RawTag) : value(rawValue) {}
};

inline constexpr fp::Comparer fp::Comparer::instance{};
inline constexpr fp::EqualityComparer fp::EqualityComparer::instance{};

inline constexpr fp fp::max = ParseRaw(INT64_MAX);
inline constexpr fp fp::min = ParseRaw(INT64_MIN);
inline constexpr fp fp::usable_max = ParseRaw(2147483648LL);
inline constexpr fp fp::usable_min = -usable_max;
inline constexpr fp fp::_0 = fp(0);
inline constexpr fp fp::_1 = fp(1);
inline constexpr fp fp::_2 = fp(2);
inline constexpr fp fp::_3 = fp(3);
inline constexpr fp fp::_4 = fp(4);
inline constexpr fp fp::_5 = fp(5);
inline constexpr fp fp::_6 = fp(6);
inline constexpr fp fp::_7 = fp(7);
inline constexpr fp fp::_8 = fp(8);
inline constexpr fp fp::_9 = fp(9);
inline constexpr fp fp::_10 = fp(10);
inline constexpr fp fp::_99 = fp(99);
inline constexpr fp fp::_100 = fp(100);
inline constexpr fp fp::_200 = fp(200);
// The fractions are derived with truncating integer steps, so several sit one unit below the nearest value.
inline constexpr fp fp::_0_01 = _1 / _100;
inline constexpr fp fp::_0_02 = _0_01 * 2;
inline constexpr fp fp::_0_03 = _0_01 * 3;
inline constexpr fp fp::_0_04 = _0_01 * 4;
inline constexpr fp fp::_0_05 = _0_01 * 5;
inline constexpr fp fp::_0_10 = ParseRaw(65536 / 10);
inline constexpr fp fp::_0_20 = _0_10 * 2;
inline constexpr fp fp::_0_25 = ParseRaw(65536 / 4);
inline constexpr fp fp::_0_33 = ParseRaw(65536 / 3);
inline constexpr fp fp::_0_50 = ParseRaw(65536 / 2);
inline constexpr fp fp::_0_75 = _1 - _0_25;
inline constexpr fp fp::_0_95 = _1 - _0_05;
inline constexpr fp fp::_0_99 = _1 - _0_01;
inline constexpr fp fp::_1_01 = _1 + _0_01;
inline constexpr fp fp::_1_10 = _1 + _0_10;
inline constexpr fp fp::_1_50 = _1 + _0_50;
inline constexpr fp fp::minus_one = fp(-1);
inline constexpr fp fp::pi = ParseRaw(205887);
inline constexpr fp fp::pi2 = pi * 2;
inline constexpr fp fp::pi_quarter = pi * _0_25;
inline constexpr fp fp::pi_half = pi * _0_50;
inline constexpr fp fp::one_div_pi2 = ParseRaw((1LL << 32) / pi2.value);
inline constexpr fp fp::deg2rad = ParseRaw(1143);
inline constexpr fp fp::rad2deg = ParseRaw(3754936);
inline constexpr fp fp::epsilon = ParseRaw(1);
inline constexpr fp fp::e = ParseRaw(178145);

}  // namespace FPMath
