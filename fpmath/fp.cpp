#include "fpmath/fp.h"

#include <array>
#include <limits>

#include "engine/base/errors.h"
#include "engine/base/invariant_number.h"

namespace FPMath {
namespace {

constexpr int kDecimals = 5;

// Exactly five fraction digits: shorter text is padded with "0", longer text is cut (not rounded). The raw
// fraction truncates toward zero.
int64_t parseFractions(std::string_view text) {
    std::array<char, kDecimals> digits;
    digits.fill('0');
    text.copy(digits.data(), digits.size());
    const int64_t f = engine::ParseInt64(std::string_view(digits.data(), digits.size()));
    return f * 65536 / 100000;
}

// The exact value the text denotes, in raw units. The integer reader takes white space and one sign of its
// own, so "--5" is 5.
__int128 parseExact(std::string_view text) {
    const bool negative = text.front() == '-';
    const size_t dot = text.find('.');
    if (dot == std::string_view::npos) {
        if (negative) return -static_cast<__int128>(engine::ParseInt64(text.substr(1))) * 65536;
        return static_cast<__int128>(engine::ParseInt64(text)) * 65536;
    }
    const size_t start = negative ? 1 : 0;
    const std::string_view integerText = text.substr(start, dot - start);
    const std::string_view fractionText = text.substr(dot + 1);
    __int128 total = integerText.empty() ? 0 : static_cast<__int128>(engine::ParseInt64(integerText)) * 65536;
    if (!fractionText.empty()) total += parseFractions(fractionText);
    return negative ? -total : total;
}

}  // namespace

fp fp::Parse(const char* text) {
    return text == nullptr ? _0 : Parse(std::string_view(text));
}

fp fp::Parse(std::string_view text) {
    if (text.empty()) return _0;
    // The whole value is judged, not its wrapped raw form: only the sign of the text may take the integer
    // part to -2^47 exactly.
    const __int128 total = parseExact(text);
    if (total < std::numeric_limits<int64_t>::min() || total > std::numeric_limits<int64_t>::max()) {
        throw engine::OverflowError();
    }
    return ParseRaw(static_cast<int64_t>(total));
}

fp fp::ParseUnsafe(const char* text) {
    if (text == nullptr) throw engine::ArgumentNullError("s");
    return ParseUnsafe(std::string_view(text));
}

fp fp::ParseUnsafe(std::string_view text) {
    return ParseRaw(raw::fromScaled(engine::ParseDouble(text)));
}

std::string fp::ToString() const {
    return engine::FormatNumber(AsDoubleRounded(), "F5");
}

float fp::AsFloatRounded() const {
    return static_cast<float>(engine::RoundToEven(static_cast<double>(AsFloat()), kDecimals));
}

double fp::AsDoubleRounded() const {
    return engine::RoundToEven(AsDouble(), kDecimals);
}

}  // namespace FPMath
