#pragma once

#include <string>

#include "engine/core/platform.h"

namespace engine {

// The application the running engine belongs to, as its launch settings describe it.
class Application {
  public:
    static Platform platform();
    static bool isMobilePlatform();
    static bool isAuthoringEnvironment();
    static bool isPlaying();
    static const std::string& version();

    static const std::string& dataFolder();
    static const std::string& persistentDataFolder();
    // Files shipped inside the application package, read as plain files.
    static const std::string& packagedAssetsFolder();

    // Ends the run after the current frame.
    static void Quit();
};

}  // namespace engine
