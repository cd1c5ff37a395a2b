/*
 * Looks up the running engine's lighting settings and grades the ambient light by surface
 * direction.
 */
#include "engine/render/render_settings.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

RenderSettings& RenderSettings::current() {
    return Engine::current().Extension<RenderSettings>();
}

Color RenderSettings::AmbientFor(float normalY) const {
    float up = std::clamp(normalY, -1.0f, 1.0f);
    // The two halves meet at the equator colour: -0.25 mixes in a quarter of ground.
    Color graded = up >= 0.0f ? Color::LerpUnclamped(ambientEquatorColor, ambientSkyColor, up)
                              : Color::LerpUnclamped(ambientEquatorColor, ambientGroundColor, -up);
    return graded * ambientIntensity;
}

}  // namespace engine
