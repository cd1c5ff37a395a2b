#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Orvane::Tools::Model {

// Terrain records the game code fills from its own tables: every one has an id.
struct TerrainConfig {
    std::int32_t id = 0;
};

// A terrain piece's resource.
struct TerrainResInfo : TerrainConfig {
    std::string path;
};

// One piece of a zone's terrain by resource id, at (x, z).
struct TerrainZoneInfoDetails {
    std::int32_t resId = 0;
    float x = 0;
    float z = 0;
};

// A zone's terrain: its effect ids and its pieces.
struct TerrainZoneInfo : TerrainConfig {
    std::vector<std::int32_t> effects;
    std::vector<TerrainZoneInfoDetails> details;
};

// One piece of a zone's terrain by name, at (x, z), as the JSON export writes it.
struct TerrainZoneJsonInfoDetails {
    std::string name;
    float x = 0;
    float z = 0;
};

struct TerrainZoneJsonInfo : TerrainConfig {
    std::vector<TerrainZoneJsonInfoDetails> details;
};

}  // namespace Orvane::Tools::Model
