#pragma once

#include <string>
#include <utility>

namespace orvane {

// Marks a field for the game's UI binding code: the path of the control it binds to, and what it is for.
struct ExportAttribute {
    ExportAttribute(bool isGroup, std::string path, std::string describe)
        : isGroup(isGroup), path(std::move(path)), describe(std::move(describe)) {}
    ExportAttribute(std::string path, std::string describe)
        : ExportAttribute(false, std::move(path), std::move(describe)) {}

    bool isGroup = false;
    std::string path;
    std::string describe;
};

}  // namespace orvane
