#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A place resource files are found by name: the package's resources folder, or a bundle's entries.
class ResourceSource {
  public:
    virtual ~ResourceSource() = default;
    virtual bool Contains(const std::string& fileName) const = 0;
    virtual std::vector<std::uint8_t> ReadBytes(const std::string& fileName) const = 0;
    // How errors name the file.
    virtual std::string Describe(const std::string& fileName) const { return fileName; }
};

}  // namespace engine
