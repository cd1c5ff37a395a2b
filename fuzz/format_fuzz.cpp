// Feeds arbitrary text to the composite formatter, the number readers and printers, Base64 and UTF-8:
// each either succeeds or raises its own error, and what it prints reads back to the same value.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/base/base64.h"
#include "engine/base/composite_format.h"
#include "engine/base/errors.h"
#include "engine/base/invariant_number.h"
#include "engine/base/utf8.h"

namespace {

// Aborts instead of throwing, so the catch blocks around the checks cannot swallow a failed one.
void require(bool condition) {
    if (!condition) std::abort();
}

// The input is the format string and the arguments are fixed: six values of different types, at
// positions 0 to 5. FormatError is the one accepted failure; another exception would escape and
// end the run.
void formatComposite(std::string_view text) {
    try {
        engine::Format(text, 42, -1234.5678, "str", true, std::int64_t(-9000000000), 0.1f);
    } catch (const engine::FormatError&) {
    }
}

template <class Parse>
void readInteger(std::string_view text, Parse parse) {
    try {
        const auto value = parse(text);
        // Compares values, not text, since different spellings of a number may parse alike.
        require(parse(engine::FormatNumber(value)) == value);
    } catch (const engine::FormatError&) {
    } catch (const engine::OverflowError&) {
    }
}

template <class Parse>
void readFloating(std::string_view text, Parse parse) {
    try {
        const auto value = parse(text);
        const auto again = parse(engine::FormatNumber(value, "R"));
        // Comparing bytes tells -0.0 from 0.0, which == would treat as equal. NaN is tested apart
        // because its bits need not survive printing.
        require(std::isnan(value) ? std::isnan(again) : std::memcmp(&value, &again, sizeof value) == 0);
    } catch (const engine::FormatError&) {
    }
}

void printWithPattern(std::string_view pattern, const std::uint8_t* data, std::size_t size) {
    double value = 0;
    std::int64_t integer = 0;
    // Both numbers come from the same first eight bytes that also begin the pattern; with shorter
    // input, zeros are printed. memcpy avoids reading through a misaligned pointer.
    if (size >= sizeof value) {
        std::memcpy(&value, data, sizeof value);
        std::memcpy(&integer, data, sizeof integer);
    }
    try {
        engine::FormatNumber(value, pattern);
    } catch (const engine::FormatError&) {
    }
    try {
        engine::FormatNumber(integer, pattern);
    } catch (const engine::FormatError&) {
    }
}

void codeText(std::string_view text) {
    const std::string clean = engine::SanitizeUtf8(text);
    // Sanitizing clean text must change nothing, and sanitizing first must not alter what the
    // decoder gives.
    require(engine::SanitizeUtf8(clean) == clean);
    require(engine::DecodeUtf8(clean) == engine::DecodeUtf8(text));
    require(engine::Base64Decode(engine::Base64Encode(text)) ==
            std::vector<std::uint8_t>(text.begin(), text.end()));
    try {
        // Arbitrary text may or may not be Base64, so either a result or a FormatError is
        // accepted.
        engine::Base64Decode(text);
    } catch (const engine::FormatError&) {
    }
}

}  // namespace

// One input serves in turn as format string, number, pattern and Base64 text, with no byte set
// aside to choose among them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    formatComposite(text);
    readInteger(text, [](std::string_view t) { return engine::ParseInt32(t); });
    readInteger(text, [](std::string_view t) { return engine::ParseInt64(t); });
    readFloating(text, [](std::string_view t) { return engine::ParseDouble(t); });
    readFloating(text, [](std::string_view t) { return engine::ParseFloat(t); });
    printWithPattern(text, data, size);
    codeText(text);
    return 0;
}
