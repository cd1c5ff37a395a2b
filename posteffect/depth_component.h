#pragma once

#include <memory>

#include "engine/core/handle.h"
#include "engine/render/camera.h"
#include "engine/render/command_buffer.h"
#include "engine/render/render_texture.h"
#include "posteffect/depth_capture.h"

namespace PostEffect {

// The camera's depth made readable: the camera draws into a colour buffer and a depth buffer of its own
// ("ColorBuffer" and "DepthBuffer", from the engine's temporary pool), a command buffer after the opaque
// scene copies that depth into a float texture published as "_CameraDepthTexture", and one after the
// background grabs the image so far as "_GrabBlurTexture". The effect chain starts from the colour buffer.
// The command buffers are recorded once per screen size.
class DepthComponent final : public DepthCapture {
  public:
    explicit DepthComponent(engine::Camera& camera);
    ~DepthComponent() override;
    DepthComponent(const DepthComponent&) = delete;
    DepthComponent& operator=(const DepthComponent&) = delete;

    // Whether the device can draw into the default colour format, a depth format and a one-channel float
    // format.
    static bool Support();

    bool prepareInitialCommandBuffer() const override { return prepared_; }
    engine::RenderTexture* colorBuffer() const override { return colorBuffer_.get(); }
    const std::shared_ptr<engine::RenderTexture>& depthBuffer() const { return depthBuffer_; }
    const std::shared_ptr<engine::RenderTexture>& depthTexture() const { return depthTexture_; }
    const std::shared_ptr<engine::CommandBuffer>& depthCommandBuffer() const { return depthCmdBuffer_; }
    const std::shared_ptr<engine::CommandBuffer>& grabBlurCommandBuffer() const { return grabBlurCmdBuffer_; }

    // Builds the capture for the current size, tears it down when the size changed or capture is not
    // wanted: a resize disposes on one frame and rebuilds on the next.
    void Tick() override;
    void PrepareCommandBuffer();
    void Dispose() override;
    void RefreshScreen() override;

  private:
    engine::Handle<engine::Camera> postCamera_;
    bool prepared_ = false;
    std::shared_ptr<engine::RenderTexture> colorBuffer_;
    std::shared_ptr<engine::RenderTexture> depthBuffer_;
    std::shared_ptr<engine::RenderTexture> depthTexture_;
    std::shared_ptr<engine::CommandBuffer> depthCmdBuffer_;
    std::shared_ptr<engine::CommandBuffer> grabBlurCmdBuffer_;
};

}  // namespace PostEffect
