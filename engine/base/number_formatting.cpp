// Standard numeric formats over the decimal form of a number.

#include <charconv>
#include <cmath>

#include "engine/base/errors.h"
#include "engine/base/internal/decimal_number.h"
#include "engine/base/internal/number_format_spec.h"
#include "engine/base/invariant_number.h"

namespace engine {

namespace {

// Shortest digits beyond this many integer places switch "G" to scientific notation, so that 1E+15 does not
// print as sixteen digits while 123456789012345 still prints whole.
constexpr int kDoubleGeneralDigits = 15;
// The same switch point for floats: 1E+07f has scale 8 and goes scientific, while 1234567f has
// scale 7 and prints whole.
constexpr int kFloatGeneralDigits = 7;
// Integers print whole in "G" up to this many digits: every 64-bit one does.
constexpr int kIntegerGeneralDigits = 24;

constexpr int kDefaultDecimals = 2;     // "F", "N", "P", "C" without a precision
constexpr int kDefaultExponential = 6;  // "E" without a precision

// Compares against ASCII ranges directly, because the <cctype> functions consult the C locale and
// are undefined for negative char values.
bool isAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Both callers raise this before anything has been appended, so a refused specifier leaves the
// output text as it was.
[[noreturn]] void invalidSpecifier(char letter) {
    throw FormatError(std::string("Format specifier '") + letter + "' was invalid.");
}

// The integer part with an optional "," every three digits.
void appendIntegerPart(std::string& out, const DecimalNumber& n, bool grouped) {
    // A scale of zero or less means the value is below 1, zero included, and still needs its one
    // digit before the point.
    if (n.scale <= 0) {
        out += '0';
        return;
    }
    for (int i = 0; i < n.scale; ++i) {
        // digitAt supplies the zeros that trimming removed: 1200 is held as "12" with scale 4, so
        // positions 2 and 3 read '0'.
        out += n.digitAt(i);
        const int remaining = n.scale - 1 - i;
        if (grouped && remaining > 0 && remaining % 3 == 0) out += ',';
    }
}

// Expects a number already rounded to `decimals`; further digits would simply be cut off.
// Positions before the first digit read '0', so 0.05 ("5", scale -1) with two decimals reads
// positions -1 and 0 and gives ".05".
void appendFraction(std::string& out, const DecimalNumber& n, int decimals) {
    if (decimals <= 0) return;
    out += '.';
    for (int i = 0; i < decimals; ++i)
        out += n.digitAt(n.scale + i);
}

void appendSign(std::string& out, const DecimalNumber& n) {
    if (n.negative) out += '-';
}

void appendFixed(std::string& out, DecimalNumber& n, int decimals, bool grouped) {
    // Rounding must come before the integer part is written, since a carry can lengthen it: 9.96
    // to one decimal turns "996", scale 1 into "1", scale 2 and prints as 10.0.
    n.roundToDecimals(decimals);
    appendSign(out, n);
    appendIntegerPart(out, n, grouped);
    appendFraction(out, n, decimals);
}

void appendScientific(std::string& out, DecimalNumber& n, int decimals, char letter) {
    // One digit stands before the point, hence the extra one. A carry also raises the scale, so
    // the exponent is read only afterwards: 9.96 with one decimal becomes 1.0E+001.
    n.roundToDigits(decimals + 1);
    appendSign(out, n);
    out += n.digitAt(0);
    if (decimals > 0) {
        out += '.';
        for (int i = 1; i <= decimals; ++i)
            out += n.digitAt(i);
    }
    // The scale puts the point before the first digit and the text puts it after, hence scale - 1.
    // Zero has scale 0 and would otherwise print an exponent of -1.
    AppendExponent(out, n.isZero() ? 0 : n.scale - 1, letter == 'e' ? 'e' : 'E', true, 3);
}

// "G": the significant digits alone, in plain notation unless the decimal point would sit more than
// `maxDigits` places to the right of the first digit or more than three zeros to its left.
void appendGeneral(std::string& out, DecimalNumber& n, int precision, int shortestDigits, char letter) {
    int maxDigits;
    if (precision > 0) {
        n.roundToDigits(precision);
        maxDigits = precision;
    } else {
        // Without a precision nothing may be rounded away, so a number with more digits than the
        // usual limit raises the limit: the sixteen digits of 1234567890123456 have scale 16 and
        // still print whole.
        maxDigits = n.count > shortestDigits ? n.count : shortestDigits;
    }
    appendSign(out, n);
    // 0.0001 has scale -3 and stays plain; 0.00001 has scale -4 and prints as 1E-05. With "G2",
    // 1234 rounds to "12", scale 4, which exceeds 2 and gives 1.2E+03. Zero has scale 0 and is
    // always plain, so the scientific branch can rely on a first digit.
    const bool scientific = n.scale > maxDigits || n.scale < -3;
    if (!scientific) {
        appendIntegerPart(out, n, false);
        if (n.count > n.scale) {
            out += '.';
            // A negative scale counts the zeros between the point and the first digit: 0.0012 is
            // "12" with scale -2, giving "0." then "00" then "12".
            for (int i = n.scale < 0 ? n.scale : 0; i < 0; ++i)
                out += '0';
            for (int i = n.scale > 0 ? n.scale : 0; i < n.count; ++i)
                out += n.digits[i];
        }
        return;
    }
    out += n.digits[0];
    if (n.count > 1) {
        out += '.';
        out.append(n.digits + 1, n.digits + n.count);
    }
    AppendExponent(out, n.scale - 1, letter == 'g' ? 'e' : 'E', true, 2);
}

void appendPercent(std::string& out, DecimalNumber& n, int decimals) {
    // Moving the scale multiplies by 100 exactly, before any rounding. Zero must keep scale 0, or
    // its integer part would print as "00".
    if (!n.isZero()) n.scale += 2;
    appendFixed(out, n, decimals, true);
    out += " %";
}

void appendCurrency(std::string& out, DecimalNumber& n, int decimals) {
    // The sign is taken after rounding and then cleared, so that appendFixed writes no minus
    // inside the parentheses. Its own rounding to the same decimals then changes nothing.
    n.roundToDecimals(decimals);
    const bool parenthesised = n.negative;
    n.negative = false;
    out += parenthesised ? "(\xC2\xA4" : "\xC2\xA4";  // the invariant currency sign
    appendFixed(out, n, decimals, true);
    if (parenthesised) out += ')';
}

// Every standard format that works from the decimal form; "D" and "X" are the integers' own.
void appendStandard(std::string& out, DecimalNumber& n, const NumberFormatSpec& numberFormat,
                    int shortestDigits) {
    switch (upper(numberFormat.letter)) {
        case 'F':
            return appendFixed(out, n, numberFormat.precisionOr(kDefaultDecimals), false);
        case 'N':
            return appendFixed(out, n, numberFormat.precisionOr(kDefaultDecimals), true);
        case 'E':
            return appendScientific(out, n, numberFormat.precisionOr(kDefaultExponential),
                                    numberFormat.letter);
        case 'G':
            return appendGeneral(out, n, numberFormat.precisionOr(0), shortestDigits, numberFormat.letter);
        case 'R':
            // Any precision given with "R" is ignored, since rounding could lose the round trip;
            // the letter only selects the case of the exponent.
            return appendGeneral(out, n, 0, shortestDigits, numberFormat.letter == 'r' ? 'g' : 'G');
        case 'P':
            return appendPercent(out, n, numberFormat.precisionOr(kDefaultDecimals));
        case 'C':
            return appendCurrency(out, n, numberFormat.precisionOr(kDefaultDecimals));
        default:
            invalidSpecifier(numberFormat.letter);
    }
}

// Fixed-point and exponential text shows a given number of places, and past the shortest digits those must
// be the value's own, not zeros: 0.1 with twenty places is 0.10000000000000000555, and 1.005 (really
// 1.00499999...) rounds to 1.00. The other formats start from the shortest round-trip digits.
template <class Floating>
DecimalNumber digitsFor(Floating value, const NumberFormatSpec& numberFormat) {
    const char letter = numberFormat.custom ? '\0' : upper(numberFormat.letter);
    const auto exact = static_cast<double>(value);  // a float widens exactly
    // The decimals here must match those appendStandard prints, because FromExactFixed may already
    // have rounded to them. "C" and "P" take the shortest digits instead, so 1.005 gives 1.01
    // under "C2" but 1.00 under "F2".
    if (letter == 'F' || letter == 'N')
        return DecimalNumber::FromExactFixed(exact, numberFormat.precisionOr(kDefaultDecimals));
    if (letter == 'E') return DecimalNumber::FromExact(exact);
    // A float needs its own shortest digits: widened to double first, 0.1f would print as
    // 0.10000000149011612.
    if constexpr (std::is_same_v<Floating, float>) {
        return DecimalNumber::FromFloat(value);
    } else {
        return DecimalNumber::FromDouble(value);
    }
}

void appendNonFinite(std::string& out, bool nan, bool negative) {
    out += nan ? "NaN" : negative ? "-Infinity" : "Infinity";
}

template <class Floating>
void appendFloating(std::string& out, Floating value, std::string_view format, int shortestDigits) {
    const NumberFormatSpec numberFormat = NumberFormatSpec::Parse(format);
    if (!numberFormat.custom && (upper(numberFormat.letter) == 'D' || upper(numberFormat.letter) == 'X'))
        invalidSpecifier(numberFormat.letter);
    // The decimal form takes finite values only, so infinities and NaN leave here, whatever
    // precision or pattern was asked for.
    if (!std::isfinite(value)) return appendNonFinite(out, std::isnan(value), value < 0);
    DecimalNumber n = digitsFor(value, numberFormat);
    if (numberFormat.custom) return AppendCustomNumber(out, n, format);
    appendStandard(out, n, numberFormat, shortestDigits);
}

void appendDecimalDigits(std::string& out, std::uint64_t magnitude, bool negative, int minDigits) {
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, magnitude);
    if (negative) out += '-';
    // The minimum width counts digits and not the sign: -5 with "D3" is -005.
    for (auto width = result.ptr - text; width < minDigits; ++width)
        out += '0';
    out.append(text, result.ptr);
}

void appendHex(std::string& out, std::uint64_t bits, int minDigits, bool upperCase) {
    char text[24];
    auto result = std::to_chars(text, text + sizeof text, bits, 16);
    if (upperCase) {
        for (char* p = text; p != result.ptr; ++p)
            *p = upper(*p);
    }
    // Padding is with zeros even for negative values: an 8-bit -1 with "X4" is 00FF.
    for (auto width = result.ptr - text; width < minDigits; ++width)
        out += '0';
    out.append(text, result.ptr);
}

}  // namespace

void AppendExponent(std::string& out, int exponent, char letter, bool alwaysSigned, int minDigits) {
    out += letter;
    if (exponent < 0) {
        out += '-';
    } else if (alwaysSigned) {
        out += '+';
    }
    char text[16];
    // Widened before negating, so that the lowest int has a defined magnitude.
    const long long magnitude = exponent < 0 ? -static_cast<long long>(exponent) : exponent;
    const auto result = std::to_chars(text, text + sizeof text, magnitude);
    for (auto width = result.ptr - text; width < minDigits; ++width)
        out += '0';
    out.append(text, result.ptr);
}

NumberFormatSpec NumberFormatSpec::Parse(std::string_view format) {
    NumberFormatSpec numberFormat;
    if (format.empty()) return numberFormat;
    numberFormat.custom = !isAsciiLetter(format[0]);
    // One non-digit after the letter makes the whole text a custom pattern, so "F2" is standard
    // and "F2x" is not.
    for (std::size_t i = 1; !numberFormat.custom && i < format.size(); ++i)
        numberFormat.custom = !isDigit(format[i]);
    if (numberFormat.custom) return numberFormat;
    numberFormat.letter = format[0];
    if (format.size() == 1) return numberFormat;
    // Replaces the kNoPrecision marker, which would spoil the sum below. A lone letter keeps the
    // marker, which is how "F" gets two decimals and "F0" none.
    numberFormat.precision = 0;
    for (std::size_t i = 1; i < format.size(); ++i) {
        numberFormat.precision = numberFormat.precision * 10 + (format[i] - '0');
        // Checked after each digit, so the value never passes 9999 and a long digit run cannot
        // overflow.
        if (numberFormat.precision > kMaxPrecision) throw FormatError("Format precision is larger than 999.");
    }
    return numberFormat;
}

void AppendNumber(std::string& out, double value, std::string_view format) {
    appendFloating(out, value, format, kDoubleGeneralDigits);
}

void AppendNumber(std::string& out, float value, std::string_view format) {
    appendFloating(out, value, format, kFloatGeneralDigits);
}

void AppendInteger(std::string& out, std::uint64_t magnitude, bool negative, int bitWidth,
                   std::string_view format) {
    const NumberFormatSpec numberFormat = NumberFormatSpec::Parse(format);
    const char letter = upper(numberFormat.letter);
    // Whole integers skip the decimal form. The test `<= 0` covers both no precision and an
    // explicit 0.
    if (!numberFormat.custom &&
        (letter == 'D' || ((letter == 'G' || letter == 'R') && numberFormat.precision <= 0))) {
        return appendDecimalDigits(out, magnitude, negative, numberFormat.precisionOr(0));
    }
    if (!numberFormat.custom && letter == 'X') {
        // Shifting a 64-bit value by 64 is undefined, so the full width has its own mask.
        const std::uint64_t mask = bitWidth >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << bitWidth) - 1;
        // Rebuilds the two's complement from the magnitude, then cuts it to the type's width: a
        // 32-bit -1 becomes FFFFFFFF.
        const std::uint64_t bits = (negative ? std::uint64_t(0) - magnitude : magnitude) & mask;
        return appendHex(out, bits, numberFormat.precisionOr(0), numberFormat.letter == 'X');
    }
    DecimalNumber n = DecimalNumber::FromInteger(magnitude, negative);
    if (numberFormat.custom) return AppendCustomNumber(out, n, format);
    appendStandard(out, n, numberFormat, kIntegerGeneralDigits);
}

std::string FormatNumber(double value, std::string_view format) {
    std::string out;
    AppendNumber(out, value, format);
    return out;
}

std::string FormatNumber(float value, std::string_view format) {
    std::string out;
    AppendNumber(out, value, format);
    return out;
}

}  // namespace engine
