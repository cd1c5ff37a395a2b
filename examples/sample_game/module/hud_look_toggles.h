#pragma once

// The "look" switch in the top-right corner: one toggle of a group is on at a time, and each chooses which
// effects of the camera's stack run (all of them, a clear picture, or grayscale).
#include <array>

#include "engine/core/handle.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace PostEffect {
class PostEffectBehaviour;
}  // namespace PostEffect

namespace sample {

class HudLookToggles {
  public:
    enum Look { kCinematic = 0, kClear = 1, kGrayscale = 2 };
    static constexpr int kLookCount = 3;

    // Builds the panel under `canvas`; the toggles switch the effects of `effects` (none: they only show).
    void Build(engine::SceneObject& canvas, PostEffect::PostEffectBehaviour* effects);

  private:
    void Apply(Look look);

    engine::Handle<PostEffect::PostEffectBehaviour> effects_;
};

}  // namespace sample
