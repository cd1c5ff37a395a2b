/*
 * Keeps zip archives open over byte buffers they own and lists the loaded ones in a static vector,
 * whose shared pointers hold them until Unload. Reads pass through archive(), which throws once
 * the archive is gone, so one check covers lookups, entry reads and resources alike. The resource
 * loader is built on first use and reads back through the same bundle.
 */
#include "engine/assets/bundle.h"

#include <algorithm>

#include "engine/base/errors.h"

namespace engine {
namespace {

// Loaded bundles are touched from the main thread only.
std::vector<std::shared_ptr<Bundle>>& Loaded() {
    static std::vector<std::shared_ptr<Bundle>> loaded;
    return loaded;
}

}  // namespace

// The archive opens over bytes_, since the parameter has been moved from by then. This relies on
// bytes_ being declared before archive_ in the class, as members initialize in declaration order.
Bundle::Bundle(std::vector<uint8_t> bytes, std::string name)
    : name_(std::move(name)),
      bytes_(std::move(bytes)),
      archive_(std::make_unique<ZipArchive>(ZipArchive::OpenMemory(bytes_))) {}

std::shared_ptr<Bundle> Bundle::LoadFromMemory(std::vector<uint8_t> bytes, std::string name) {
    auto bundle = std::make_shared<Bundle>(std::move(bytes), std::move(name));
    Loaded().push_back(bundle);
    return bundle;
}

// Returns a copy of the list, so a caller can unload bundles while walking it.
std::vector<std::shared_ptr<Bundle>> Bundle::AllLoaded() {
    return Loaded();
}

const ZipArchive& Bundle::archive() const {
    if (!archive_) throw InvalidOperationError("The bundle '" + name_ + "' has been unloaded.");
    return *archive_;
}

bool Bundle::Contains(std::string_view entry) const {
    return archive().Contains(entry);
}

std::vector<uint8_t> Bundle::LoadBytes(std::string_view entry) const {
    return archive().Read(entry);
}

std::string Bundle::LoadText(std::string_view entry) const {
    std::vector<uint8_t> bytes = LoadBytes(entry);
    return std::string(bytes.begin(), bytes.end());
}

std::vector<std::string> Bundle::EntryNames() const {
    return archive().Names();
}

namespace {

// The bundle's entries as resource files; it reads through the bundle, so an unloaded bundle reads nothing.
class BundleResourceSource final : public ResourceSource {
  public:
    explicit BundleResourceSource(const Bundle& bundle) : bundle_(bundle) {}
    bool Contains(const std::string& fileName) const override { return bundle_.Contains(fileName); }
    std::vector<std::uint8_t> ReadBytes(const std::string& fileName) const override {
        return bundle_.LoadBytes(fileName);
    }
    std::string Describe(const std::string& fileName) const override {
        return bundle_.name() + ":" + fileName;
    }

  private:
    const Bundle& bundle_;
};

}  // namespace

ResourceLoader& Bundle::resources() {
    archive();  // an unloaded bundle has no resources
    if (!resources_)
        resources_ = std::make_unique<ResourceLoader>(std::make_shared<BundleResourceSource>(*this));
    return *resources_;
}

void Bundle::Unload() {
    resources_.reset();
    // The archive closes before the bytes it reads from are released.
    archive_.reset();
    bytes_ = {};
    auto& loaded = Loaded();
    // This comes last because it may drop the final reference and destroy this bundle.
    loaded.erase(
        std::remove_if(loaded.begin(), loaded.end(), [this](const auto& b) { return b.get() == this; }),
        loaded.end());
}

}  // namespace engine
