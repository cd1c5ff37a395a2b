/*
 * Finds the #include directives of a source text with a light line scan instead of a preprocessor.
 * ScanIncludes cuts the text into lines, asks ParseDirective about each line that does not start
 * inside a block comment, and carries the comment state onwards through BlockCommentOpenAfter.
 */
#include "tools/layers/include_scan.h"

#include <cctype>

namespace orvane::layers {
namespace {

std::string_view SkipSpaces(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    return text;
}

// The directive a line holds when it starts with "#include", or nothing.
bool ParseDirective(std::string_view line, IncludeDirective& directive) {
    line = SkipSpaces(line);
    if (line.empty() || line.front() != '#') return false;
    line = SkipSpaces(line.substr(1));
    if (line.substr(0, 7) != "include") return false;
    line = SkipSpaces(line.substr(7));
    // A macro after "include" ends here, and so does "include_next", whose rest begins with '_'.
    if (line.empty() || (line.front() != '"' && line.front() != '<')) return false;
    char close = line.front() == '"' ? '"' : '>';
    size_t end = line.find(close, 1);
    if (end == std::string_view::npos) return false;
    directive.system = close == '>';
    // A copy, so the directive does not depend on the scanned text staying alive.
    directive.target = std::string(line.substr(1, end - 1));
    return true;
}

// Where the comment state stands after a line: whether a block comment is still open at its end. Quoted text
// is passed over, so a "/*" inside a string opens nothing.
bool BlockCommentOpenAfter(std::string_view line, bool open) {
    char quote = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        char next = i + 1 < line.size() ? line[i + 1] : '\0';
        if (open) {
            if (c == '*' && next == '/') open = false, ++i;
        } else if (quote) {
            if (c == '\\')
                ++i;
            else if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '/' && next == '/') {
            return false;
        } else if (c == '/' && next == '*') {
            open = true, ++i;
        }
    }
    return open;
}

}  // namespace

std::vector<IncludeDirective> ScanIncludes(std::string_view source) {
    std::vector<IncludeDirective> directives;
    bool inComment = false;
    int number = 0;
    while (!source.empty()) {
        size_t end = source.find('\n');
        std::string_view line = source.substr(0, end);
        source = end == std::string_view::npos ? std::string_view() : source.substr(end + 1);
        ++number;
        IncludeDirective directive;
        if (!inComment && ParseDirective(line, directive)) {
            directive.line = number;
            directives.push_back(std::move(directive));
        }
        // Updated after the directive is read and for every line, so a comment opened behind an
        // #include hides only the lines that follow.
        inComment = BlockCommentOpenAfter(line, inComment);
    }
    return directives;
}

}  // namespace orvane::layers
