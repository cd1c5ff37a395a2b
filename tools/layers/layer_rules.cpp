/*
 * Parses the text of a layer rule and answers which folder may include what. Parse feeds each line
 * to Parser, which fills the rule's tables, then calls Resolve to check the targets and compute
 * every folder's reachable set. The queries rely on that: they find the folders of both files with
 * FolderOf and look the pair up. Errors in the rule throw LayerRuleError with source and line,
 * while a forbidden include is returned as a message and a permitted one as nullopt.
 */
#include "tools/layers/layer_rules.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace orvane::layers {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Whether `path` is `folder` itself or lies below it.
bool IsWithin(std::string_view path, std::string_view folder) {
    // The '/' test keeps "engine/renderer" from counting as part of "engine/render".
    return path == folder ||
           (StartsWith(path, folder) && path.size() > folder.size() && path[folder.size()] == '/');
}

// Splits at any whitespace, so the '\r' of a Windows line ending disappears as well.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

std::string Join(const std::vector<std::string>& words, std::string_view separator) {
    std::string joined;
    for (const std::string& word : words) {
        if (!joined.empty()) joined += separator;
        joined += word;
    }
    return joined;
}

}  // namespace

// Reads the rule line by line, then checks the targets and follows them once, so that every later question is
// a look-up. Line numbers are kept only while parsing, for the messages.
class LayerRules::Parser {
  public:
    Parser(LayerRules& rules, std::string_view source) : rules_(rules), source_(source) {}

    void Line(std::string_view text, int number) {
        line_ = number;
        // A '#' starts a comment anywhere in the line; without one, find gives npos and the whole
        // line is kept.
        std::vector<std::string> words = Words(text.substr(0, text.find('#')));
        if (words.empty()) return;
        // The keywords are tested first, so a folder named exactly "private", "only" or "skip"
        // cannot have a rule of its own.
        if (words[0] == "private") return Private(words);
        if (words[0] == "only") return Only(words);
        if (words[0] == "skip") return Skip(words);
        Folder(words);
    }

    // Runs after the last line, so a rule may name folders declared further down. All targets are
    // checked before any is followed, because Reachable looks each one up with at(). Setting line_
    // makes a message point at the folder's own line.
    void Resolve() {
        for (const auto& [folder, targets] : rules_.targets_) {
            line_ = folderLines_[folder];
            for (const std::string& target : targets)
                CheckTarget(target);
        }
        for (const auto& entry : rules_.targets_) {
            std::vector<std::string> trail;
            Reachable(entry.first, trail);
        }
    }

  private:
    [[noreturn]] void Fail(const std::string& message) const {
        throw LayerRuleError(std::string(source_) + ":" + std::to_string(line_) + ": " + message);
    }

    void CheckPath(const std::string& path) const {
        // '*' and '!' are refused because targets give them a meaning, and paths must have the
        // plain form that IsWithin compares: "engine/render", not "/engine" or "engine/".
        if (path.empty() || path.front() == '/' || path.back() == '/' ||
            path.find("..") != std::string::npos || path.find_first_of("*!\\") != std::string::npos)
            Fail("\"" + path + "\" is not a folder path (written from the repository root, with '/')");
    }

    void Folder(const std::vector<std::string>& words) {
        // Nothing after "->" is allowed: such a folder may include only its own files.
        if (words.size() < 2 || words[1] != "->")
            Fail("expected \"<folder> -> <target> ...\", \"private\", \"only\" or \"skip\"");
        const std::string& folder = words[0];
        CheckPath(folder);
        // A second line for a folder is an error instead of replacing or extending the first.
        if (rules_.IsFolder(folder)) Fail("\"" + folder + "\" has a rule already");
        rules_.targets_[folder].assign(words.begin() + 2, words.end());
        folderLines_[folder] = line_;
    }

    void Private(const std::vector<std::string>& words) {
        if (words.size() != 3) Fail("expected \"private <name> <tests folder>\"");
        if (rules_.privateName_) Fail("a second \"private\" line");
        CheckPath(words[1]);
        CheckPath(words[2]);
        rules_.privateName_ = words[1];
        rules_.testsRoot_ = words[2];
    }

    void Only(const std::vector<std::string>& words) {
        // "only a b includes x/ y/" gives the paths a, b and the prefixes x/, y/. Without the word
        // "includes" the prefixes stay empty, and the check below reports it.
        auto includes = std::find(words.begin(), words.end(), "includes");
        SystemRule rule{{words.begin() + 1, includes}, {}};
        if (includes != words.end()) rule.prefixes.assign(includes + 1, words.end());
        if (rule.paths.empty() || rule.prefixes.empty())
            Fail("expected \"only <path> ... includes <prefix> ...\"");
        for (const std::string& path : rule.paths)
            CheckPath(path);
        rules_.systemRules_.push_back(std::move(rule));
    }

    void Skip(const std::vector<std::string>& words) {
        if (words.size() != 2) Fail("expected \"skip <path>\"");
        CheckPath(words[1]);
        rules_.skipped_.push_back(words[1]);
    }

    void CheckTarget(const std::string& target) const {
        if (target == "*") return;
        if (target.size() > 2 && target.ends_with("/*")) {
            std::string prefix = target.substr(0, target.size() - 2);
            for (const auto& entry : rules_.targets_)
                if (IsWithin(entry.first, prefix) && entry.first != prefix) return;
            Fail("no folder of the rule lies below \"" + prefix + "\"");
        }
        std::string folder = target.front() == '!' ? target.substr(1) : target;
        if (!rules_.IsFolder(folder)) Fail("\"" + folder + "\" is no folder of the rule");
    }

    // Every folder `folder` may include: its targets and, through each, what that target may include.
    const std::set<std::string>& Reachable(const std::string& folder, std::vector<std::string>& trail) {
        // Each folder is worked out once. The result is stored only when complete, so a folder
        // still in progress is not found here but on the trail below.
        if (auto found = rules_.reachable_.find(folder); found != rules_.reachable_.end())
            return found->second;
        // The trail holds the folders now being followed, so meeting one again is a circle. With
        // "a -> b" and "b -> a" the message reads a -> b -> a.
        if (std::find(trail.begin(), trail.end(), folder) != trail.end()) {
            trail.push_back(folder);
            line_ = folderLines_[folder];
            Fail("the rule goes round in a circle: " + Join(trail, " -> "));
        }
        trail.push_back(folder);
        std::set<std::string> reachable;
        std::vector<std::string> excluded;
        for (const std::string& target : rules_.targets_.at(folder)) {
            // Exclusions are set aside and applied last, so their place in the line does not
            // matter.
            if (target.front() == '!') {
                excluded.push_back(target.substr(1));
            } else if (target == "*") {
                // Every folder is in already, so nothing is followed, and "*" cannot itself cause
                // a circle.
                for (const auto& entry : rules_.targets_)
                    reachable.insert(entry.first);
            } else {
                for (const std::string& through : Expand(target)) {
                    reachable.insert(through);
                    const std::set<std::string>& further = Reachable(through, trail);
                    reachable.insert(further.begin(), further.end());
                }
            }
        }
        // Only the named folder goes; what was reached through it stays. Folders that target this
        // one take over the reduced set, but may still reach the excluded folder another way.
        for (const std::string& folderOut : excluded)
            reachable.erase(folderOut);
        trail.pop_back();
        return rules_.reachable_[folder] = std::move(reachable);
    }

    std::vector<std::string> Expand(const std::string& target) const {
        if (!target.ends_with("/*")) return {target};
        std::string prefix = target.substr(0, target.size() - 2);
        std::vector<std::string> folders;
        for (const auto& entry : rules_.targets_)
            if (IsWithin(entry.first, prefix) && entry.first != prefix) folders.push_back(entry.first);
        return folders;
    }

    LayerRules& rules_;
    std::string_view source_;
    std::map<std::string, int> folderLines_;
    int line_ = 0;
};

// The `source` is just the name shown in messages. Rules are returned only after Resolve, since
// CheckQuoted needs a reachable set for every folder.
LayerRules LayerRules::Parse(std::string_view text, std::string_view source) {
    LayerRules rules;
    Parser parser(rules, source);
    int number = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        parser.Line(text.substr(0, end), ++number);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    parser.Resolve();
    return rules;
}

LayerRules LayerRules::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LayerRuleError("cannot read the layer rule " + file.string());
    std::string text(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>{});
    return Parse(text, file.filename().string());
}

std::optional<std::string> LayerRules::FolderOf(std::string_view path) const {
    std::optional<std::string> best;
    // The longest match wins: with rules for "engine" and "engine/render", the file
    // "engine/render/a.h" belongs to the latter.
    for (const auto& entry : targets_)
        if (IsWithin(path, entry.first) && (!best || entry.first.size() > best->size())) best = entry.first;
    return best;
}

std::optional<std::string> LayerRules::CheckQuoted(std::string_view file, std::string_view target) const {
    std::optional<std::string> from = FolderOf(file);
    if (!from) return "\"" + std::string(file) + "\" is in no folder of the layer rule";
    std::optional<std::string> to = FolderOf(target);
    if (!to)
        return "\"" + std::string(target) +
               "\" is in no folder of the layer rule (includes name files from the repository root)";
    // With the private name "internal", "engine/render/internal/x.h" in folder "engine/render"
    // leaves "internal/x.h" and matches. The size test comes first because substr would throw if
    // the target were the folder itself.
    if (privateName_ && target.size() > to->size() &&
        StartsWith(target.substr(to->size() + 1), *privateName_ + "/")) {
        // Decided before the reachable set is asked, so a folder allowed to include
        // "engine/render" is still refused its private files. Tests below "<tests
        // folder>/engine/render" get in without needing a target.
        if (*from == *to || IsWithin(file, testsRoot_ + "/" + *to)) return std::nullopt;
        return "\"" + std::string(target) + "\" is private to " + *to +
               ": only its own files and its tests include it";
    }
    if (*from == *to || reachable_.at(*from).count(*to)) return std::nullopt;
    return *from + " may not include \"" + std::string(target) + "\" (" + *to + ")";
}

// A header that no "only" line names is free to all. If several lines name it, the file must
// satisfy each of them, and the first it fails gives the message. Prefixes are compared as plain
// text, so "vulkan/" covers <vulkan/vulkan.h>.
std::optional<std::string> LayerRules::CheckSystem(std::string_view file, std::string_view target) const {
    for (const SystemRule& rule : systemRules_) {
        bool named = std::any_of(rule.prefixes.begin(), rule.prefixes.end(),
                                 [&](const std::string& prefix) { return StartsWith(target, prefix); });
        if (!named) continue;
        bool inside = std::any_of(rule.paths.begin(), rule.paths.end(),
                                  [&](const std::string& path) { return IsWithin(file, path); });
        if (!inside) return "<" + std::string(target) + "> is included only below " + Join(rule.paths, ", ");
    }
    return std::nullopt;
}

// Works for folders and files alike: a skipped path covers itself and everything below it.
bool LayerRules::Skips(std::string_view path) const {
    return std::any_of(skipped_.begin(), skipped_.end(),
                       [&](const std::string& skipped) { return IsWithin(path, skipped); });
}

}  // namespace orvane::layers
