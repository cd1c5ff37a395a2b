#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvane::layers {

struct IncludeDirective {
    int line = 0;         // 1-based
    bool system = false;  // <...> rather than "..."
    std::string target;
};

// The #include directives of a C++ source text, in order. Directives inside block comments are not
// includes; neither is text after a line comment.
std::vector<IncludeDirective> ScanIncludes(std::string_view source);

}  // namespace orvane::layers
