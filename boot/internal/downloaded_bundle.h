#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace orvane {

// A protected bundle the game downloaded into the hot-update folder. Downloaded bundles are code: each goes
// with a detached signature beside it and is used only when that signature holds under the key the
// application ships with.
class DownloadedBundle {
  public:
    // Whether a downloaded bundle is there: a regular file. A folder or any other kind of file at that path
    // is no bundle, so the packaged copy is used instead.
    static bool Exists(const std::string& file);

    // Raises engine::InvalidOperationError when no "updateKey" is configured and engine::FormatError when the
    // bytes (read once, so the bytes checked are the bytes used) carry no valid signature.
    static void Verify(const std::string& file, std::span<const uint8_t> bytes);

    // Deletes the bundle together with its signature.
    static void Delete(const std::string& file);
};

}  // namespace orvane
