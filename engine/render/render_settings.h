#pragma once

#include <memory>

#include "engine/math/color.h"

namespace engine {

class Engine;
class Material;

// Scene-wide lighting of the running engine: the ambient light, graded from the sky colour (surfaces
// facing up) through the equator colour (facing sideways) to the ground colour (facing down). Day and
// night cycles blend these; the lit shaders read them every frame.
class RenderSettings {
  public:
    explicit RenderSettings(Engine&) {}

    // The running engine's settings; an invalid-operation error when no engine runs.
    static RenderSettings& current();

    Color ambientSkyColor = {0.30f, 0.32f, 0.36f, 1.0f};
    Color ambientEquatorColor = {0.16f, 0.16f, 0.16f, 1.0f};
    Color ambientGroundColor = {0.08f, 0.07f, 0.06f, 1.0f};
    float ambientIntensity = 1.0f;
    // What cameras clearing to the sky draw behind the opaque scene, as a full-screen pass on the far
    // plane; null draws the packaged gradient sky ("Orvane/Skybox Gradient").
    std::shared_ptr<Material> skybox;
    // Samples per pixel of cameras that allow multisampling (1 turns it off).
    int msaaSamples = 4;

    // The ambient light reaching a surface with this unit normal: sky above, ground below, the equator
    // at the horizon, blended linearly in between.
    Color AmbientFor(float normalY) const;
};

}  // namespace engine
