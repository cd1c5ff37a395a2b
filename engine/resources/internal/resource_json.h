#pragma once

#include <nlohmann/json.hpp>

#include "engine/resources/resource_reader.h"

namespace engine {

// The JSON document of a resource file; anything that is not JSON (including numbers too large for any
// type) is a ResourceError naming the file.
nlohmann::json ParseResourceJson(const ResourceBytes& resource);

}  // namespace engine
