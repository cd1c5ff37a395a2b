#pragma once

#include <string>
#include <string_view>

namespace engine {

// A format text split into its standard form (one letter and an optional precision, "F2") or flagged as a
// custom pattern ("#,##0.00").
struct NumberFormatSpec {
    static constexpr int kNoPrecision = -1;
    static constexpr int kMaxPrecision = 999;

    bool custom = false;
    char letter = 'G';
    int precision = kNoPrecision;

    // Raises FormatError for a standard precision above kMaxPrecision (it would only build huge texts).
    static NumberFormatSpec Parse(std::string_view format);

    int precisionOr(int fallback) const { return precision == kNoPrecision ? fallback : precision; }
};

// The custom pattern printer: `number` is already the decimal form of the value.
struct DecimalNumber;
void AppendCustomNumber(std::string& out, DecimalNumber number, std::string_view pattern);

// Appends an exponent: the letter, its sign ("-" always, "+" when asked for), and at least `minDigits`
// digits.
void AppendExponent(std::string& out, int exponent, char letter, bool alwaysSigned, int minDigits);

}  // namespace engine
