#pragma once

#include <memory>

namespace engine {

class RenderTexture;

// One buffer of a render texture, its colour or its depth: what a camera that draws into the buffers of two
// textures is given (Camera::SetTargetBuffers). It holds its texture, so the buffer lives while it is used.
class RenderBuffer {
  public:
    RenderBuffer() = default;
    static RenderBuffer ColorOf(std::shared_ptr<RenderTexture> texture) {
        return {std::move(texture), false};
    }
    static RenderBuffer DepthOf(std::shared_ptr<RenderTexture> texture) { return {std::move(texture), true}; }

    const std::shared_ptr<RenderTexture>& texture() const { return texture_; }
    bool isDepth() const { return depth_; }
    explicit operator bool() const { return texture_ != nullptr; }

  private:
    RenderBuffer(std::shared_ptr<RenderTexture> texture, bool depth)
        : texture_(std::move(texture)), depth_(depth) {}

    std::shared_ptr<RenderTexture> texture_;
    bool depth_ = false;
};

}  // namespace engine
