#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"

namespace orvane {

// The boot component the first scene carries: it puts up the launcher screen and runs the start-up routine
// that reads the configuration, sets up logging and the writable folders, drops a downloaded launcher bundle
// older than the installed application, records the application version and hands over to module loading.
class Main : public engine::Component {
public:
    // In the hot-update folder: the version of the downloaded launcher bundle, written by the game code.
    static constexpr const char* LAUNCH_VERSION_FILE = "launch_version.manifest";
    static constexpr const char* kLauncherTemplate = "Laucher/LauncherUI";
    static constexpr const char* kLauncherBundle = "res/launcher.assets";
    // Compared against when no launch version manifest exists.
    static constexpr const char* kDefaultLaunchVersion = "0.0.1";

    // The launcher screen, created at start-up and named "main".
    engine::Handle<engine::SceneObject> main;

    // Whether the application's version is newer than the stored one: major and minor weighted together,
    // then the third numbers. Unreadable versions count as newer.
    static bool isBiger(std::string_view appVersion, std::string_view storedVersion);

    // Waits one frame, then boots synchronously (see the class comment).
    engine::Routine StartGame();

    // The module-loading stage: decrypts the bundles and attaches the first module's entry component.
    void LoadABAssembly();

protected:
    void OnCreate() override;

private:
    // Deletes the downloaded launcher bundle when the installed application is newer than it.
    static void DropStaleLauncher();
    // Steps 1 to 5 of the boot; false (logged) when one failed and boot must stop.
    bool PrepareBoot();
};

}  // namespace orvane
