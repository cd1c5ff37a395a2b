#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/pixel_image.h"
#include "engine/render/render_texture_desc.h"
#include "engine/render/texture.h"

namespace engine {

// A texture that is drawn into: a colour buffer and, with depth bits, a depth buffer, as its descriptor
// says. The device buffers are made on first use and released by Release, Destroy or the last reference.
class RenderTexture final : public Texture {
  public:
    explicit RenderTexture(const RenderTextureDesc& desc, std::string name = {});
    RenderTexture(int width, int height, int depthBits,
                  RenderTextureFormat format = RenderTextureFormat::ARGB32, std::string name = {});
    ~RenderTexture() override;

    const RenderTextureDesc& descriptor() const { return desc_; }
    RenderTextureFormat format() const { return desc_.colorFormat; }
    int depthBits() const { return desc_.depthBits; }
    int antiAliasing() const { return desc_.samples; }

    bool isCreated() const { return target_.valid() && device() != nullptr; }
    // Makes the device buffers now (they are made on first use otherwise).
    void Create() { target(); }
    // Lets go of the device buffers; the next use makes new ones (with undefined contents).
    void Release() { ReleaseDeviceObjects(); }

    // The device render target, made on first use.
    RenderTargetHandle target();
    TextureHandle deviceTexture() override;
    // Null without depth bits.
    TextureHandle depthTexture();

    // The colour as RGBA rows from the top.
    PixelImage ReadBack();
    void SaveToPng(const std::filesystem::path& path);

  protected:
    void ReleaseDeviceObjects() override;
    void ApplySampling() override;

  private:
    RenderTextureDesc desc_;
    RenderTargetHandle target_;
};

}  // namespace engine
