#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/render_texture.h"
#include "engine/render/render_texture_desc.h"

namespace PostEffect {

// The effect chain's temporaries: every texture it hands out comes from the engine's temporary pool and is
// listed until it is released, so the whole chain gives its textures back in one sweep each frame.
class RenderTextureFactory final {
  public:
    RenderTextureFactory() = default;
    ~RenderTextureFactory();
    RenderTextureFactory(const RenderTextureFactory&) = delete;
    RenderTextureFactory& operator=(const RenderTextureFactory&) = delete;

    // A temporary of the descriptor, bilinear and clamped, named `name`.
    std::shared_ptr<engine::RenderTexture> Get(const engine::RenderTextureDesc& desc,
                                               const std::string& name);
    // A temporary of that size and colour format, without a depth buffer whatever `depthBuffer` says:
    // full-screen passes never test depth.
    std::shared_ptr<engine::RenderTexture> Get(
        int width, int height, const std::string& name, int depthBuffer = 0,
        engine::RenderTextureFormat format = engine::RenderTextureFormat::ARGB32);

    // Gives one texture back early. Null is ignored; a texture this factory did not hand out (or already
    // gave back) is an argument error naming it.
    void Release(const engine::RenderTexture* rt);
    // Gives every listed texture back, in the order they were handed out.
    void ReleaseAll();
    // ReleaseAll, for good.
    void Dispose();

    const std::vector<std::shared_ptr<engine::RenderTexture>>& temporaries() const { return m_TemporaryRTs; }

  private:
    std::vector<std::shared_ptr<engine::RenderTexture>> m_TemporaryRTs;
};

}  // namespace PostEffect
