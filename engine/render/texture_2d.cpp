/*
 * Makes textures from raw texels, colours, decoded images or PNG bytes, and moves them to the
 * device on demand. Texels wait in pending_ until deviceTexture creates the device object and
 * frees them; after that, SetPixelData updates the device texture directly. Images have their top
 * row first and textures their bottom row, so rows are flipped on the way in and again in
 * ReadBack.
 */
#include "engine/render/texture_2d.h"

#include <bit>
#include <cstring>

#include "engine/base/errors.h"
#include "engine/render/device.h"
#include "engine/render/png_codec.h"
#include "engine/resources/resource_error.h"

namespace engine {

namespace {

std::uint16_t ToHalf(float value) {
    // IEEE 754 binary16, rounding to nearest even; out-of-range values become infinity.
    std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    std::uint32_t sign = (bits >> 16) & 0x8000u;
    std::uint32_t exponent = (bits >> 23) & 0xffu;
    std::uint32_t mantissa = bits & 0x7fffffu;
    // Infinity keeps a zero mantissa, while a NaN gets the top mantissa bit so that it does not
    // turn into infinity.
    if (exponent == 0xffu) return static_cast<std::uint16_t>(sign | 0x7c00u | (mantissa ? 0x200u : 0u));
    // Moves the exponent from a bias of 127 to one of 15: 1.0 has 127, which becomes 15 and gives
    // 0x3c00.
    int halfExponent = static_cast<int>(exponent) - 127 + 15;
    if (halfExponent >= 31) return static_cast<std::uint16_t>(sign | 0x7c00u);
    if (halfExponent <= 0) {
        // Anything below 2^-25 is less than half the smallest half-float step, 2^-24, and rounds
        // to a signed zero.
        if (halfExponent < -10) return static_cast<std::uint16_t>(sign);
        // Subnormal halves have no implied leading one, so it is made explicit before the shift.
        // For 2^-24 the half exponent is -9, the shift is 23, and 0x800000 becomes 1.
        mantissa |= 0x800000u;
        int shift = 14 - halfExponent;
        std::uint32_t half = mantissa >> shift;
        std::uint32_t rest = mantissa & ((1u << shift) - 1);
        std::uint32_t halfway = 1u << (shift - 1);
        // A tie goes up only from an odd value, which makes the result even.
        if (rest > halfway || (rest == halfway && (half & 1u))) ++half;
        return static_cast<std::uint16_t>(sign | half);
    }
    std::uint32_t half = (static_cast<std::uint32_t>(halfExponent) << 10) | (mantissa >> 13);
    std::uint32_t rest = mantissa & 0x1fffu;
    // For example, 65520 lies halfway above 0x7bff, which is odd, so it becomes 0x7c00, infinity.
    if (rest > 0x1000u || (rest == 0x1000u && (half & 1u))) ++half;  // may carry into the exponent: right
    return static_cast<std::uint16_t>(sign | half);
}

std::uint8_t ToUnorm8(float value) {
    // Adding 0.5 makes the truncating cast round to nearest: 0.5 gives 127.5, then 128.
    return static_cast<std::uint8_t>(Mathf::Clamp01(value) * 255.0f + 0.5f);
}

void Validate(int width, int height, TextureFormat format, bool mipChain) {
    if (width < 1) throw ArgumentOutOfRangeError("A texture is at least 1 texel wide.", "width");
    if (height < 1) throw ArgumentOutOfRangeError("A texture is at least 1 texel high.", "height");
    if (IsCompressed(format) && mipChain)
        throw ArgumentError("A compressed texture holds one level: its mip levels cannot be made.",
                            "mipChain");
}

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain, bool linear,
                     std::string name)
    : Texture(std::move(name), width, height, mipChain ? FilterMode::Trilinear : FilterMode::Bilinear,
              TextureWrapMode::Repeat),
      format_(format),
      mipChain_(mipChain),
      linear_(linear) {
    Validate(width, height, format, mipChain);
    // R8 is refused here as well, along with the half, float and compressed formats, unless linear
    // is true.
    if (!linear && format != TextureFormat::RGBA32 && format != TextureFormat::RGB24)
        throw ArgumentError("Only 8-bit colour textures are stored as sRGB.", "linear");
}

Texture2D::~Texture2D() {
    // Called from this destructor because in the base class's the virtual call would no longer
    // reach this class.
    ReleaseDeviceObjects();
}

std::shared_ptr<Texture2D> Texture2D::FromImage(const PixelImage& image, bool mipChain, bool linear,
                                                std::string name) {
    int channels = image.channels == 1 ? 3 : image.channels == 2 ? 4 : image.channels;
    PixelImage texels = image.WithChannels(channels).Flipped();
    auto texture = std::make_shared<Texture2D>(image.width, image.height,
                                               channels == 3 ? TextureFormat::RGB24 : TextureFormat::RGBA32,
                                               mipChain, linear, std::move(name));
    texture->pending_ = std::move(texels.pixels);
    return texture;
}

std::shared_ptr<Texture2D> Texture2D::FromPng(std::span<const std::uint8_t> png, bool mipChain, bool linear,
                                              std::string name) {
    return FromImage(DecodePng(png), mipChain, linear, std::move(name));
}

std::shared_ptr<Texture2D> Texture2D::Read(const ResourceBytes& resource) {
    try {
        // Only a FormatError is turned into a ResourceError, to name the file; other exceptions
        // pass through unchanged.
        return FromPng(resource.bytes, true, true, resource.name());
    } catch (const FormatError& error) {
        throw ResourceError(resource.fileName, "", error.what());
    }
}

std::size_t Texture2D::byteSize() const {
    return TextureByteSize(format_, width_, height_);
}

void Texture2D::SetPixelData(std::span<const std::uint8_t> texels) {
    ThrowIfDestroyed();
    if (texels.size() != byteSize())
        throw ArgumentError("A " + std::to_string(width_) + "x" + std::to_string(height_) +
                                " texture takes " + std::to_string(byteSize()) + " bytes, not " +
                                std::to_string(texels.size()) + ".",
                            "texels");
    // With a live device the new texels go straight up and no copy is kept. If the device is gone,
    // the old handle is of no use, and the texels wait for the next deviceTexture call.
    if (handle_) {
        if (RenderDevice* owner = device()) {
            owner->UpdateTexture(handle_, texels.data());
            return;
        }
    }
    pending_.assign(texels.begin(), texels.end());
}

void Texture2D::SetPixels(std::span<const Color> colors) {
    if (IsCompressed(format_))
        throw NotSupportedError("A compressed texture takes its encoded blocks through SetPixelData.");
    std::size_t texels = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    if (colors.size() != texels)
        throw ArgumentError("A " + std::to_string(width_) + "x" + std::to_string(height_) +
                                " texture takes " + std::to_string(texels) + " colours, not " +
                                std::to_string(colors.size()) + ".",
                            "colors");
    std::vector<std::uint8_t> bytes(byteSize());
    std::uint8_t* out = bytes.data();
    for (const Color& c : colors) {
        const float channels[4] = {c.r, c.g, c.b, c.a};
        switch (format_) {
            case TextureFormat::RGBA32:
            case TextureFormat::RGB24:
            case TextureFormat::R8: {
                int count = BytesPerTexel(format_);
                // Takes the leading channels only: R8 keeps red and drops the rest, and RGB24
                // drops alpha.
                for (int i = 0; i < count; ++i)
                    *out++ = ToUnorm8(channels[i]);
                break;
            }
            case TextureFormat::RHalf:
            case TextureFormat::RGBAHalf: {
                int count = format_ == TextureFormat::RHalf ? 1 : 4;
                for (int i = 0; i < count; ++i) {
                    std::uint16_t half = ToHalf(channels[i]);
                    // Copied as bytes because the output is a plain byte buffer; the half keeps
                    // the machine's byte order.
                    std::memcpy(out, &half, 2);
                    out += 2;
                }
                break;
            }
            // Compressed formats were refused above. Whatever else arrives here is written as four
            // floats, 16 bytes a texel, unless it is RFloat, so a new format with another layout
            // needs its own case.
            default: {
                int count = format_ == TextureFormat::RFloat ? 1 : 4;
                std::memcpy(out, channels, static_cast<std::size_t>(count) * 4);
                out += count * 4;
                break;
            }
        }
    }
    SetPixelData(bytes);
}

TextureHandle Texture2D::deviceTexture() {
    ThrowIfDestroyed();
    // A handle counts only while its device lives; otherwise the texture is created again on the
    // current device from whatever pending_ then holds.
    if (handle_ && device()) return handle_;
    RenderDevice& owner = BindDevice();
    TextureDesc desc{width_, height_, format_, filter_, wrap_, mipChain_, !linear_};
    handle_ = owner.CreateTexture(desc, pending_.empty() ? nullptr : pending_.data());
    // Reached only when CreateTexture did not throw, so a failed creation keeps the texels for
    // another try. Clearing alone would keep the capacity allocated.
    pending_.clear();
    pending_.shrink_to_fit();
    return handle_;
}

PixelImage Texture2D::ReadBack() {
    TextureHandle texture = deviceTexture();
    // The device pointer can be used unchecked because deviceTexture has just found or bound it.
    PixelImage image{width_, height_, 4, device()->ReadTexture(texture)};
    return image.Flipped();
}

void Texture2D::ReleaseDeviceObjects() {
    if (!handle_) return;
    if (RenderDevice* owner = device()) owner->DestroyTexture(handle_);
    // Cleared even when the device is gone, so that the destructor finds nothing to release after
    // an explicit destroy.
    handle_ = {};
}

void Texture2D::ApplySampling() {
    // Before creation there is nothing to update: deviceTexture puts the current filter and wrap
    // into the descriptor.
    if (handle_) {
        if (RenderDevice* owner = device()) owner->SetTextureSampling(handle_, filter_, wrap_);
    }
}

}  // namespace engine
