#pragma once

// The damage of every hit, floating up from the unit it struck and turned to the camera; labels and glyphs
// come from pools, so a busy fight makes no new objects once the pools have grown to its peak.
#include <vector>

#include "engine/core/handle.h"
#include "examples/sample_game/module/battle.h"

namespace engine {
class Camera;
}  // namespace engine

namespace orvane {
class HudFloatingNumbers;
}  // namespace orvane

namespace sample {

class HudNumbers {
  public:
    // Loads the packaged glyph sheet; without it (or a camera) the numbers stay off, with a warning.
    void Build(engine::Camera* camera);
    // A number for each of this step's hits.
    void Show(const Battle& battle);

  private:
    engine::Handle<orvane::HudFloatingNumbers> numbers_;
};

}  // namespace sample
