// Number text reaches fp from game data: any bytes must give a value or a format / overflow error, never a
// crash or another kind of failure. Values that do come back are checked against the other reader and
// against their own printed text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/errors.h"
#include "fpmath/fp.h"

namespace {

using FPMath::fp;

std::optional<fp> parse(std::string_view text) {
    try {
        return fp::Parse(text);
    } catch (const engine::FormatError&) {
    } catch (const engine::OverflowError&) {
    }
    return std::nullopt;
}

std::optional<fp> parseUnsafe(std::string_view text) {
    try {
        return fp::ParseUnsafe(text);
    } catch (const engine::FormatError&) {
    }
    return std::nullopt;
}

// An optional "-", at most nine integer digits, at most five fraction digits: text both readers take the
// same way, apart from rounding.
bool isPlainDecimal(std::string_view text) {
    size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    size_t integerDigits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i, ++integerDigits;
    if (integerDigits == 0 || integerDigits > 9) return false;
    if (i == text.size()) return true;
    if (text[i++] != '.') return false;
    const size_t fractionStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    return i == text.size() && i - fractionStart <= 5;
}

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<fp> exact = parse(text);
    const std::optional<fp> rounded = parseUnsafe(text);

    if (isPlainDecimal(text)) {
        // Truncated and rounded readings of the same decimal differ by at most one unit.
        check(exact && rounded);
        const int64_t difference = exact->value - rounded->value;
        check(difference >= -1 && difference <= 1);
    }
    if (exact && exact->value > -(int64_t{1} << 52) && exact->value < (int64_t{1} << 52)) {
        // Printing rounds to five decimals and reading truncates them again: one unit at most.
        const std::optional<fp> reread = parse(exact->ToString());
        check(reread.has_value());
        const int64_t difference = reread->value - exact->value;
        check(difference >= -1 && difference <= 1);
    }
    return 0;
}
