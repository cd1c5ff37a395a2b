#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/resources/resource_reader.h"

namespace engine {

// A packaged file read as it is: its bytes, and the same as UTF-8 text.
class TextAsset final : public Object {
  public:
    TextAsset(std::string name, std::vector<std::uint8_t> bytes)
        : Object(std::move(name)), bytes_(std::move(bytes)) {}

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    // The bytes as text, without a leading UTF-8 byte-order mark.
    std::string text() const;

    // Named after the last part of the resource path.
    static std::shared_ptr<TextAsset> Read(const ResourceBytes& resource);

  private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace engine
