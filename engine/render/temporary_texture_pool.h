#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/render_texture.h"
#include "engine/render/render_texture_desc.h"

namespace engine {

class Engine;

// The engine's pool of temporary render textures, keyed by descriptor. A texture released in one frame is
// handed out again for the same descriptor in a later one, so a steady scene makes no new textures after
// its first frames; one left unused for `kFramesKept` frames is let go.
class TemporaryTexturePool {
  public:
    static constexpr int kFramesKept = 3;

    explicit TemporaryTexturePool(Engine& engine);

    // The running engine's pool.
    static TemporaryTexturePool& Current();

    // A texture for the descriptor: a free one that matches, or a new one. Its contents are undefined.
    std::shared_ptr<RenderTexture> Get(const RenderTextureDesc& desc);
    std::shared_ptr<RenderTexture> Get(int width, int height, int depthBits = 0,
                                       RenderTextureFormat format = RenderTextureFormat::ARGB32);
    // Gives a texture back for reuse. Null is ignored; a texture this pool did not hand out, or one already
    // given back, is an argument error.
    void Release(const std::shared_ptr<RenderTexture>& texture);

    // Lets go of the free textures unused for kFramesKept frames. The pipeline calls it once a frame;
    // Get and Release also do when the frame has moved on.
    void EndFrame();
    // Lets go of every free texture at once, however recently used (releasing memory on demand); the ones
    // in use stay.
    void ReleaseFree();

    std::size_t freeCount() const;
    std::size_t inUseCount() const { return inUse_.size(); }

  private:
    struct Free {
        std::shared_ptr<RenderTexture> texture;
        int releasedFrame;
    };
    void SweepIfNewFrame();

    Engine& engine_;
    int sweptFrame_ = -1;
    int created_ = 0;
    std::unordered_map<RenderTextureDesc, std::vector<Free>> free_;
    std::unordered_map<const RenderTexture*, RenderTextureDesc> inUse_;
};

}  // namespace engine
