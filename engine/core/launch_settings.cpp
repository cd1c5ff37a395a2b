/*
 * Derives both package paths from one root by appending fixed subfolder names.
 */
#include "engine/core/launch_settings.h"

namespace engine {

void LaunchSettings::UsePackageFolder(const std::string& packageFolder) {
    resourcesFolder = packageFolder + "/resources";
    packagedAssetsFolder = packageFolder + "/streaming";
}

}  // namespace engine
