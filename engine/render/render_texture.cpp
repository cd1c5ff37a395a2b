/*
 * Keeps a render texture's device target in step with its descriptor. Every read goes through
 * target(), which creates the buffers when needed, so even a readback can allocate them; releasing
 * only clears the handle, and the descriptor stays for the next creation.
 */
#include "engine/render/render_texture.h"

#include "engine/render/device.h"
#include "engine/render/png_codec.h"

namespace engine {

RenderTexture::RenderTexture(const RenderTextureDesc& desc, std::string name)
    : Texture(std::move(name), desc.width, desc.height, desc.filter, desc.wrap), desc_(desc) {
    desc_.Validate();
}

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat format,
                             std::string name)
    : RenderTexture(RenderTextureDesc{width, height, format, depthBits}, std::move(name)) {}

RenderTexture::~RenderTexture() {
    ReleaseDeviceObjects();
}

RenderTargetHandle RenderTexture::target() {
    ThrowIfDestroyed();
    // A handle left without its device counts as not made, so a new target replaces it.
    if (target_ && device()) return target_;
    RenderDevice& owner = BindDevice();
    target_ = owner.CreateRenderTarget(desc_);
    return target_;
}

TextureHandle RenderTexture::deviceTexture() {
    RenderTargetHandle handle = target();
    return device()->ColorTexture(handle);
}

TextureHandle RenderTexture::depthTexture() {
    RenderTargetHandle handle = target();
    return device()->DepthTexture(handle);
}

PixelImage RenderTexture::ReadBack() {
    RenderTargetHandle handle = target();
    return PixelImage::ReadBack(*device(), handle);
}

void RenderTexture::SaveToPng(const std::filesystem::path& path) {
    WritePng(path, ReadBack());
}

void RenderTexture::ReleaseDeviceObjects() {
    if (!target_) return;
    // With the device gone there is nothing to destroy; the handle is just forgotten.
    if (RenderDevice* owner = device()) owner->DestroyRenderTarget(target_);
    target_ = {};
}

void RenderTexture::ApplySampling() {
    // Stored even without a target, so one created later starts with the current sampling.
    desc_.filter = filter_;
    desc_.wrap = wrap_;
    if (!target_) return;
    if (RenderDevice* owner = device()) {
        owner->SetTextureSampling(owner->ColorTexture(target_), filter_, wrap_);
    }
}

}  // namespace engine
