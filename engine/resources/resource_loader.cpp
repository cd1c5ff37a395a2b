/*
 * Finds the single file behind a resource path and reads it into a shared object. LoadAny checks
 * the path, asks the source which candidates exist and passes the one match to ReadFile, which
 * gives the reader a callback into Resolve, so references load recursively through LoadAny again.
 * The list of files being read stops cycles, and the weak cache shares objects still in use.
 */
#include "engine/resources/resource_loader.h"

#include <algorithm>

#include "engine/resources/resource_reader.h"

namespace engine {

std::shared_ptr<Object> ResourceLoader::LoadAny(std::string_view path, const std::set<ResourceKind>& kinds) {
    if (!IsValidResourcePath(path)) {
        throw ResourceError(std::string(path), "",
                            "not a resource path (relative, without '.' or '..' parts)");
    }
    std::vector<ResourceFileName> found;
    for (ResourceFileName& candidate : ResourceFileCandidates(path)) {
        if ((kinds.empty() || kinds.count(candidate.kind)) && source_->Contains(candidate.path)) {
            found.push_back(std::move(candidate));
        }
    }
    if (found.empty()) return nullptr;
    // More than one match is refused rather than ranked: "a.txt" with "a.json" is two files of one
    // kind, "a.png" with "a.wav" is ambiguous.
    if (found.size() > 1) {
        std::string names;
        for (const ResourceFileName& file : found)
            names += (names.empty() ? "" : ", ") + file.path;
        const bool sameKind = std::all_of(found.begin(), found.end(), [&](const ResourceFileName& f) {
            return f.kind == found.front().kind;
        });
        throw ResourceError(source_->Describe(found.front().path), "",
                            std::string(sameKind ? "two files of one kind for one resource: "
                                                 : "the resource is ambiguous between: ") +
                                names);
    }
    return ReadFile(std::string(path), found.front());
}

std::shared_ptr<Object> ResourceLoader::ReadFile(const std::string& path, const ResourceFileName& file) {
    // A first load inserts an empty entry here; like an expired one, it locks to null and the file
    // is read.
    if (auto cached = loaded_[file.path].lock()) return cached;
    // If a refers to b and b to a, a is not cached yet when asked for again, so only this check
    // ends the recursion.
    if (std::find(reading_.begin(), reading_.end(), file.path) != reading_.end()) {
        throw ResourceError(source_->Describe(file.path), "", "the resource refers to itself");
    }
    const std::vector<std::uint8_t> bytes = source_->ReadBytes(file.path);
    // Added after the bytes are read, so a failure there leaves no entry to remove.
    reading_.push_back(file.path);
    std::shared_ptr<Object> read;
    try {
        read = ResourceReader::Read(
            file.kind, ResourceBytes{path, source_->Describe(file.path), bytes},
            [this](std::string_view other, std::type_index type) { return Resolve(other, type); });
    } catch (...) {
        // An entry left behind would make the next load of this file look like a cycle.
        reading_.pop_back();
        throw;
    }
    reading_.pop_back();
    loaded_[file.path] = read;
    return read;
}

std::shared_ptr<Object> ResourceLoader::Resolve(std::string_view path, std::type_index type) {
    return LoadAny(path, KindsFor(type));
}

std::set<ResourceKind> ResourceLoader::KindsFor(std::type_index type) {
    // LoadAny takes the empty set as every kind.
    if (type == typeid(Object)) return {};
    if (type == typeid(TextAsset)) return {ResourceKind::Text};
    if (type == typeid(Template)) return {ResourceKind::Template};
    if (type == typeid(SettingsAsset)) return {ResourceKind::SettingsAsset};
    // Settings assets of a type of their own can only be read when their type is registered.
    if (const TypeInfo* info = TypeRegistry::Instance().Find(type);
        info && info->IsA(typeid(SettingsAsset))) {
        return {ResourceKind::SettingsAsset};
    }
    // Materials, textures and audio clips: types the render and audio layers define.
    return {ResourceKind::Material, ResourceKind::Texture, ResourceKind::Audio};
}

}  // namespace engine
