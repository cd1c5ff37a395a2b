/*
 * Converts bytes to Base64 text and back. Encoding packs three bytes into a 24-bit group and
 * splits it into four 6-bit alphabet indexes. Decoding looks each character up in a table built at
 * compile time, skips white space and rebuilds the groups, with padding allowed only in the last
 * one. Input that breaks these rules ends in a FormatError, so the caller gets no partial result.
 */
#include "engine/base/base64.h"

#include <array>

#include "engine/base/errors.h"

namespace engine {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// The three markers lie above 63, so they cannot collide with a decoded sextet.
constexpr std::uint8_t kInvalid = 0xFF;
constexpr std::uint8_t kWhite = 0xFE;
constexpr std::uint8_t kPad = 0xFD;

constexpr std::array<std::uint8_t, 256> makeDecodeTable() {
    std::array<std::uint8_t, 256> table{};
    // Zero is the valid value of 'A', so unused entries need an explicit marker.
    for (auto& entry : table)
        entry = kInvalid;
    for (std::uint8_t i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = i;
    table[' '] = table['\t'] = table['\r'] = table['\n'] = kWhite;
    table['='] = kPad;
    return table;
}
constexpr auto kDecode = makeDecodeTable();

[[noreturn]] void invalid(const char* why) {
    throw FormatError(std::string("The input is not valid Base64 text: ") + why + ".");
}

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += kAlphabet[group >> 18];
        out += kAlphabet[(group >> 12) & 63];
        out += kAlphabet[(group >> 6) & 63];
        out += kAlphabet[group & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // Missing bytes count as zero bits: the single byte 0x4D gives the group 0x4D0000, which
        // prints as "TQ==".
        const std::uint32_t group = (bytes[i] << 16) | (rest == 2 ? bytes[i + 1] << 8 : 0);
        out += kAlphabet[group >> 18];
        out += kAlphabet[(group >> 12) & 63];
        out += rest == 2 ? kAlphabet[(group >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string Base64Encode(std::string_view bytes) {
    return Base64Encode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::vector<std::uint8_t> Base64Decode(std::string_view text) {
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    int filled = 0;   // sextets in the current group
    int padding = 0;  // "=" seen; only more padding and white space may follow
    for (const char c : text) {
        const std::uint8_t value = kDecode[static_cast<unsigned char>(c)];
        if (value == kWhite) continue;
        if (value == kInvalid) invalid("a character outside the alphabet");
        if (value == kPad) {
            // A group needs two sextets to hold one byte, so "=" is refused as its first or second
            // character.
            if (filled + padding < 2) invalid("padding too early in a group");
            if (++padding > 2 || filled + padding > 4) invalid("too much padding");
            continue;
        }
        if (padding > 0) invalid("data after the padding");
        group = (group << 6) | value;
        if (++filled == 4) {
            out.push_back(static_cast<std::uint8_t>(group >> 16));
            out.push_back(static_cast<std::uint8_t>(group >> 8));
            out.push_back(static_cast<std::uint8_t>(group));
            group = 0;
            filled = 0;
        }
    }
    if (padding > 0) {
        if (filled + padding != 4) invalid("an incomplete group");
        // Moves the sextets to where a full group has them: "TQ==" leaves 0x4D0, and shifting by
        // 12 gives 0x4D0000, whose top byte is 0x4D.
        group <<= 6 * padding;
        out.push_back(static_cast<std::uint8_t>(group >> 16));
        if (filled == 3) out.push_back(static_cast<std::uint8_t>(group >> 8));
    } else if (filled != 0) {
        invalid("a length that is not a multiple of four");
    }
    return out;
}

}  // namespace engine
