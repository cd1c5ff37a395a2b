// Lines, dictionaries and tab-separated records from arbitrary bytes: every read must end, stay inside the
// buffer and give valid UTF-8; and both ways of checking UTF-8 must agree.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/base/utf8_validator.h"
#include "framework/byte_reader.h"

namespace {

// Steps through the text one sequence at a time: the bytes E2 82 AC have a lead that asks for
// three, two matching continuation bytes, and move i on by 3.
bool IsValidUtf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        // 80 to BF are continuation bytes, C0 and C1 could only start overlong forms, and leads
        // above F4 would pass U+10FFFF.
        if (lead >= 0x80 && (lead < 0xC2 || lead > 0xF4)) {
            return false;
        }
        // Must come before the loop below, which reads up to length - 1 bytes past i.
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The vector check and the automaton must agree on every input.
    Check(engine::Utf8Validator::IsValidByAutomaton(data, size) ==
          engine::Utf8Validator::IsValidByVectors(data, size));
    // The first byte picks the way of reading and the rest is the payload, hence the early return
    // for empty input.
    const std::uint8_t mode = data[0] % 3;
    const std::span<const std::uint8_t> bytes(data + 1, size - 1);
    orvane::ByteReader reader(bytes);
    if (mode == 0) {
        bool skip = true;
        // Alternating skip exercises both settings of ReadLine within one input.
        while (auto line = reader.ReadLine(skip)) {
            Check(IsValidUtf8(*line));
            Check(line->find('\n') == std::string::npos && line->find('\r') == std::string::npos);
            skip = !skip;
        }
    } else if (mode == 1) {
        for (const auto& [key, value] : reader.ReadDictionary()) {
            Check(IsValidUtf8(key) && IsValidUtf8(value));
        }
    } else {
        std::size_t records = 0;
        while (orvane::BetterList<std::string>* fields = reader.ReadCSV()) {
            ++records;
            Check(fields->Count >= 0);
            // Turns a reader that never finishes into a failure: a payload of 10 bytes may give at
            // most 11 records.
            Check(records <= bytes.size() + 1);
        }
    }
    // Whichever way was taken, a reader that stops with input left fails here.
    Check(!reader.canRead());
    return 0;
}
