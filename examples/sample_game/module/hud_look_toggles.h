#pragma once

// The "look" switch in the top-right corner: one toggle of a group is on at a time, and each chooses which
// effects of the camera's stack run (all of them, a clear picture, or grayscale).
#include <array>

#include "engine/core/handle.h"
#include "engine/math/vector2.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace orvane {
class ToggleGroupHelper;
}  // namespace orvane

namespace PostEffect {
class PostEffectBehaviour;
}  // namespace PostEffect

namespace sample {

class HudLookToggles {
  public:
    enum Look { kCinematic = 0, kClear = 1, kGrayscale = 2 };
    static constexpr int kLookCount = 3;

    // Where the centre of look `look`'s toggle is on a screen of the layout's design size, in pixels from
    // the lower-left corner (what the sample's touch script taps).
    static engine::Vector2 ToggleCentre(Look look);

    // Builds the panel under `canvas`; the toggles switch the effects of `effects` (none: they only show).
    void Build(engine::SceneObject& canvas, PostEffect::PostEffectBehaviour* effects);

    engine::SceneObject* panel() const { return panel_.get(); }

  private:
    void Apply(Look look);

    engine::Handle<engine::SceneObject> panel_;
    engine::Handle<orvane::ToggleGroupHelper> group_;
    engine::Handle<PostEffect::PostEffectBehaviour> effects_;
};

}  // namespace sample
