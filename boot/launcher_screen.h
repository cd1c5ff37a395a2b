#pragma once

#include <string>

namespace engine {
class SceneObject;
}

namespace orvane {

// The status line of the launcher screen: one short line a player can read while boot works, and the line
// that stays up when loading fails (the details go to the log, not to the screen). A screen that a game
// packages without a "Status" text simply shows no status.
class LauncherScreen {
  public:
    // The object of the screen whose text boot fills.
    static constexpr const char* kStatusPath = "Status";

    static constexpr const char* kStarting = "Starting…";
    static constexpr const char* kReadingConfiguration = "Reading the configuration…";
    static constexpr const char* kCheckingVersions = "Checking versions…";
    static constexpr const char* kDecrypting = "Decrypting the game…";
    static constexpr const char* kLoading = "Loading the game…";
    static constexpr const char* kFailed = "The game could not be loaded. Please restart it.";

    // Shows `status` on `screen`'s status line; nothing when the screen is gone or has no such line.
    static void SetStatus(engine::SceneObject* screen, const std::string& status);
    // What the status line shows now; empty when there is none.
    static std::string Status(const engine::SceneObject* screen);
};

}  // namespace orvane
