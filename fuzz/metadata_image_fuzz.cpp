// Reads arbitrary bytes as a supplementary metadata image: a well-formed image or an engine::FormatError,
// nothing else.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/base/errors.h"
#include "engine/hotupdate/metadata_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        engine::MetadataImage image = engine::MetadataImage::Parse(std::span<const uint8_t>(data, size));
        for (const auto& cls : image.classes) {
            if (cls.name.empty()) __builtin_trap();
        }
    } catch (const engine::FormatError&) {
    }
    return 0;
}
