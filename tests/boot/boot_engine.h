#pragma once

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/launch_settings.h"
#include "tests/boot/temp_tree.h"

namespace orvane::testing {

// A running engine for boot tests: the shell's own package folder (or another), a persistent data folder in
// a temporary tree, fixed 60 frames per second.
class BootEngine {
  public:
    explicit BootEngine(const std::string& packageFolder = ORVANE_SOURCE_DIR "/package",
                        const std::string& version = "1.0.0",
                        engine::Platform platform = engine::Platform::LinuxPlayer, int screenWidth = 1280,
                        int screenHeight = 720);
    // Resets the boot's process-wide state while the engine still runs, so the next test starts afresh.
    ~BootEngine();

    engine::Engine& engine() { return *engine_; }
    const TempTree& tree() const { return tree_; }
    std::string dataFolder() const { return tree_.path("data"); }

  private:
    TempTree tree_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace orvane::testing
