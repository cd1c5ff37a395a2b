#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace engine {

enum class LightType { kDirectional, kPoint };

// Whether a light throws shadows. Stored for game code (quality switches read and set it); this renderer
// draws no shadow maps, so every light lights unshadowed.
enum class LightShadows { kNone, kHard, kSoft };

// A light of the scene. Directional lights shine along their object's forward axis from infinitely far
// away; point lights shine from their object's position and fade to nothing at `range`. The lit shaders
// take the brightest directional light and the nearest few point lights of each renderer.
class Light : public Component {
  public:
    // Every light of the running scenes that is enabled on an active object, in the order added.
    static std::vector<Light*> allLights();

    LightType type() const { return type_; }
    void setType(LightType type) { type_ = type; }
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    float intensity() const { return intensity_; }
    void setIntensity(float intensity) { intensity_ = intensity; }
    float range() const { return range_; }
    void setRange(float range) { range_ = range; }
    LightShadows shadows() const { return shadows_; }
    void setShadows(LightShadows shadows) { shadows_ = shadows; }

    // The world direction the light travels (directional lights).
    Vector3 direction() const;
    // Colour times intensity: what the shaders multiply by.
    Color radiance() const { return color_ * intensity_; }

  private:
    LightType type_ = LightType::kDirectional;
    Color color_ = Color::white();
    float intensity_ = 1.0f;
    float range_ = 10.0f;
    LightShadows shadows_ = LightShadows::kNone;
};

}  // namespace engine
