#include <charconv>
#include <cmath>

#include "engine/base/errors.h"
#include "engine/base/invariant_number.h"

namespace engine {

namespace {

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr int kMaxDecimals = 15;

// Values from 2^52 up are whole numbers already.
constexpr double kIntegralFrom = 4503599627370496.0;
// Below 2^40 the scaled product is off by less than 2^-13 from the exact one, so a fraction further than
// 2^-12 from one half decides the rounding by itself.
constexpr double kFastScaledLimit = 1099511627776.0;
constexpr double kTieMargin = 1.0 / 4096;

// Exact rounding through the decimal text: std::to_chars with a precision rounds the exact binary value,
// ties to even, and std::from_chars reads the nearest double back.
double roundThroughText(double value, int decimals) {
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    double rounded = value;
    std::from_chars(text, written.ptr, rounded);
    return rounded;
}

}  // namespace

double RoundToEven(double value, int decimals) {
    if (decimals < 0 || decimals > kMaxDecimals) {
        throw ArgumentOutOfRangeError("Rounding digits must be between 0 and 15, inclusive.", "decimals");
    }
    if (!std::isfinite(value) || std::fabs(value) >= kIntegralFrom) return value;
    const double power = kPowersOfTen[decimals];
    const double scaled = value * power;
    if (std::fabs(scaled) >= kFastScaledLimit) return roundThroughText(value, decimals);
    const double floor = std::floor(scaled);
    const double fraction = scaled - floor;
    if (std::fabs(fraction - 0.5) <= kTieMargin) return roundThroughText(value, decimals);
    const double whole = fraction < 0.5 ? floor : floor + 1;
    // The quotient of two exact integers is the double nearest the rounded decimal; a zero keeps the sign.
    return std::copysign(whole / power, value);
}

}  // namespace engine
