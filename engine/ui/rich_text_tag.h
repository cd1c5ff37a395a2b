#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// The rich-text tags the UI's text understands: <b> </b> <i> </i> <color=#rrggbb> <color=#rrggbbaa>
// </color> <size=n> </size>. Anything else between < and > is plain text.
namespace rich_text {

// Whether `inside` (what stands between < and >) is a tag.
bool IsTag(std::string_view inside);
// The length in bytes of the tag that starts at `pos` of `text` (which holds a '<' there), or 0.
std::size_t TagLengthAt(std::string_view text, std::size_t pos);

}  // namespace rich_text
}  // namespace engine
