#include "engine/resources/package.h"

#include "engine/core/engine.h"
#include "engine/resources/internal/folder_resource_source.h"

namespace engine {

Package::Package(std::string resourcesFolder)
    : resourcesFolder_(std::move(resourcesFolder)),
      loader_(std::make_shared<FolderResourceSource>(resourcesFolder_)) {}

Package::Package(Engine& engine) : Package(engine.settings().resourcesFolder) {}

// Kept out of line so that the header needs no engine header.
Package& Package::Running() {
    return Engine::current().Extension<Package>();
}

}  // namespace engine
