#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/type_registry.h"
#include "engine/resources/resource_error.h"
#include "engine/resources/resource_kind.h"
#include "engine/resources/resource_source.h"
#include "engine/resources/settings_asset.h"
#include "engine/resources/template.h"
#include "engine/resources/text_asset.h"

namespace engine {

// Loads resources by path from one source (the package's resources folder, a bundle): finds the file the
// path names, reads it with the reader of its kind, and resolves the resources it refers to from the same
// source. A resource stays shared while anyone holds it: loading it again gives the same object.
class ResourceLoader {
  public:
    explicit ResourceLoader(std::shared_ptr<const ResourceSource> source) : source_(std::move(source)) {}

    // The resource at `path` as a T; null when there is none of a kind that can be a T. Two files of one
    // kind for the path, a path that could leave the source, a bad file, or a resource of another type are
    // errors.
    template <class T>
    std::shared_ptr<T> Load(std::string_view path);

    // The resource at `path` among the given kinds (all kinds when empty).
    std::shared_ptr<Object> LoadAny(std::string_view path, const std::set<ResourceKind>& kinds);

    // The kinds whose objects can be of this type (every kind for Object itself).
    static std::set<ResourceKind> KindsFor(std::type_index type);

  private:
    std::shared_ptr<Object> ReadFile(const std::string& path, const ResourceFileName& file);
    std::shared_ptr<Object> Resolve(std::string_view path, std::type_index type);

    std::shared_ptr<const ResourceSource> source_;
    std::map<std::string, std::weak_ptr<Object>> loaded_;  // by file name
    std::vector<std::string> reading_;                     // files being read, to refuse cycles
};

template <class T>
std::shared_ptr<T> ResourceLoader::Load(std::string_view path) {
    std::shared_ptr<Object> loaded = LoadAny(path, KindsFor(typeid(T)));
    if (!loaded) return nullptr;
    std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(loaded);
    if (!typed) {
        const Object& object = *loaded;
        throw ResourceError(std::string(path), "",
                            "the resource is a '" + TypeRegistry::Instance().NameOf(typeid(object)) +
                                "', not a '" + TypeRegistry::Instance().NameOf(typeid(T)) + "'");
    }
    return typed;
}

}  // namespace engine
