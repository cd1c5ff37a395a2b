#pragma once

#include <filesystem>

#include "engine/resources/resource_source.h"

namespace engine {

// Resource files under a folder. Names are resource file names ("txt/config.txt"), always inside the folder.
class FolderResourceSource final : public ResourceSource {
  public:
    explicit FolderResourceSource(std::filesystem::path folder) : folder_(std::move(folder)) {}

    bool Contains(const std::string& fileName) const override;
    std::vector<std::uint8_t> ReadBytes(const std::string& fileName) const override;
    std::string Describe(const std::string& fileName) const override { return (folder_ / fileName).string(); }

  private:
    std::filesystem::path folder_;
};

}  // namespace engine
