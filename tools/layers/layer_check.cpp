/*
 * Walks a source tree and collects the includes that the layer rules forbid. CheckTree first has
 * SourceFiles list the files, then runs CheckFile on each, which scans the includes and puts them
 * to the rules. Violations are gathered in the report, whereas a file that cannot be read throws
 * and ends the check.
 */
#include "tools/layers/layer_check.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "tools/layers/include_scan.h"

namespace orvane::layers {
namespace {

namespace fs = std::filesystem;

bool IsSourceFile(const fs::path& path) {
    static const char* const kExtensions[] = {".h", ".hpp", ".cpp", ".cc", ".cxx", ".inl", ".ipp"};
    // Only the last extension counts, dot included, and case matters: "a.H" is passed over.
    std::string extension = path.extension().string();
    return std::any_of(std::begin(kExtensions), std::end(kExtensions),
                       [&](const char* known) { return extension == known; });
}

// Hidden folders (.git, .cache) and build trees hold no source of ours.
bool IsForeignFolder(const fs::path& folder) {
    return folder.filename().string().starts_with(".") || fs::exists(folder / "CMakeCache.txt");
}

std::vector<std::string> SourceFiles(const fs::path& root, const LayerRules& rules) {
    std::vector<std::string> files;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        std::string relative = fs::relative(it->path(), root).generic_string();
        if (it->is_directory()) {
            // The iterator enters a folder on its next step; this call prevents that, so nothing
            // below is visited. The explicit iterator loop is there to make the call possible.
            if (IsForeignFolder(it->path()) || rules.Skips(relative)) it.disable_recursion_pending();
        } else if (it->is_regular_file() && IsSourceFile(it->path()) && !rules.Skips(relative)) {
            files.push_back(relative);
        }
    }
    // Directory order is unspecified; sorting makes reports repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void CheckFile(const fs::path& root, const std::string& file, const LayerRules& rules,
               std::vector<LayerViolation>& violations) {
    // One violation stands for the whole file. Going on would repeat the complaint for each quoted
    // include, since CheckQuoted asks for the file's folder too.
    if (!rules.FolderOf(file)) {
        violations.push_back({file, 1, "\"" + file + "\" is in no folder of the layer rule"});
        return;
    }
    for (const IncludeDirective& include : ScanIncludes(ReadText(root / file))) {
        // The two forms follow separate rules: quoted includes go by folder, system ones by header
        // prefix.
        std::optional<std::string> why = include.system ? rules.CheckSystem(file, include.target)
                                                        : rules.CheckQuoted(file, include.target);
        if (why) violations.push_back({file, include.line, std::move(*why)});
    }
}

}  // namespace

std::string LayerViolation::ToString() const {
    return file + ":" + std::to_string(line) + ": " + message;
}

LayerReport CheckTree(const std::filesystem::path& root, const LayerRules& rules) {
    LayerReport report;
    report.files = SourceFiles(root, rules);
    for (const std::string& file : report.files)
        CheckFile(root, file, rules, report.violations);
    return report;
}

}  // namespace orvane::layers
