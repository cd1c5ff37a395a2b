// The emoji table arrives in a downloaded bundle: any bytes must give a table or a format error, never a
// crash, a hang or another kind of failure. A table that is read comes back the same when written out again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/base/errors.h"
#include "engine/base/invariant_number.h"
#include "ui/emoji_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::unordered_map<std::string, orvane::EmojiInfo> table;
    try {
        table = orvane::ReadEmojiTable(text);
    } catch (const engine::FormatError&) {
        return 0;
    }
    std::string written = "header\n";
    for (const auto& [code, info] : table) {
        if (code.find('\t') != std::string::npos || code.find('\n') != std::string::npos) std::abort();
        written += "0\t" + code + "\t-\t" + engine::FormatNumber(info.x, "R") + "\t" +
                   engine::FormatNumber(info.y, "R") + "\t" + engine::FormatNumber(info.size, "R") + "\n";
    }
    const auto again = orvane::ReadEmojiTable(written);
    if (again.size() != table.size()) std::abort();
    for (const auto& [code, info] : table) {
        const auto found = again.find(code);
        if (found == again.end()) std::abort();
        const auto same = [](float a, float b) { return a == b || (a != a && b != b); };
        if (!same(found->second.x, info.x) || !same(found->second.y, info.y) ||
            !same(found->second.size, info.size))
            std::abort();
    }
    return 0;
}
