#pragma once

// UTF-8 decoding and re-encoding. Invalid input never fails: each maximal ill-formed subsequence (a stray
// continuation byte, a truncated sequence, an overlong form, a surrogate, a value above U+10FFFF) reads as
// one U+FFFD replacement character.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Decodes the code point that starts at `pos` and moves `pos` past it. `pos` must be inside `text`.
char32_t DecodeUtf8At(std::string_view text, std::size_t& pos) noexcept;

std::u32string DecodeUtf8(std::string_view text);

// The same text with every invalid sequence replaced by U+FFFD, so that it is valid UTF-8.
std::string SanitizeUtf8(std::string_view text);

// Appends the UTF-8 form of a code point; surrogates and values above U+10FFFF append U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);

// Code points in the text (what the shell calls characters: widths and text positions count these).
std::size_t Utf8Length(std::string_view text) noexcept;

std::u16string Utf8ToUtf16(std::string_view text);

// The UTF-16 little-endian bytes of the text, without a byte-order mark.
std::vector<std::uint8_t> EncodeUtf16Le(std::string_view text);

// The text without a leading UTF-8 byte-order mark (EF BB BF), if it has one.
std::string_view SkipUtf8Bom(std::string_view text) noexcept;

}  // namespace engine
