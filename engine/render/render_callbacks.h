#pragma once

#include "engine/render/device_handle.h"

namespace engine {

class Camera;
class RenderDevice;
class RenderTexture;

// The per-camera callbacks of the render pipeline, for components to implement beside `Component`.
//
// On the components of a camera's object, for each render of that camera: OnBeforeCull, then (after
// culling) OnBeforeRender. On the components of each object a camera is about to draw: OnWillDraw, once per
// camera per frame, before anything of that camera is drawn.
class RenderCallbacks {
  public:
    virtual ~RenderCallbacks() = default;

    virtual void OnBeforeCull() {}
    virtual void OnBeforeRender() {}
    virtual void OnWillDraw(Camera& camera) { (void)camera; }
};

// A full-screen step of a camera's image: each one reads the previous one's output (`source`) and writes
// `destination`, in the order of the camera's components, once the scene is drawn. Components that
// implement it but should not take part right now say so with `rendersImage`.
class ImageEffect {
  public:
    virtual ~ImageEffect() = default;

    virtual bool rendersImage() const { return true; }
    virtual void OnRenderImage(RenderTexture& source, RenderTexture& destination) = 0;
};

// What draws over the screen once every camera of a frame has drawn (the UI's screen overlays), and what
// each camera draws of it in its own view (the UI placed before a camera or in the world). The render layer
// knows nothing of what it draws.
class ScreenOverlay {
  public:
    virtual ~ScreenOverlay() = default;
    // `camerasDrew` says whether any camera drew this frame; without one the screen still holds the last
    // frame, and the overlay clears it first.
    virtual void RenderOverlay(RenderDevice& device, RenderTargetHandle screen, bool camerasDrew) = 0;
    // Called for each camera after its transparent objects and before its image effects, with the target
    // it draws its scene into (depth included).
    virtual void RenderInCamera(RenderDevice& device, Camera& camera, RenderTargetHandle target) {
        (void)device;
        (void)camera;
        (void)target;
    }
};

}  // namespace engine
