// Links reach the URL check from chat, mail and other players: any bytes must give a yes or a no, at once
// and without a crash. A yes must also hold for the properties every accepted URL has.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "scene/core_utility.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view url(reinterpret_cast<const char*>(data), size);
    if (!Orvane::Tools::CoreUtility::CheckIsUrl(url)) return 0;
    const bool scheme =
        url.starts_with("http://") || url.starts_with("https://") || url.starts_with("ftp://");
    if (!scheme) std::abort();
    // Nothing an accepted URL may carry: white space, quotes that end an attribute, angle brackets.
    for (char c : url) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '"' || c == '<' || c == '>') std::abort();
    }
    return 0;
}
