/*
 * Answers packaging questions about a path by comparing its last component, or that component's
 * extension, with the string lists of a settings asset. The text helpers return views and do the
 * matching for the path queries, while the directory-entry query tries fixed path rules before the
 * list. An initialiser that runs during static initialisation registers both record types, tying
 * the field names to the members the queries read.
 */
#include "boot/visx_list.h"

#include <algorithm>

#include "engine/core/type_registry.h"

namespace orvane {
namespace {

// Only "/" separates components: "a/b.dll" gives "b.dll", and a path ending in "/" gives an empty
// name. The result points into the argument and must not outlive it.
std::string_view FileName(std::string_view path) {
    size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The dot is kept so that the result equals list entries such as ".dll"; "a.tar.gz" gives ".gz". A
// name without a dot gives an empty view, which can equal only an empty entry.
std::string_view Extension(std::string_view name) {
    size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view{} : name.substr(dot);
}

// Entries are compared whole and case-sensitively, so ".DLL" does not match ".dll".
bool Contains(const std::vector<std::string>& list, std::string_view item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// The file name is listed exactly, or else its extension is.
bool NameOrExtensionListed(const std::vector<std::string>& list, std::string_view path) {
    std::string_view name = FileName(path);
    return Contains(list, name) || Contains(list, Extension(name));
}

// Authoring metadata, version-control folders and desktop-only build products never go to a phone.
bool IsDesktopOnlyByRule(std::string_view path) {
    // The folder markers match anywhere in the path, so "a/.git/config" and "a/.gitignore" both
    // count; the suffixes count only at the very end.
    return path.ends_with(".meta") || path.find(".svn") != std::string_view::npos ||
           path.find(".git") != std::string_view::npos ||
           path.find(".clientbuild") != std::string_view::npos || path.ends_with(".pc_assets") ||
           path.ends_with(".pcsd");
}

// Settings assets and their records find their types by name.
[[maybe_unused]] const bool kTypesRegistered = [] {
    auto& registry = engine::TypeRegistry::Instance();
    registry.Register<AppFile>("AppFile")
        .Field("File", &AppFile::File)
        .Field("Offset", &AppFile::Offset)
        .Field("Size", &AppFile::Size)
        .Field("SizeLabel", &AppFile::SizeLabel);
    registry.Register<VisxList>("VisxList")
        .Field("VisxTotalSize", &VisxList::VisxTotalSize)
        .Field("Files", &VisxList::Files)
        .Field("FirstZipFiles", &VisxList::FirstZipFiles)
        .Field("PCAssets", &VisxList::PCAssets)
        .Field("ExcludeVisxs", &VisxList::ExcludeVisxs)
        .Field("ExcludeVisx7ZFiles", &VisxList::ExcludeVisx7ZFiles)
        .Field("HotUpdateExcludeFiles", &VisxList::HotUpdateExcludeFiles)
        .Field("Downloaders", &VisxList::Downloaders)
        .Field("DefaultVisxFolders", &VisxList::DefaultVisxFolders)
        .Field("DefaultVisxFiles", &VisxList::DefaultVisxFiles)
        .Field("LoadFiles", &VisxList::LoadFiles);
    return true;
}();

}  // namespace

bool VisxList::IsPCAssets(std::string_view path) const {
    return NameOrExtensionListed(PCAssets, path);
}

bool VisxList::IsPCAssets(const std::filesystem::directory_entry& info) const {
    // Made absolute so that parent folders take part even for a relative entry: "x.txt" listed
    // from inside "/w/.git" becomes "/w/.git/x.txt" and matches.
    std::string fullPath = std::filesystem::absolute(info.path()).string();
    return IsDesktopOnlyByRule(fullPath) || IsPCAssets(fullPath);
}

bool VisxList::ExcludeVisx(std::string_view path) const {
    // A string_view argument selects the list-only overload, so the fixed rules are not applied
    // here.
    return IsPCAssets(FileName(path));
}

bool VisxList::GotoFirstZip(std::string_view path) const {
    return NameOrExtensionListed(ExcludeVisxs, path);
}

bool VisxList::Exclude7Z(std::string_view path) const {
    // There is no fallback to the extension: an entry ".dll" matches only a file named exactly
    // ".dll".
    return Contains(ExcludeVisx7ZFiles, FileName(path));
}

}  // namespace orvane
