/*
 * Switches a renderer on or off from a repeating visibility check. OnCreate caches the camera,
 * renderer, position and world-space corners, then RepeatUpdate runs the point or the box test and
 * writes the result to the renderer. The box test recomputes the corners when the object is away
 * from the position recorded at creation.
 */
#include "scene/camera_cull.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "scene/scene_types.h"

namespace orvane {

namespace {

// Whether the screen rectangle spanned by two projected corners overlaps the screen: the distance of the
// two centres on each axis is at most the sum of the half-extents (all doubled).
bool Overlaps(engine::Vector3 a, engine::Vector3 b, float width, float height) {
    // For width 100, x values 110 and 130 give 140 <= 120, a miss; -20 and 30 give 90 <= 150, a
    // hit. The absolute values make the order of the corners irrelevant.
    return std::abs(a.x + b.x - width) <= std::abs(a.x - b.x) + width &&
           std::abs(a.y + b.y - height) <= std::abs(a.y - b.y) + height;
}

}  // namespace

CameraCull::CameraCull() {
    RegisterSceneTypes();
    // The name must match the string given to ScheduleRepeating in OnCreate.
    RegisterMethod("RepeatUpdate", [this] { RepeatUpdate(); });
}

void CameraCull::OnCreate() {
    ca = engine::Handle<engine::Camera>(engine::Camera::main());
    position = transform().position();
    render = engine::Handle<engine::Renderer>(sceneObject().GetComponent<engine::Renderer>());
    ScheduleRepeating("RepeatUpdate", kPeriod, kPeriod);
    ComputeVertices();
}

void CameraCull::ComputeVertices() {
    // Corners 0 and 1 span the +z face, 2 and 3 the -z face; the 0.5 below turns full sizes into
    // offsets from the centre.
    const engine::Vector3 corners[4] = {{size.x, -size.y, size.z},
                                        {-size.x, size.y, size.z},
                                        {-size.x, -size.y, -size.z},
                                        {size.x, size.y, -size.z}};
    for (int i = 0; i < 4; ++i)
        vertices_[static_cast<std::size_t>(i)] = transform().TransformPoint(center + corners[i] * 0.5f);
}

void CameraCull::RepeatUpdate() {
    // Returning early leaves the renderer in its last state.
    if (!ca || ca->cullingMask() == engine::LayerMask::Nothing() || !render) return;
    render->setEnabled(fast ? PointOnScreen() : BoxOnScreen());
}

bool CameraCull::PointOnScreen() const {
    const engine::Vector3 p = ca->WorldToScreenPoint(transform().position());
    const auto width = static_cast<float>(engine::Screen::width());
    const auto height = static_cast<float>(engine::Screen::height());
    // The depth test rejects points behind the camera, whose projected x and y could still fall
    // inside the screen.
    return p.z > 0.0f && p.x >= -raduis && p.x <= width + raduis && p.y >= -raduis && p.y <= height + raduis;
}

bool CameraCull::BoxOnScreen() {
    if (transform().position() != position) ComputeVertices();
    engine::Vector3 screen[4];
    for (std::size_t i = 0; i < 4; ++i)
        screen[i] = ca->WorldToScreenPoint(vertices_[i]);
    const auto width = static_cast<float>(engine::Screen::width());
    const auto height = static_cast<float>(engine::Screen::height());
    return Overlaps(screen[0], screen[1], width, height) || Overlaps(screen[2], screen[3], width, height);
}

}  // namespace orvane
