#include "engine/base/errors.h"

// The error kinds are header-only; this unit anchors the base library.
namespace engine {
static_assert(std::is_base_of_v<std::runtime_error, Error>);
}  // namespace engine
