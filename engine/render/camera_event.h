#pragma once

#include "engine/render/device_handle.h"

namespace engine {

class Camera;
class RenderDevice;

// The points of a camera's render at which its attached command buffers run, in the order they come.
enum class CameraEvent {
    kAfterOpaqueGeometry,  // the opaque renderers are drawn (the depth buffer holds the opaque scene)
    kAfterSky,             // the background is in place, before transparent renderers
    kAfterImageEffects,    // the image effects have written the camera's final target
};
inline constexpr int kCameraEventCount = 3;

// What a command buffer sees of the render it runs in.
struct CameraRenderContext {
    RenderDevice& device;
    Camera& camera;
    // What the camera draws into at this point: its intermediate texture while the scene is drawn, its
    // final target (its texture, or the screen) after the image effects.
    RenderTargetHandle cameraTarget;
    int width = 0;  // of cameraTarget, in pixels
    int height = 0;
};

}  // namespace engine
