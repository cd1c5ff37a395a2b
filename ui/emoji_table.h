#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace orvane {

// Where one emoji sits in the emoji atlas, in texture coordinates (0..1): the lower-left corner of its square
// and the square's side.
struct EmojiInfo {
    float x = 0.0f;
    float y = 0.0f;
    float size = 0.0f;
};

// Reads an emoji table: UTF-8 lines separated by "\n" (a "\r" before it is dropped), the first line a header,
// empty lines skipped, and every other line tab-separated columns of which the second is the emoji code as
// written in text ("[12]") and the fourth to sixth its `x`, `y` and `size`; other columns are not read.
// A line with fewer than six columns, a number that does not parse, or a code listed twice raises
// engine::FormatError naming the line; nothing is returned then.
std::unordered_map<std::string, EmojiInfo> ReadEmojiTable(std::string_view text);

}  // namespace orvane
