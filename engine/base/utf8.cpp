/*
 * Turns UTF-8 into code points one at a time and builds the counting, sanitizing and UTF-16
 * conversions on that single step, so they agree on where a malformed sequence ends. The loops
 * hand a byte position to DecodeUtf8At, which moves it forward and yields U+FFFD for bad input.
 * AppendUtf8 goes the other way and applies the same replacement to code points that have no UTF-8
 * form.
 */
#include "engine/base/utf8.h"

namespace engine {

namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

char32_t DecodeUtf8At(std::string_view text, std::size_t& pos) noexcept {
    // The lead byte is consumed before any check, so each call advances by at least one byte and
    // the callers' loops end on any input.
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80) return lead;

    // The sequence length and the range the second byte must fall in, which rules out overlong forms,
    // surrogates and values above U+10FFFF.
    int length;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    char32_t codePoint;
    // C0 and C1 are left out because they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        // E0 A0 80 is U+0800, the first value that needs three bytes; ED 9F BF is U+D7FF, the last
        // before the surrogates.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return kReplacementCharacter;
    }
    for (int i = 1; i < length; ++i) {
        if (pos >= text.size()) return kReplacementCharacter;
        const auto byte = static_cast<unsigned char>(text[pos]);
        // The offending byte is not consumed, so it starts the next call: E2 82 41 reads as one
        // U+FFFD and then 'A'.
        if (i == 1 ? (byte < low || byte > high) : !isContinuation(byte)) return kReplacementCharacter;
        // For E2 82 AC the value grows from 0x2 to 0x82 to 0x20AC.
        codePoint = (codePoint << 6) | (byte & 0x3F);
        ++pos;
    }
    return codePoint;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();)
        out += DecodeUtf8At(text, pos);
    return out;
}

std::string SanitizeUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        const char32_t codePoint = DecodeUtf8At(text, pos);
        // A U+FFFD already present in the input also comes here and is written back unchanged. One
        // bad byte grows to three, so the output can exceed the reserved size.
        if (codePoint == kReplacementCharacter) {
            AppendUtf8(out, codePoint);
        } else {
            out.append(text.substr(start, pos - start));
        }
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        codePoint = kReplacementCharacter;
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

std::size_t Utf8Length(std::string_view text) noexcept {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count)
        DecodeUtf8At(text, pos);
    return count;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough room: one to three bytes give at most one unit, four bytes give two.
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t codePoint = DecodeUtf8At(text, pos);
        if (codePoint < 0x10000) {
            out += static_cast<char16_t>(codePoint);
        } else {
            // U+1F600 leaves offset 0xF600, which splits into D83D and DE00.
            const char32_t offset = codePoint - 0x10000;
            out += static_cast<char16_t>(0xD800 + (offset >> 10));
            out += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
        }
    }
    return out;
}

std::vector<std::uint8_t> EncodeUtf16Le(std::string_view text) {
    const std::u16string units = Utf8ToUtf16(text);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(units.size() * 2);
    for (const char16_t unit : units) {
        // Shifting fixes the byte order whatever the processor's own order is.
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return bytes;
}

std::string_view SkipUtf8Bom(std::string_view text) noexcept {
    return text.substr(0, 3) == "\xEF\xBB\xBF" ? text.substr(3) : text;
}

}  // namespace engine
