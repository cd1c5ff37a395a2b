/*
 * Starts an engine on folders inside a temporary tree and clears the boot state when the test
 * ends.
 */
#include "tests/boot/boot_engine.h"

#include "boot/boot_state.h"

namespace orvane::testing {

BootEngine::BootEngine(const std::string& packageFolder, const std::string& version,
                       engine::Platform platform, int screenWidth, int screenHeight) {
    tree_.MakeFolder("data");
    engine::LaunchSettings settings;
    settings.version = version;
    settings.platform = platform;
    settings.persistentDataFolder = dataFolder();
    // Only a path: unlike "data", this folder is not created here.
    settings.dataFolder = tree_.path("app");
    settings.fixedFrameRate = 60;
    settings.screenWidth = screenWidth;
    settings.screenHeight = screenHeight;
    settings.UsePackageFolder(packageFolder);
    engine_ = std::make_unique<engine::Engine>(settings);
}

BootEngine::~BootEngine() {
    // Members go after this body, in reverse order: the engine, then its tree.
    BootState::Reset();
}

}  // namespace orvane::testing
