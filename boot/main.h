#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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
    // Compared against when no launch version manifest exists.
    static constexpr const char* kDefaultLaunchVersion = "0.0.1";

    // The launcher screen, created at start-up and named "main".
    engine::Handle<engine::SceneObject> main;

    // Whether the application's version is newer than the stored one: major and minor weighted together,
    // then the third numbers. Unreadable versions count as newer.
    static bool isBiger(std::string_view appVersion, std::string_view storedVersion);

    // Waits one frame, then boots synchronously (see the class comment).
    engine::Routine StartGame();

    // The protected bundles of module loading, relative to the hot-update and the packaged folders.
    static constexpr const char* LauncherDllPath = "res/launcher.assets";
    static constexpr const char* AotGameDllPath = "res/aotgame.assets";

    // The module-loading stage: registers the metadata images (mobile platforms) and attaches the first
    // module's entry component `Launcher`. A failure is logged, the downloaded launcher bundle is deleted
    // (and the downloaded metadata bundle when it is the one that failed) and the launcher screen stays up.
    void LoadABAssembly();
    // Registers every metadata image "aotgame.txt" lists in "res/aotgame.assets".
    void LoadMetadataForAOTAssembly();
    // Loads "launcher.dll" of "res/launcher.assets" and attaches its `Launcher` to the boot object.
    void LoadHotFixAssemblys();
    // The decrypted bundle, name prefix removed: the downloaded copy when there is one (used only when its
    // signature holds and it has not crashed two launches in a row), else the packaged one.
    std::vector<uint8_t> UnSecurityEncryptBytes(const std::string& path);
    // In the authoring environment, in place of LoadABAssembly: the plain module file the tools build.
    void LoadAssembly();

    // Whether `Launcher` has been attached in this process: the game has taken over.
    static bool handedOver() { return handedOver_; }

  protected:
    void OnCreate() override;

  private:
    friend class BootState;  // resets the process-wide state below

    // Deletes the downloaded launcher bundle when the installed application is newer than it.
    static void DropStaleLauncher();
    // Steps 1 to 5 of the boot; false (logged) when one failed and boot must stop.
    bool PrepareBoot();
    // Records a launch of the downloaded launcher bundle; false when it was refused (and is now deleted) or
    // when its launch cannot be recorded (it is kept, and the packaged launcher runs this time).
    bool AdmitDownloadedLauncher(const std::string& file, std::span<const uint8_t> bytes);

    // The downloaded bundle loading is working on; empty while it works on a packaged one.
    std::string loadingDownload_;
    static inline bool handedOver_ = false;
};

}  // namespace orvane
