#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/pixel_image.h"
#include "engine/render/texture.h"
#include "engine/render/texture_format.h"
#include "engine/resources/resource_reader.h"

namespace engine {

// A texture made from texels: created empty or from pixels, or decoded from a PNG in the package or a
// bundle ("<path>.png"). Texels wait on this side until the texture is first sampled, so a texture can be
// made and filled before a device exists (and where none can).
class Texture2D final : public Texture {
  public:
    // `mipChain` makes and keeps mip levels; `linear` false stores 8-bit colour as sRGB, decoded to linear
    // when sampled. The engine draws in gamma space, so its own textures are linear (stored as authored).
    // A compressed format (ETC, ETC2, ASTC) takes its encoded blocks through SetPixelData and holds one
    // level (an argument error with `mipChain`); the device must decode it (GraphicsCapabilities), or
    // the first use raises a not-supported error.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false,
              bool linear = true, std::string name = {});
    ~Texture2D() override;

    // From a decoded image (rows from the top). Grey images become RGB24, grey with alpha RGBA32.
    static std::shared_ptr<Texture2D> FromImage(const PixelImage& image, bool mipChain = true,
                                                bool linear = true, std::string name = {});
    // From PNG bytes; a FormatError for anything that is not a valid PNG.
    static std::shared_ptr<Texture2D> FromPng(std::span<const std::uint8_t> png, bool mipChain = true,
                                              bool linear = true, std::string name = {});
    // The package's and bundles' reader of "<path>.png": mip maps, bilinear, repeat, linear.
    static std::shared_ptr<Texture2D> Read(const ResourceBytes& resource);

    TextureFormat format() const { return format_; }
    bool mipmaps() const { return mipChain_; }
    bool linear() const { return linear_; }

    // Replaces every texel: width × height texels of the format, rows from the bottom (texture coordinate
    // 0 is the bottom row); for a compressed format its blocks in order, rows of blocks from the bottom
    // (TextureByteSize gives the size). An argument error when the size does not match.
    void SetPixelData(std::span<const std::uint8_t> texels);
    // The same from colours, converted to the texture's format.
    void SetPixels(std::span<const Color> colors);

    TextureHandle deviceTexture() override;
    // The texels as the GPU holds them, as RGBA rows from the top.
    PixelImage ReadBack();

  protected:
    void ReleaseDeviceObjects() override;
    void ApplySampling() override;

  private:
    std::size_t byteSize() const;

    TextureFormat format_;
    bool mipChain_;
    bool linear_;
    TextureHandle handle_;
    std::vector<std::uint8_t> pending_;  // texels not yet uploaded
};

}  // namespace engine
