#include "engine/base/internal/decimal_number.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>

namespace engine {

namespace {

int parseExponent(const char* first, const char* last) {
    int exponent = 0;
    std::from_chars(*first == '+' ? first + 1 : first, last, exponent);
    return exponent;
}

}  // namespace

// std::to_chars in scientific form without a precision gives the shortest digits that read back to the same
// value: "d.ddde+XX". This turns that text into the digit string and the scale.
void DecimalNumber::parseScientific(const char* first, const char* last) {
    if (*first == '-') {
        negative = true;
        ++first;
    }
    const char* p = first;
    for (; p != last && *p != 'e'; ++p) {
        if (*p != '.') digits[count++] = *p;
    }
    const int exponent = p == last ? 0 : parseExponent(p + 1, last);
    scale = exponent + 1;
    trimTrailingZeros();
}

template <class Floating>
DecimalNumber DecimalNumber::FromShortest(Floating value) {
    DecimalNumber number;
    number.floating = true;
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    number.parseScientific(text, result.ptr);
    number.negative = std::signbit(value);
    return number;
}

// "ddd.ddd" as printed with every fraction digit the value has: the significant digits and the scale.
void DecimalNumber::parseFixed(const char* first, const char* last) {
    if (*first == '-') {
        negative = true;
        ++first;
    }
    const char* point = std::find(first, last, '.');
    scale = static_cast<int>(point - first);
    for (const char* p = first; p != last; ++p) {
        if (*p == '.') continue;
        if (count == 0 && *p == '0') {
            --scale;  // a leading zero, before or after the point, moves the first digit one place down
            continue;
        }
        digits[count++] = *p;
    }
    trimTrailingZeros();
}

namespace {

// How many decimal places the value has when written out exactly: value = odd mantissa × 2^exponent, and a
// negative power of two has exactly -exponent places.
int ExactPlaces(double value) {
    if (value == 0) return 0;
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    exponent += std::countr_zero(mantissa) - 53;
    return exponent < 0 ? -exponent : 0;
}

}  // namespace

DecimalNumber DecimalNumber::FixedDigits(double value, int places) {
    DecimalNumber number;
    number.floating = true;
    // 309 integer digits at most, 1074 places at most, a sign and a point.
    char text[1400];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, places);
    number.parseFixed(text, result.ptr);
    number.negative = std::signbit(value);
    return number;
}

DecimalNumber DecimalNumber::FromExact(double value) {
    return FixedDigits(value, ExactPlaces(value));
}

DecimalNumber DecimalNumber::FromExactFixed(double value, int decimals) {
    const int places = ExactPlaces(value);
    // With more places than decimals + 1 the value cannot lie on a half, so printing it correctly rounded to
    // nearest gives what rounding its exact digits half away from zero would.
    return FixedDigits(value, places <= decimals + 1 ? places : decimals);
}

DecimalNumber DecimalNumber::FromDouble(double value) {
    return FromShortest(value);
}
DecimalNumber DecimalNumber::FromFloat(float value) {
    return FromShortest(value);
}

DecimalNumber DecimalNumber::FromInteger(std::uint64_t magnitude, bool negative) {
    DecimalNumber number;
    const auto result = std::to_chars(number.digits, number.digits + kCapacity, magnitude);
    number.count = static_cast<int>(result.ptr - number.digits);
    number.scale = number.count;
    number.negative = negative && magnitude != 0;
    number.trimTrailingZeros();
    return number;
}

void DecimalNumber::trimTrailingZeros() {
    while (count > 0 && digits[count - 1] == '0')
        --count;
    if (count == 0) {
        scale = 0;
        if (!floating) negative = false;
    }
}

void DecimalNumber::roundToDigits(int keep) {
    if (keep >= count) return;
    if (keep < 0) {
        count = 0;
        trimTrailingZeros();
        return;
    }
    const bool up = digits[keep] >= '5';
    count = keep;
    if (up) {
        int i = keep - 1;
        while (i >= 0 && digits[i] == '9')
            --i;
        if (i < 0) {
            digits[0] = '1';
            count = 1;
            ++scale;
        } else {
            ++digits[i];
            count = i + 1;
        }
    }
    trimTrailingZeros();
}

}  // namespace engine
