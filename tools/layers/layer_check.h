#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/layers/layer_rules.h"

namespace orvane::layers {

struct LayerViolation {
    std::string file;  // relative to the checked root
    int line = 0;
    std::string message;

    std::string ToString() const;  // "file:line: message"
};

struct LayerReport {
    std::vector<std::string> files;  // every C++ file read, relative to the root, sorted
    std::vector<LayerViolation> violations;
};

// Reads every C++ file below `root` (not hidden folders, build trees or the rule's skipped trees) and lists
// each include the rule forbids, in file and line order.
LayerReport CheckTree(const std::filesystem::path& root, const LayerRules& rules);

}  // namespace orvane::layers
