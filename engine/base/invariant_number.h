#pragma once

// Reading and printing numbers in the invariant culture: "." decimal point, "," group separator, "-" sign,
// "Infinity", "-Infinity" and "NaN" for the non-finite values. Nothing here consults a locale.

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// Reads a 32- or 64-bit signed decimal integer: optional white space, one optional "+" or "-", decimal
// digits, optional white space, and nothing else. A malformed text raises FormatError, a value that does not
// fit the type OverflowError (a malformed text is reported as malformed even when its digits would also
// overflow).
std::int32_t ParseInt32(std::string_view text);
std::int64_t ParseInt64(std::string_view text);

// Reads a double: optional white space, one optional sign, digits with "," thousands separators before the
// decimal point, an optional "." and fraction digits, an optional exponent ("e" or "E", optional sign,
// digits), optional white space; or "Infinity" / "NaN" (any letter case) after the optional sign. The result
// is the correctly rounded nearest double; magnitudes beyond the double range give infinity, below it zero.
// A malformed text raises FormatError.
double ParseDouble(std::string_view text);
// The same grammar, rounded once, straight to the nearest float (not through a double).
float ParseFloat(std::string_view text);

// Rounds to `decimals` decimal places (0..15), a value exactly halfway going to the even neighbour. The
// decision is made on the exact binary value, so 2.675 (really 2.67499999...) rounds to 2.67. Non-finite
// values come back unchanged; decimals outside 0..15 raise ArgumentOutOfRangeError.
double RoundToEven(double value, int decimals);

// Prints a number with a standard format ("D", "X", "F", "N", "E", "G", "P", "R", "C", each with an optional
// precision, e.g. "F2", "X8", "N0") or a custom pattern ("0", "#", ".", ",", "%", "E+0", ";" sections,
// quoted literals). An empty format is "G". Floating-point values are printed from their shortest round-trip
// digits, rounded half away from zero where a format cuts digits off. An unknown standard specifier, a
// precision above 999, or "D"/"X" on a floating-point value raise FormatError.
std::string FormatNumber(double value, std::string_view format = {});
std::string FormatNumber(float value, std::string_view format = {});

// The same for integers; "X" prints the two's complement of the value in the type's own width.
template <std::integral T>
requires(!std::same_as<T, bool>) std::string FormatNumber(T value, std::string_view format = {});

// Appending forms, used by the composite formatter to avoid a temporary string per argument.
void AppendNumber(std::string& out, double value, std::string_view format);
void AppendNumber(std::string& out, float value, std::string_view format);
void AppendInteger(std::string& out, std::uint64_t magnitude, bool negative, int bitWidth,
                   std::string_view format);

template <std::integral T>
requires(!std::same_as<T, bool>) void AppendNumber(std::string& out, T value, std::string_view format) {
    using Unsigned = std::make_unsigned_t<T>;
    const bool negative = value < 0;
    // Negating through the unsigned type keeps the most negative value defined.
    const auto bits = static_cast<Unsigned>(value);
    const std::uint64_t magnitude =
        negative ? static_cast<std::uint64_t>(Unsigned(Unsigned(0) - bits)) : bits;
    AppendInteger(out, magnitude, negative, static_cast<int>(sizeof(T) * 8), format);
}

template <std::integral T>
requires(!std::same_as<T, bool>) std::string FormatNumber(T value, std::string_view format) {
    std::string out;
    AppendNumber(out, value, format);
    return out;
}

}  // namespace engine
