#pragma once

#include <cstdint>
#include <span>

namespace engine {

// How an image's descriptions join what the process already knows. Only the superset mode exists: the image
// adds descriptions of classes the registry does not know yet and never replaces one it knows.
enum class MetadataMode : int32_t { Consistent = 1, SuperSet = 2 };

enum class MetadataLoadResult : int32_t {
    Success = 0,
    BadFormat = 1,          // not a well-formed image
    AlreadyRegistered = 2,  // an image of that name was registered before
    UnsupportedMode = 3,
};

// The symbolic name of a result ("Success", "BadFormat", ...).
const char* MetadataLoadResultName(MetadataLoadResult result);

// Registers supplementary metadata images with the process's type registry.
class MetadataLoader {
  public:
    // Applies one image. A refused image changes nothing.
    static MetadataLoadResult Load(std::span<const uint8_t> image, MetadataMode mode);
};

}  // namespace engine
