#pragma once

namespace engine {

// What draws each frame once its logic has run (after every OnLateFrame, before the frame's destroys).
// The render layer registers one with the engine; the engine itself knows nothing of drawing, so an
// engine without one simply runs its frames headless.
class FrameRenderer {
  public:
    virtual ~FrameRenderer() = default;
    virtual void RenderFrame() = 0;
};

}  // namespace engine
