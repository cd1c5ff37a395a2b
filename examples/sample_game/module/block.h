#pragma once

// A solid piece of the sample's scenery, authored in templates: a shape and its colour. The world gives every
// block of an instantiated template one shared mesh per shape and one shared material per colour, so a
// hundred identical rocks cost one mesh and one material.
#include <string>

#include "engine/core/component.h"
#include "engine/math/color.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace sample {

class Block : public engine::Component {
  public:
    // "box" (a unit cube) or "pyramid" (a unit square base at y = -0.5, its tip at y = 0.5).
    std::string shape = "box";
    engine::Color color = engine::Color::white();
    // Glowing blocks (lamps, windows) are drawn unlit with this colour scaled by the brightness.
    float brightness = 0.0f;
    // A glowing block with a range also lights what stands within it, once night falls.
    float lightRange = 0.0f;

    static void Register(engine::TypeRegistry& registry);
};

}  // namespace sample
