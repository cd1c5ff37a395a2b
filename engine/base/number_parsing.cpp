// Invariant-culture number reading. The grammar is checked here; std::from_chars does the exact conversion.

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/base/errors.h"
#include "engine/base/invariant_number.h"

namespace engine {

namespace {

bool isWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t skipWhite(std::string_view text, std::size_t pos) {
    while (pos < text.size() && isWhite(text[pos]))
        ++pos;
    return pos;
}

[[noreturn]] void malformed() {
    throw FormatError("Input string was not in a correct format.");
}

template <class Integer>
Integer parseInteger(std::string_view text, const char* typeName) {
    std::size_t pos = skipWhite(text, 0);
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    const std::size_t digitsStart = pos;
    using Unsigned = std::make_unsigned_t<Integer>;
    const Unsigned limit = static_cast<Unsigned>(std::numeric_limits<Integer>::max()) + (negative ? 1u : 0u);
    Unsigned magnitude = 0;
    bool overflow = false;
    for (; pos < text.size() && isDigit(text[pos]); ++pos) {
        const auto digit = static_cast<Unsigned>(text[pos] - '0');
        if (magnitude > (limit - digit) / 10) {
            overflow = true;
        } else {
            magnitude = static_cast<Unsigned>(magnitude * 10 + digit);
        }
    }
    if (pos == digitsStart || skipWhite(text, pos) != text.size()) malformed();
    if (overflow)
        throw OverflowError(std::string("Value was either too large or too small for an ") + typeName + ".");
    // Negating in the unsigned type keeps the most negative value defined.
    return static_cast<Integer>(negative ? Unsigned(Unsigned(0) - magnitude) : magnitude);
}

bool matchesWord(std::string_view text, std::size_t pos, std::string_view word) {
    if (text.size() - pos < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        char c = text[pos + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i]) return false;
    }
    return true;
}

// The digits of a double with separators removed, ready for std::from_chars: "ddd.ddde-dd". Short texts
// stay in a buffer of their own, so the usual reading allocates nothing.
class DoubleText {
  public:
    explicit DoubleText(std::size_t length) {
        if (length + kExponentRoom > sizeof small_) {
            large_.resize(length + kExponentRoom);
            text_ = large_.data();
        }
    }
    DoubleText(const DoubleText&) = delete;
    DoubleText& operator=(const DoubleText&) = delete;

    void digit(char c, bool fraction) {
        if (c != '0') sawNonZero_ = true;
        // Where the first significant digit sits tells overflow from underflow when the value is out of
        // range.
        if (!sawNonZero_ && fraction) --magnitude_;
        if (!fraction && sawNonZero_) ++magnitude_;
        text_[size_++] = c;
    }
    void point() { text_[size_++] = '.'; }
    void exponent(bool negative, long long value) {
        exponent_ = negative ? -value : value;
        text_[size_++] = 'e';
        char* const end = std::to_chars(text_ + size_, text_ + size_ + kExponentRoom - 1, exponent_).ptr;
        size_ = static_cast<std::size_t>(end - text_);
    }

    template <class Floating>
    Floating convert(bool negative) const {
        Floating value = 0;
        const auto result = std::from_chars(text_, text_ + size_, value);
        if (result.ec == std::errc::result_out_of_range) {
            value = magnitude_ + exponent_ > 0 ? std::numeric_limits<Floating>::infinity() : Floating(0);
        }
        return negative ? -value : value;
    }

  private:
    static constexpr std::size_t kExponentRoom = 16;  // "e" and a clamped exponent with its sign

    char small_[96];
    std::string large_;
    char* text_ = small_;
    std::size_t size_ = 0;
    long long magnitude_ = 0;
    long long exponent_ = 0;
    bool sawNonZero_ = false;
};

// Exponents beyond this are clamped: far outside the double range already, yet still exact in a long long
// together with any digit count a text can carry.
constexpr long long kExponentClamp = 999'999'999;

template <class Floating>
Floating parseFloating(std::string_view text) {
    std::size_t pos = skipWhite(text, 0);
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';

    if (matchesWord(text, pos, "infinity") || matchesWord(text, pos, "nan")) {
        const bool nan = matchesWord(text, pos, "nan");
        if (skipWhite(text, pos + (nan ? 3 : 8)) != text.size()) malformed();
        if (nan) return std::numeric_limits<Floating>::quiet_NaN();
        return negative ? -std::numeric_limits<Floating>::infinity()
                        : std::numeric_limits<Floating>::infinity();
    }

    DoubleText number(text.size());
    bool sawDigit = false;
    bool sawPoint = false;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (isDigit(c)) {
            number.digit(c, sawPoint);
            sawDigit = true;
        } else if (c == '.' && !sawPoint) {
            number.point();
            sawPoint = true;
        } else if (c == ',' && sawDigit && !sawPoint) {
            // A thousands separator: accepted anywhere among the integer digits once one has been seen.
        } else {
            break;
        }
    }
    if (!sawDigit) malformed();

    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t p = pos + 1;
        bool exponentNegative = false;
        if (p < text.size() && (text[p] == '+' || text[p] == '-')) exponentNegative = text[p++] == '-';
        if (p < text.size() && isDigit(text[p])) {
            long long exponent = 0;
            for (; p < text.size() && isDigit(text[p]); ++p) {
                exponent = std::min(exponent * 10 + (text[p] - '0'), kExponentClamp);
            }
            number.exponent(exponentNegative, exponent);
            pos = p;
        }
    }
    if (skipWhite(text, pos) != text.size()) malformed();
    return number.template convert<Floating>(negative);
}

}  // namespace

std::int32_t ParseInt32(std::string_view text) {
    return parseInteger<std::int32_t>(text, "Int32");
}
std::int64_t ParseInt64(std::string_view text) {
    return parseInteger<std::int64_t>(text, "Int64");
}
double ParseDouble(std::string_view text) {
    return parseFloating<double>(text);
}
float ParseFloat(std::string_view text) {
    return parseFloating<float>(text);
}

}  // namespace engine
