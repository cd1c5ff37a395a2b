#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/object.h"
#include "engine/resources/resource_kind.h"

namespace engine {

// One resource file's content, wherever it came from.
struct ResourceBytes {
    std::string path;      // the resource path ("Laucher/LauncherUI")
    std::string fileName;  // the file or entry it came from, as errors name it
    std::span<const std::uint8_t> bytes;

    // What the object read from it is called: the last part of the path.
    std::string name() const {
        const std::size_t slash = path.rfind('/');
        return slash == std::string::npos ? path : path.substr(slash + 1);
    }
};

// Loads another resource a resource refers to, by resource path, as the given type. Null when there is none.
using ResourceResolver = std::function<std::shared_ptr<Object>(std::string_view path, std::type_index type)>;

// Turns resource bytes into objects, by kind. Text assets, templates and settings assets are built in; the
// render layer adds materials and textures, the audio layer clips.
class ResourceReader {
  public:
    using Reader = std::function<std::shared_ptr<Object>(const ResourceBytes&, const ResourceResolver&)>;

    // A bad resource raises a ResourceError naming the file and, where one is at fault, the field.
    static std::shared_ptr<Object> Read(ResourceKind kind, const ResourceBytes& resource,
                                        const ResourceResolver& resolver);
    static void SetReader(ResourceKind kind, Reader reader);
};

}  // namespace engine
