#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "engine/core/engine.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/render_texture_format.h"
#include "posteffect/post_effect_behaviour.h"
#include "posteffect/post_effect_profile.h"

namespace bench {

// What the camera-effect benchmarks share: an engine of that screen size stepping at 60 frames a second
// with the package's shaders, unlit boxes, a camera carrying the effect driver, the textures a warm scene
// still makes, and the full-screen copies its cost is compared with.
class PostEffectScene {
  public:
    PostEffectScene(int width, int height);

    engine::Engine& engine() { return *engine_; }
    int width() const { return width_; }
    int height() const { return height_; }

    static void AddUnlitBox(engine::Vector3 position, engine::Vector3 scale, engine::Color color);
    // A camera at `position` turned by `euler` (degrees) with the driver bound to `profile`; the object is
    // made active once both are set, as a template would.
    PostEffect::PostEffectBehaviour& AddEffectCamera(std::shared_ptr<PostEffect::PostEffectProfile> profile,
                                                     engine::Vector3 position, engine::Vector3 euler,
                                                     bool allowHDR, bool depth);
    // Runs `warmUp` frames, then `frames` more, and returns the textures the device made in the latter.
    std::uint64_t TexturesMadeAfterWarmUp(int warmUp, int frames = 100);
    // `copies` full-screen copies through the engine's copy shader per iteration, between two textures of
    // the screen's size in `format`, waiting for the GPU each iteration.
    void RunCopyBlits(benchmark::State& state, std::uint64_t copies, engine::RenderTextureFormat format);

  private:
    int width_;
    int height_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace bench
