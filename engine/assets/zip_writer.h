#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Builds a zip archive from named entries (deflated, with a fixed time stamp so that the same entries always
// give the same bytes) and writes it out atomically.
class ZipWriter {
  public:
    struct Entry {
        std::string name;
        std::vector<uint8_t> bytes;
    };

    void Add(std::string name, std::vector<uint8_t> bytes);
    const std::vector<Entry>& entries() const { return entries_; }

    // Called now and then while the archive is written, with the share done (0 to 1).
    using Progress = std::function<void(double done)>;

    // Writes the archive to `path` (replacing it); raises engine::IOError on failure, leaving no partial
    // file.
    void Write(const std::string& path, const Progress& progress = {}) const;

  private:
    std::vector<Entry> entries_;
};

}  // namespace engine
