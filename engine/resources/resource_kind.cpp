/*
 * Translates between file names and resource paths through one ordered suffix table. Classifying
 * strips the first suffix that matches; listing candidates appends each suffix to a path and keeps
 * the names that classify back to it, so both directions agree.
 */
#include "engine/resources/resource_kind.h"

#include <array>
#include <utility>

namespace engine {

namespace {

// Compound suffixes first, so that "a.template.json" is a template, never the text asset "a.template".
constexpr std::array<std::pair<std::string_view, ResourceKind>, 9> kSuffixes{{
    {".template.json", ResourceKind::Template},
    {".asset.json", ResourceKind::SettingsAsset},
    {".material.json", ResourceKind::Material},
    {".png", ResourceKind::Texture},
    {".wav", ResourceKind::Audio},
    {".txt", ResourceKind::Text},
    {".json", ResourceKind::Text},
    {".bytes", ResourceKind::Text},
    {".csv", ResourceKind::Text},
}};

}  // namespace

std::optional<ResourceFileName> ClassifyResourceFile(std::string_view fileName) {
    for (const auto& [suffix, kind] : kSuffixes) {
        // Strictly longer, so that a bare ".png" gives no resource with an empty path.
        if (fileName.size() > suffix.size() && fileName.ends_with(suffix)) {
            return ResourceFileName{std::string(fileName.substr(0, fileName.size() - suffix.size())), kind};
        }
    }
    return std::nullopt;
}

std::vector<ResourceFileName> ResourceFileCandidates(std::string_view path) {
    std::vector<ResourceFileName> candidates;
    for (const auto& [suffix, kind] : kSuffixes) {
        std::string fileName = std::string(path) + std::string(suffix);
        // "a.template" + ".json" is the template "a", not a text asset of this path.
        const auto classified = ClassifyResourceFile(fileName);
        // In a candidate, `path` holds the whole file name with its suffix, unlike in a classified
        // result.
        if (classified && classified->path == path) candidates.push_back({std::move(fileName), kind});
    }
    return candidates;
}

bool IsValidResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    // Checks one part per round: "ui//panel" passes "ui", then finds an empty part before the
    // second slash and is refused.
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return true;
}

}  // namespace engine
