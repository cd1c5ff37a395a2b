/*
 * Borrows textures from the engine's current temporary pool and keeps a shared pointer to each
 * until it goes back. Both Get overloads end in the descriptor one, where the texture is set up
 * and listed. Release takes a single entry off the list, while ReleaseAll, which Dispose and the
 * destructor also use, empties it.
 */
#include "posteffect/render_texture_factory.h"

#include <algorithm>

#include "engine/base/errors.h"
#include "engine/core/engine.h"
#include "engine/render/temporary_texture_pool.h"

namespace PostEffect {

RenderTextureFactory::~RenderTextureFactory() {
    // Without a running engine the pool is gone too, and so are the textures it would take back.
    if (engine::Engine::currentOrNull()) ReleaseAll();
}

std::shared_ptr<engine::RenderTexture> RenderTextureFactory::Get(const engine::RenderTextureDesc& desc,
                                                                 const std::string& name) {
    std::shared_ptr<engine::RenderTexture> texture = engine::TemporaryTexturePool::Current().Get(desc);
    // Set on every request, because a reused texture may still carry the sampling state and name
    // of its previous use.
    texture->setFilterMode(engine::FilterMode::Bilinear);
    texture->setWrapMode(engine::TextureWrapMode::Clamp);
    texture->setName(name);
    m_TemporaryRTs.push_back(texture);
    return texture;
}

std::shared_ptr<engine::RenderTexture> RenderTextureFactory::Get(int width, int height,
                                                                 const std::string& name, int depthBuffer,
                                                                 engine::RenderTextureFormat format) {
    (void)depthBuffer;
    engine::RenderTextureDesc desc;
    desc.width = width;
    desc.height = height;
    desc.colorFormat = format;
    return Get(desc, name);
}

void RenderTextureFactory::Release(const engine::RenderTexture* rt) {
    if (!rt) return;
    auto listed = std::find_if(m_TemporaryRTs.begin(), m_TemporaryRTs.end(),
                               [rt](const auto& texture) { return texture.get() == rt; });
    // The message reads the name through rt, so even an unlisted pointer must refer to a live
    // texture.
    if (listed == m_TemporaryRTs.end())
        throw engine::ArgumentError("Attempting to remove a RenderTexture that was not allocated: " +
                                    rt->name());
    // Moved out before the erase, so a reference remains to hand to the pool.
    std::shared_ptr<engine::RenderTexture> texture = std::move(*listed);
    m_TemporaryRTs.erase(listed);
    engine::TemporaryTexturePool::Current().Release(texture);
}

void RenderTextureFactory::ReleaseAll() {
    engine::TemporaryTexturePool& pool = engine::TemporaryTexturePool::Current();
    for (const auto& texture : m_TemporaryRTs)
        pool.Release(texture);
    m_TemporaryRTs.clear();  // keeps its capacity, so steady frames allocate nothing here
}

void RenderTextureFactory::Dispose() {
    ReleaseAll();
    // Asks the vector to drop the capacity that ReleaseAll keeps for the next frame.
    m_TemporaryRTs.shrink_to_fit();
}

}  // namespace PostEffect
