/*
 * Sets up loading from a folder and finds the current engine's package.
 */
#include "engine/core/package.h"

#include "engine/core/engine.h"
#include "engine/core/folder_resource_source.h"

namespace engine {

Package::Package(std::string resourcesFolder)
    : resourcesFolder_(std::move(resourcesFolder)),
      loader_(std::make_shared<FolderResourceSource>(resourcesFolder_)) {}

Package& RunningPackage() {
    return Engine::current().package();
}

}  // namespace engine
