#pragma once

#include <optional>
#include <string>

namespace orvane {

// Version manifests: small UTF-8 text files that decide, at every start, what downloaded data is stale.
// Written atomically, so that a crash or a full disk mid-write leaves either the old manifest or the new one,
// never a torn one that would make the next start misjudge the installed version.
class ManifestFile {
  public:
    // The whole text of the file without a leading byte-order mark, untrimmed; nullopt when there is no file
    // (anything but a regular file, such as a folder or a pipe, counts as none and is never waited on). A
    // file that exists but cannot be read raises engine::IOError.
    static std::optional<std::string> Read(const std::string& path);

    // Replaces the file with a byte-order mark followed by text: written to a fresh temporary file beside it,
    // flushed to the disk, then renamed over it. Raises engine::IOError (the old file untouched) on failure.
    // A crash mid-write can leave that temporary file behind; the manifest itself is never torn.
    static void Write(const std::string& path, const std::string& text);
};

}  // namespace orvane
