#pragma once

#include <unordered_map>

#include "engine/core/object.h"

namespace engine {

// Original object → its copy, for the objects of one `Clone`. References into the copied hierarchy are
// turned into references to the copy; references to anything else are kept.
using ObjectRemap = std::unordered_map<const Object*, Object*>;

}  // namespace engine
