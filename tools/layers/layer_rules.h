#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::layers {

// A rule file that cannot be read or does not say one clear thing; the message names the line.
class LayerRuleError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Who may include whom, as the rule file writes it down (tools/layers/layers.txt describes the grammar).
// Every answer is in repository paths with '/' separators: "engine/core/object.h".
class LayerRules {
  public:
    // `source` names the text in error messages ("layers.txt:12: ...").
    static LayerRules Parse(std::string_view text, std::string_view source = "layer rule");
    static LayerRules Load(const std::filesystem::path& file);

    // The longest folder of the rule that holds the path, or nullopt when none does.
    std::optional<std::string> FolderOf(std::string_view path) const;
    // Why `file` may not include the repository file `target` (a quoted include), or nullopt when it may.
    std::optional<std::string> CheckQuoted(std::string_view file, std::string_view target) const;
    // Why `file` may not include the system header `target` (an angle include), or nullopt when it may.
    std::optional<std::string> CheckSystem(std::string_view file, std::string_view target) const;
    bool Skips(std::string_view path) const;

  private:
    struct SystemRule {
        std::vector<std::string> paths;
        std::vector<std::string> prefixes;
    };

    class Parser;

    bool IsFolder(std::string_view name) const { return targets_.count(std::string(name)) != 0; }

    std::map<std::string, std::vector<std::string>> targets_;  // as written, per folder
    std::map<std::string, std::set<std::string>> reachable_;   // every folder each may include
    std::optional<std::string> privateName_;
    std::string testsRoot_;
    std::vector<SystemRule> systemRules_;
    std::vector<std::string> skipped_;
};

}  // namespace orvane::layers
