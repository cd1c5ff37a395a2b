#pragma once

#include <cstdint>
#include <string>

namespace engine {

// A finite number as a string of significant decimal digits: value = 0.d1 d2 ... dn x 10^scale, sign apart.
// The digits have no leading or trailing zeros; zero has no digits at all. Number printing works on this
// form so that every format rounds the same digits the same way.
struct DecimalNumber {
    // Room for every digit of any double written out exactly (at most 767 significant ones); a 64-bit
    // magnitude has 20 digits, a shortest double 17.
    static constexpr int kCapacity = 768;

    char digits[kCapacity];  // only the first `count` are ever read
    int count = 0;
    int scale = 0;
    bool negative = false;
    // Floating-point values keep their sign when they round to zero ("-0.00"); integers never do.
    bool floating = false;

    static DecimalNumber FromDouble(double value);  // finite values only; the shortest round-trip digits
    static DecimalNumber FromFloat(float value);    // finite values only; the float's own shortest digits
    // Finite values only: every digit of the binary value itself, which the shortest digits only approximate
    // (0.1 is 0.1000000000000000055511151231257827...). Exponential formats round these.
    static DecimalNumber FromExact(double value);
    // The same digits as far as rounding them to `decimals` places half away from zero needs: exact when
    // the value has at most decimals + 1 places (where a half can occur), else already rounded to nearest.
    static DecimalNumber FromExactFixed(double value, int decimals);
    static DecimalNumber FromInteger(std::uint64_t magnitude, bool negative);

    bool isZero() const { return count == 0; }
    // The digit at a position counted from the first significant digit, '0' outside the digits.
    char digitAt(int index) const { return index >= 0 && index < count ? digits[index] : '0'; }

    // Keeps the first `keep` digits, rounding half away from zero on the next one. keep <= 0 can round the
    // number up to a single 1 one place higher, or down to zero.
    void roundToDigits(int keep);
    // Keeps `decimals` digits after the decimal point.
    void roundToDecimals(int decimals) { roundToDigits(scale + decimals); }

  private:
    template <class Floating>
    static DecimalNumber FromShortest(Floating value);
    void trimTrailingZeros();
    void parseScientific(const char* first, const char* last);
    void parseFixed(const char* first, const char* last);
    static DecimalNumber FixedDigits(double value, int places);
};

}  // namespace engine
