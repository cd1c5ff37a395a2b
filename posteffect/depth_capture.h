#pragma once

#include <functional>
#include <memory>

namespace engine {
class Camera;
class RenderTexture;
}  // namespace engine

namespace PostEffect {

// What the effect driver asks of a camera's depth capture: the camera drawn into its own colour and depth
// buffers, so that effects can read depth. DepthComponent is the capture unless another is provided
// (SetProvider); on a device that cannot run one the driver goes without it.
class DepthCapture {
  public:
    virtual ~DepthCapture() = default;

    bool Depth = false;   // capture wanted this frame
    int ScreenWidth = 0;  // the screen size the buffers were built for
    int ScreenHeight = 0;

    // Whether the buffers and command buffers exist.
    virtual bool prepareInitialCommandBuffer() const = 0;
    // The camera's colour while the capture runs; null otherwise.
    virtual engine::RenderTexture* colorBuffer() const = 0;
    virtual void Tick() = 0;
    virtual void Dispose() = 0;
    virtual void RefreshScreen() = 0;

    struct Provider {
        std::function<bool()> support;
        std::function<std::unique_ptr<DepthCapture>(engine::Camera&)> create;
    };
    // Installs the process's depth capture; an empty provider goes back to DepthComponent.
    static void SetProvider(Provider provider);
    // Whether a capture can run on this device.
    static bool Support();
    // A capture for the camera.
    static std::unique_ptr<DepthCapture> Create(engine::Camera& camera);
};

}  // namespace PostEffect
