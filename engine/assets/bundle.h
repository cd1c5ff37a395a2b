#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/zip_archive.h"
#include "engine/resources/resource_loader.h"

namespace engine {

// A resource bundle: a zip archive opened over bytes held in memory. A loaded bundle stays open (it is listed
// among the loaded bundles and keeps its bytes) until Unload is called, whoever else still holds it.
class Bundle {
  public:
    // Takes the bytes over and opens them; bytes that are not a zip archive raise engine::FormatError.
    static std::shared_ptr<Bundle> LoadFromMemory(std::vector<uint8_t> bytes, std::string name = {});
    // Every bundle loaded and not yet unloaded, in load order.
    static std::vector<std::shared_ptr<Bundle>> AllLoaded();

    const std::string& name() const { return name_; }
    bool isLoaded() const { return archive_ != nullptr; }

    bool Contains(std::string_view entry) const;
    // The entry's bytes / its text (UTF-8, as stored); a missing entry raises engine::KeyNotFoundError.
    std::vector<uint8_t> LoadBytes(std::string_view entry) const;
    std::string LoadText(std::string_view entry) const;
    std::vector<std::string> EntryNames() const;

    // A resource among the entries, named as packaged resources are: a path without extension, the entry
    // beside it telling the kind ("ui/panel" is the template "ui/panel.template.json"). Null when there is
    // none.
    template <class T>
    std::shared_ptr<T> Load(std::string_view path);

    // Closes the bundle and drops its bytes; reading from it afterwards raises engine::InvalidOperationError.
    void Unload();

    Bundle(std::vector<uint8_t> bytes, std::string name);
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;

  private:
    const ZipArchive& archive() const;

    std::string name_;
    std::vector<uint8_t> bytes_;  // the archive reads from these; they move with it, never reallocate
    std::unique_ptr<ZipArchive> archive_;
    std::unique_ptr<ResourceLoader> resources_;  // made on first use
    ResourceLoader& resources();
};

template <class T>
std::shared_ptr<T> Bundle::Load(std::string_view path) {
    return resources().Load<T>(path);
}

}  // namespace engine
