/*
 * Parses a tab-separated table into a map from emoji code to atlas square. The reader cuts the
 * text into lines, the splitter cuts each line into views of that text without copying, and every
 * error leaves through one throwing helper, so a caller gets the complete map or none.
 */
#include "ui/emoji_table.h"

#include <array>
#include <vector>

#include "engine/base/errors.h"
#include "engine/base/invariant_number.h"

namespace orvane {

namespace {

constexpr std::size_t kColumns = 6;

[[noreturn]] void Fail(std::size_t line, const std::string& reason) {
    throw engine::FormatError("emoji table line " + std::to_string(line + 1) + ": " + reason);
}

// The first six tab-separated columns of a line; fewer is an error.
std::array<std::string_view, kColumns> SplitColumns(std::string_view line, std::size_t lineNumber) {
    std::array<std::string_view, kColumns> columns;
    std::size_t start = 0;
    for (std::size_t c = 0; c < kColumns; ++c) {
        // `start` passes the end once a column without a closing tab has been taken: "a\tb" leaves
        // it at 4 with a size of 3 and fails with 2 columns. A trailing tab still yields one last,
        // empty column.
        if (start > line.size()) Fail(lineNumber, "needs 6 tab-separated columns, has " + std::to_string(c));
        const std::size_t tab = line.find('\t', start);
        const std::size_t end = tab == std::string_view::npos ? line.size() : tab;
        columns[c] = line.substr(start, end - start);
        start = end + 1;
    }
    return columns;
}

float ReadNumber(std::string_view column, const char* name, std::size_t lineNumber) {
    try {
        return engine::ParseFloat(column);
    } catch (const engine::Error&) {
        Fail(lineNumber, std::string(name) + " '" + std::string(column) + "' is not a number");
    }
}

}  // namespace

std::unordered_map<std::string, EmojiInfo> ReadEmojiTable(std::string_view text) {
    std::unordered_map<std::string, EmojiInfo> table;
    std::size_t lineNumber = 0;
    // The loop header advances the count, so skipped lines are numbered too.
    for (std::size_t start = 0; start < text.size(); ++lineNumber) {
        const std::size_t newline = text.find('\n', start);
        const std::size_t end = newline == std::string_view::npos ? text.size() : newline;
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (lineNumber == 0 || line.empty()) continue;  // the header, and blank lines
        const auto columns = SplitColumns(line, lineNumber);
        const EmojiInfo info{ReadNumber(columns[3], "x", lineNumber), ReadNumber(columns[4], "y", lineNumber),
                             ReadNumber(columns[5], "size", lineNumber)};
        // emplace keeps the first entry and reports false for a repeated code.
        if (!table.emplace(std::string(columns[1]), info).second)
            Fail(lineNumber, "the code '" + std::string(columns[1]) + "' is listed twice");
    }
    return table;
}

}  // namespace orvane
