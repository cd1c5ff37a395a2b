#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "fpmath/fbool.h"
#include "fpmath/fixlut.h"
#include "fpmath/fp.h"
#include "fpmath/raw_math.h"

namespace FPMath {

// Deterministic scalar functions on fp. Every step is 64-bit integer arithmetic or a fixed table, so every
// device returns the same bits; the order of the multiplications and shifts decides the last bit.
struct fixmath {
    // Angles in radians; reduced to turns for the tables.
    static fp Sin(fp num) { return fp::ParseRaw(fixlut::sin(toTurns(num))); }
    static fp Cos(fp num) { return fp::ParseRaw(fixlut::cos(toTurns(num))); }
    static fp Tan(fp num) { return fp::ParseRaw(fixlut::tan(toTurns(num))); }
    static void SinCos(fp num, fp& sin, fp& cos) { fixlut::sin_cos(toTurns(num), sin.value, cos.value); }

    // num must lie in -1 .. 1 (the tables end there).
    static fp Asin(fp num) { return fp::ParseRaw(fixlut::asin(num.value)); }
    static fp Acos(fp num) { return fp::ParseRaw(fixlut::acos(num.value)); }
    static fp Atan(fp num) { return Atan2(num, fp::_1); }

    // Polynomial arctangent of y/x over the full circle, in -π .. π; Atan2(0, 0) is 0.
    static constexpr fp Atan2(fp y, fp x) {
        const int64_t ax = raw::abs(x.value);
        const int64_t ay = raw::abs(y.value);
        const int64_t hi = ax > ay ? ax : ay;
        const int64_t lo = ax > ay ? ay : ax;
        int64_t t = hi != 0 ? raw::div(int64_t{65536} << 16, hi) : 0;
        t = raw::mulShift(t, lo);
        const int64_t t2 = raw::mulShift(t, t);
        int64_t p = raw::add(_atan2Number2, raw::mulShift(t2, _atan2Number1));
        p = raw::sub(raw::mulShift(p, t2), _atan2Number3);
        p = raw::add(_atan2Number4, raw::mulShift(p, t2));
        p = raw::sub(raw::mulShift(p, t2), _atan2Number5);
        p = raw::add(_atan2Number6, raw::mulShift(p, t2));
        int64_t r = raw::mulShift(p, t);
        if (ax < ay) r = raw::sub(_atan2Number7, r);
        if (x.value < 0) r = raw::sub(_atan2Number8, r);
        if (y.value < 0) r = raw::neg(r);
        return fp::ParseRaw(r);
    }

    // Cheaper arctangent for num in -1 .. 1.
    static constexpr fp AtanApproximated(fp num) {
        const int64_t x = num.value;
        const int64_t a = raw::abs(x);
        const int64_t slope = raw::add(_atanApproximatedNumber1, raw::mulShift(_atanApproximatedNumber2, a));
        const int64_t bend = raw::mulShift(raw::sub(a, 65536), x);
        return fp::ParseRaw(raw::sub(raw::mulShift(fp::pi_quarter.value, x), raw::mulShift(slope, bend)));
    }

    // The integer square root of the raw value, shifted left by 8: 8 significant fraction bits. Negative
    // input has no root and gives 0.
    static fp Sqrt(fp num) {
        if (num.value <= 0) return fp::_0;
        return fp::ParseRaw(static_cast<int64_t>(integerSqrt(static_cast<uint64_t>(num.value)) << 8));
    }

    static fp Rsqrt(fp num) {
        const int64_t root = Sqrt(num).value;
        return fp::ParseRaw(root == 0 ? 0 : (int64_t{1} << 32) / root);
    }

    static constexpr fp Rcp(fp num) { return fp::ParseRaw(raw::div(int64_t{1} << 32, num.value)); }

    // e^num from its series, in integer steps. From 32 on the result is max; from -12 down it is 0.
    static constexpr fp Exp(fp num) {
        const int64_t x = num.value;
        if (x == 0) return fp::_1;
        if (x == fp::_1.value) return fp::e;
        if (x >= 2097152) return fp::max;
        if (x <= -786432) return fp::_0;
        const int64_t a = raw::abs(x);
        const int64_t sum = a < kExpProductWrapsFrom ? expSeries<int64_t>(a) : expSeries<__int128>(a);
        if (x >= 0) return fp::ParseRaw(sum);
        return fp::ParseRaw(sum == 0 ? 0 : raw::div(int64_t{65536} << 16, sum));
    }

    static constexpr fp Floor(fp num) { return fp::ParseRaw(num.value & ~int64_t{0xFFFF}); }
    static constexpr fp Ceil(fp num) {
        if ((num.value & 0xFFFF) == 0) return num;
        return fp::ParseRaw(raw::add(num.value, 65536) & ~int64_t{0xFFFF});
    }
    // Never negative: the fraction of -0.25 is 0.75.
    static constexpr fp Fractions(fp num) { return fp::ParseRaw(num.value & 0xFFFF); }
    // Halves go toward plus infinity: 2.5 gives 3, -2.5 gives -2.
    static constexpr int32_t RoundToInt(fp num) {
        return raw::low32(raw::add(num.value >> 16, (num.value >> 15) & 1));
    }

    static constexpr fp Min(fp a, fp b) { return a.value < b.value ? a : b; }
    static constexpr int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }
    static constexpr int64_t Min(int64_t a, int64_t b) { return a < b ? a : b; }
    static constexpr fp Max(fp a, fp b) { return a.value > b.value ? a : b; }
    static constexpr int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }
    static constexpr int64_t Max(int64_t a, int64_t b) { return a > b ? a : b; }
    static constexpr fp Abs(fp num) { return fp::ParseRaw(raw::abs(num.value)); }

    // The lower bound is tested first, so with min > max a num below min gives min and any other gives max.
    static constexpr fp Clamp(fp num, fp min, fp max) { return clampOrdered(num, min, max); }
    static constexpr int32_t Clamp(int32_t num, int32_t min, int32_t max) {
        return clampOrdered(num, min, max);
    }
    static constexpr int64_t Clamp(int64_t num, int64_t min, int64_t max) {
        return clampOrdered(num, min, max);
    }
    static constexpr fp Clamp01(fp num) { return Clamp(num, fp::_0, fp::_1); }

    static constexpr fp Lerp(fp from, fp to, fp t) { return from + Clamp01(t) * (to - from); }
    static constexpr fbool Lerp(fbool from, fbool to, fp t) { return t > fp::_0_50 ? to : from; }
    static constexpr fp LerpUnclamped(fp from, fp to, fp t) { return from + (to - from) * t; }

    // Interpolates along the shorter way round the circle.
    static constexpr fp LerpAngle(fp from, fp to, fp t) {
        fp d = Repeat(to - from, fp::pi2);
        if (d > fp::pi) d = d - fp::pi2;
        return Lerp(from, from + d, t);
    }

    // value wrapped into 0 .. length.
    static constexpr fp Repeat(fp value, fp length) {
        const int64_t q =
            length.value != 0 ? raw::div(raw::shl(value.value, 16), length.value) & ~int64_t{0xFFFF} : 0;
        const int64_t r = raw::sub(value.value, raw::mulShift(q, length.value));
        if (r < 0) return fp::_0;
        if (r > length.value) return length;
        return fp::ParseRaw(r);
    }

    // Remainder by π, with the sign of the angle.
    static constexpr fp NormalizeRadians(fp angle) {
        return fp::ParseRaw(raw::rem(angle.value, fp::pi.value));
    }

    static constexpr fp Sign(fp num) { return num.value < 0 ? fp::minus_one : fp::_1; }
    static constexpr bool IsOppositeSign(fp a, fp b) { return (a.value < 0) != (b.value < 0); }
    static constexpr fp SetSameSign(fp target, fp reference) {
        return IsOppositeSign(target, reference) ? target * fp::minus_one : target;
    }

    // 2^power as fp; the power is taken modulo 64, so the shift may carry the bit out.
    static constexpr fp Pow2(int32_t power) { return fp::ParseRaw(raw::shl(65536, power & 63)); }

    // Index of the highest set bit (0 for 0), by de Bruijn multiplication.
    static constexpr int32_t BitScanReverse(uint32_t num) {
        num |= num >> 1;
        num |= num >> 2;
        num |= num >> 4;
        num |= num >> 8;
        num |= num >> 16;
        return _bsrLookup[static_cast<uint32_t>(num * 0x07C4ACDDu) >> 27];
    }
    static constexpr int32_t CountLeadingZeroes(uint32_t num) {
        return num == 0 ? 32 : BitScanReverse(num) ^ 31;
    }

  private:
    static constexpr int64_t _atan2Number1 = -883;
    static constexpr int64_t _atan2Number2 = 3767;
    static constexpr int64_t _atan2Number3 = 7945;
    static constexpr int64_t _atan2Number4 = 12821;
    static constexpr int64_t _atan2Number5 = 21822;
    static constexpr int64_t _atan2Number6 = 65536;
    static constexpr int64_t _atan2Number7 = 102943;
    static constexpr int64_t _atan2Number8 = 205887;
    static constexpr int64_t _atanApproximatedNumber1 = 16036;
    static constexpr int64_t _atanApproximatedNumber2 = 4345;
    static constexpr std::array<uint8_t, 32> _bsrLookup = {0,  9,  1,  10, 13, 21, 2,  29, 11, 14, 16,
                                                           18, 22, 25, 3,  30, 8,  12, 20, 28, 15, 17,
                                                           24, 7,  19, 27, 23, 6,  26, 5,  4,  31};

    // Radians to turns: (raw mod 2π) × 1/(2π), strictly inside -65536 .. 65536.
    static constexpr int64_t toTurns(fp num) {
        return raw::mulShift(raw::rem(num.value, fp::pi2.value), fp::one_div_pi2.value);
    }

    template <typename T>
    static constexpr T clampOrdered(T num, T min, T max) {
        if (num < min) return min;
        if (num > max) return max;
        return num;
    }

    // floor(sqrt(x)) exactly: the double root is within one of it, and the two corrections settle the rest.
    // This equals the integer Newton iteration from x/2 + 1 for every positive x.
    static uint64_t integerSqrt(uint64_t x) {
        uint64_t r = static_cast<uint64_t>(std::sqrt(static_cast<double>(x)));
        if (r * r > x)
            --r;
        else if ((r + 1) * (r + 1) <= x)
            ++r;
        return r;
    }

    // From here on the 64-bit product of the series would overflow: those inputs take the wide series.
    // floor(a / n) for 0 <= a < 2^23 and 2 <= n < 128, by multiplication with ceil(2^40 / n): exact, since
    // a × (n × ceil(2^40 / n) − 2^40) stays below 2^40.
    static constexpr std::array<uint64_t, 128> kSeriesReciprocals = [] {
        std::array<uint64_t, 128> table{};
        for (uint64_t n = 1; n < table.size(); ++n)
            table[n] = ((uint64_t{1} << 40) + n - 1) / n;
        return table;
    }();
    static constexpr int64_t seriesQuotient(int64_t a, int n) {
        return static_cast<int64_t>((static_cast<uint64_t>(a) * kSeriesReciprocals[n]) >> 40);
    }

    // Below this argument no product of the series leaves 64 bits; from it on one would wrap.
    static constexpr int64_t kExpProductWrapsFrom = 1572802;

    // sum = 1 + a + a²/2! + ..., each term (a / n) × previous term in fixed point. Small terms end the series
    // after the 15th; larger ones after the 28th. From 24 up the product is taken in 128 bits (the same
    // steps, only wide enough not to wrap); below, 64 bits give the same bits faster. The sum and every term
    // stay well inside 64 bits below 32.
    template <typename Product>
    static constexpr int64_t expSeries(int64_t a) {
        int64_t sum = 65536 + a;
        int64_t term = a;
        for (int n = 2;; ++n) {
            const Product p = static_cast<Product>(seriesQuotient(a, n)) * term;
            sum += static_cast<int64_t>(p >> 16);
            if (p <= 32767999 ? (n > 15 || p < 1310720) : n > 28) return sum;
            term = static_cast<int64_t>(p >> 16);
        }
    }
};

}  // namespace FPMath
