#pragma once

// Standard Base64: alphabet A-Z a-z 0-9 + /, "=" padding, no line breaks when encoding.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::string Base64Encode(std::span<const std::uint8_t> bytes);
std::string Base64Encode(std::string_view bytes);

// Decodes Base64 text. White space (space, tab, CR, LF) between characters is ignored; a character outside
// the alphabet, misplaced or excess "=" padding, or a length that is not a multiple of four raise
// FormatError.
std::vector<std::uint8_t> Base64Decode(std::string_view text);

}  // namespace engine
