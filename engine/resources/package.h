#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/resources/resource_loader.h"

namespace engine {

class Engine;

// The resources packaged with the application (the launch settings' resources folder), loaded by path:
//   auto launcher = Package::Load<Template>("Laucher/LauncherUI");
//   auto config = Package::Load<TextAsset>("txt/config");
// A path has no extension; the file beside it tells the kind (see ResourceKind). A missing resource is
// null; a bad one is a ResourceError naming the file and the field.
class Package {
  public:
    explicit Package(std::string resourcesFolder);
    // The engine's package: its launch settings' resources folder.
    explicit Package(Engine& engine);

    // The running engine's package.
    static Package& Running();

    // From the running engine's package.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path);

    ResourceLoader& loader() { return loader_; }
    const std::string& resourcesFolder() const { return resourcesFolder_; }

  private:
    std::string resourcesFolder_;
    ResourceLoader loader_;
};

template <class T>
std::shared_ptr<T> Package::Load(std::string_view path) {
    return Running().loader().Load<T>(path);
}

}  // namespace engine
