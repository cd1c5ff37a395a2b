#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/vector3.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace orvane {

// Switches its object's renderer off while the object is off the main camera's screen, checked five times
// a second rather than every frame. `fast` tests one point (the object's position) against the screen
// grown by `raduis` pixels; otherwise two diagonals of the authored box are tested against the screen.
class CameraCull : public engine::Component {
  public:
    static constexpr double kPeriod = 0.2;  // seconds between checks

    CameraCull();

    bool fast = false;
    float raduis = 0.0f;  // pixels the screen is grown by for the fast test
    engine::Vector3 center;
    engine::Vector3 size;

    // One check: does nothing without a camera that draws something or without a renderer.
    void RepeatUpdate();
    // The four box corners in world space: (+x, -y, +z), (-x, +y, +z), (-x, -y, -z), (+x, +y, -z).
    const std::array<engine::Vector3, 4>& vertices() const { return vertices_; }

  protected:
    void OnCreate() override;

  private:
    void ComputeVertices();
    bool PointOnScreen() const;
    bool BoxOnScreen();

    engine::Handle<engine::Camera> ca;
    engine::Handle<engine::Renderer> render;
    engine::Vector3 position;
    std::array<engine::Vector3, 4> vertices_{};
};

}  // namespace orvane
