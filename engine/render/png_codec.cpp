/*
 * Converts between PNG bytes in memory and PixelImage through libpng's simplified API, where one
 * png_image struct carries size, format and error text from call to call. Decoding reads the
 * header, checks the size, picks a pixel format and only then allocates and reads the pixels;
 * encoding runs the writer twice, first to measure and then to fill. Writing to disk starts only
 * once encoding has succeeded, so an image that cannot be encoded throws before the path is
 * touched.
 */
#include "engine/render/png_codec.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/base/errors.h"
#include "engine/resources/file_bytes.h"

namespace engine {

namespace {

// Frees what libpng holds, whichever way the decode ends.
struct PngImageGuard {
    png_image* image;
    ~PngImageGuard() { png_image_free(image); }
};

png_uint_32 FormatFor(int channels) {
    switch (channels) {
        case 1:
            return PNG_FORMAT_GRAY;
        case 2:
            return PNG_FORMAT_GA;
        case 3:
            return PNG_FORMAT_RGB;
        default:
            return PNG_FORMAT_RGBA;
    }
}

}  // namespace

PixelImage DecodePng(std::span<const std::uint8_t> bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // Declared after the image it points to, so it is destroyed first, also when a throw below
    // leaves early.
    PngImageGuard guard{&image};
    // The length test must come first: png_sig_cmp reads eight bytes from the pointer.
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0)
        throw FormatError("The data is not a PNG image.");
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        throw FormatError(std::string("The PNG image cannot be read: ") + image.message);
    // Both limits count: 16384x1024 is exactly 4096 * 4096 texels and passes, while 16384x1025
    // fails although each side is in range.
    if (image.width < 1 || image.height < 1 || image.width > kMaxPngSide || image.height > kMaxPngSide ||
        static_cast<long long>(image.width) * image.height > kMaxPngTexels)
        throw FormatError("The PNG image is " + std::to_string(image.width) + "x" +
                          std::to_string(image.height) + ", larger than the " + std::to_string(kMaxPngSide) +
                          " pixels a side and " + std::to_string(kMaxPngTexels) +
                          " pixels in all that are read.");
    int channels = (image.format & PNG_FORMAT_FLAG_COLOR) ? 3 : 1;
    if (image.format & PNG_FORMAT_FLAG_ALPHA) ++channels;
    // Replacing the header's format makes libpng convert while reading. It must happen before
    // PNG_IMAGE_SIZE, which derives the byte count from it.
    image.format = FormatFor(channels);
    PixelImage decoded{static_cast<int>(image.width), static_cast<int>(image.height), channels, {}};
    decoded.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, decoded.pixels.data(), 0, nullptr))
        throw FormatError(std::string("The PNG image is damaged: ") + image.message);
    return decoded;
}

std::vector<std::uint8_t> EncodePng(const PixelImage& image) {
    // libpng receives a bare pointer and takes the extent from the fields, so they must agree with
    // the buffer: 2x2 RGB needs exactly 12 bytes.
    if (image.width < 1 || image.height < 1 || image.channels < 1 || image.channels > 4 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * image.channels)
        throw ArgumentError("The image's size does not match its pixels.", "image");
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = FormatFor(image.channels);
    PngImageGuard guard{&png};
    png_alloc_size_t size = 0;
    // With a null buffer libpng only reports the size needed.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.pixels.data(), 0, nullptr))
        throw Error(std::string("The PNG image cannot be encoded: ") + png.message);
    std::vector<std::uint8_t> encoded(size);
    if (!png_image_write_to_memory(&png, encoded.data(), &size, 0, image.pixels.data(), 0, nullptr))
        throw Error(std::string("The PNG image cannot be encoded: ") + png.message);
    // The second call stores the bytes really written in size, so the vector is trimmed to that.
    encoded.resize(size);
    return encoded;
}

void WritePng(const std::filesystem::path& path, const PixelImage& image) {
    std::vector<std::uint8_t> encoded = EncodePng(image);
    WriteFileAtomically(path.string(), encoded.data(), encoded.size());
}

}  // namespace engine
