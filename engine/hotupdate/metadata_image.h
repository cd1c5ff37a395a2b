#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

// A supplementary metadata image: descriptions of classes and their serialisable fields, so that templates
// and settings assets can name classes the process has not loaded code for, and be checked against them.
//
// The image is UTF-8 JSON whose header members say what it is:
//
//     {"format": "orvane-metadata", "version": 1, "image": "Game.Logic",
//      "classes": [{"name": "UnitConfig", "fields": [{"name": "speed", "type": "float"}]}]}
//
// Field types: "bool", "int", "long", "float", "double", "string".
class MetadataImage {
  public:
    static constexpr const char* kFormat = "orvane-metadata";
    static constexpr int kVersion = 1;
    static constexpr size_t kMaxSize = size_t{16} << 20;

    struct Field {
        std::string name;
        std::string typeName;
        std::type_index type;
    };
    struct Class {
        std::string name;
        std::vector<Field> fields;
    };

    // Reads an image; anything but a well-formed image of this version raises engine::FormatError.
    static MetadataImage Parse(std::span<const uint8_t> bytes);

    std::string name;
    std::vector<Class> classes;
};

}  // namespace engine
