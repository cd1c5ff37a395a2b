/*
 * Lends out render textures and takes them back for reuse. Get moves a matching texture from the
 * free lists to the in-use map, or creates one; Release moves it back, stamped with the current
 * frame number. A sweep compares those stamps with the frame counter and drops the old ones, and
 * sweptFrame_ keeps Get and Release from sweeping more than once a frame.
 */
#include "engine/render/temporary_texture_pool.h"

#include <algorithm>
#include <string>

#include "engine/base/errors.h"
#include "engine/core/engine.h"

namespace engine {

TemporaryTexturePool::TemporaryTexturePool(Engine& engine) : engine_(engine) {}

TemporaryTexturePool& TemporaryTexturePool::Current() {
    return Engine::current().Extension<TemporaryTexturePool>();
}

std::shared_ptr<RenderTexture> TemporaryTexturePool::Get(const RenderTextureDesc& desc) {
    desc.Validate();
    SweepIfNewFrame();
    std::shared_ptr<RenderTexture> texture;
    if (auto found = free_.find(desc); found != free_.end() && !found->second.empty()) {
        // The most recently released first: the likeliest still to be in the GPU's caches.
        texture = std::move(found->second.back().texture);
        found->second.pop_back();
        // The last borrower may have changed the sampling through the setters, so it is put back
        // to what the descriptor asks for.
        texture->setFilterMode(desc.filter);
        texture->setWrapMode(desc.wrap);
    } else {
        texture = std::make_shared<RenderTexture>(desc, "TempBuffer " + std::to_string(++created_));
    }
    // Only the address is kept, so the borrower's reference is what keeps a lent texture alive.
    inUse_.emplace(texture.get(), desc);
    return texture;
}

std::shared_ptr<RenderTexture> TemporaryTexturePool::Get(int width, int height, int depthBits,
                                                         RenderTextureFormat format) {
    return Get(RenderTextureDesc{width, height, format, depthBits});
}

void TemporaryTexturePool::Release(const std::shared_ptr<RenderTexture>& texture) {
    if (!texture) return;
    auto used = inUse_.find(texture.get());
    if (used == inUse_.end())
        throw ArgumentError("The render texture '" + texture->name() +
                                "' is not a temporary texture in use: it was not handed out by the pool, or "
                                "was given back already.",
                            "texture");
    // Copied because the erase below destroys the descriptor in the map.
    RenderTextureDesc desc = used->second;
    inUse_.erase(used);
    SweepIfNewFrame();
    if (texture->destroyed()) return;  // destroyed while in use: nothing to keep
    free_[desc].push_back({texture, engine_.clock().frameCount()});
}

void TemporaryTexturePool::EndFrame() {
    int frame = engine_.clock().frameCount();
    sweptFrame_ = frame;
    for (auto entry = free_.begin(); entry != free_.end();) {
        auto& textures = entry->second;
        // A texture released in frame 10 survives the sweeps of frames 11 and 12 and goes in frame
        // 13, when 13 - 10 reaches 3.
        std::erase_if(textures, [&](const Free& free) { return frame - free.releasedFrame >= kFramesKept; });
        // Erasing gives the next entry, so the loop goes on from a valid iterator, and descriptors
        // no longer used leave no empty lists behind.
        entry = textures.empty() ? free_.erase(entry) : std::next(entry);
    }
}

void TemporaryTexturePool::ReleaseFree() {
    free_.clear();
}

void TemporaryTexturePool::SweepIfNewFrame() {
    if (engine_.clock().frameCount() != sweptFrame_) EndFrame();
}

std::size_t TemporaryTexturePool::freeCount() const {
    std::size_t count = 0;
    for (const auto& [desc, textures] : free_)
        count += textures.size();
    return count;
}

}  // namespace engine
