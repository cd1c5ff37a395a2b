#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace orvane {

// Version manifests: small UTF-8 text files that decide, at every start, what downloaded data is stale.
// Written atomically, so that a crash or a full disk mid-write leaves either the old manifest or the new one,
// never a torn one that would make the next start misjudge the installed version.
class ManifestFile {
  public:
    // A manifest is one version line; a file larger than this is read only this far, so that a huge or
    // hostile file costs neither memory nor a huge log line at every start.
    static constexpr size_t kMaxReadBytes = 1024;
    // How much of a stored version the log shows.
    static constexpr size_t kMaxExcerptBytes = 64;

    // The text of the file (at most kMaxReadBytes of it) without a leading byte-order mark, untrimmed;
    // nullopt when there is no file (anything but a regular file, such as a folder or a pipe, counts as none
    // and is never waited on). A file that exists but cannot be read raises engine::IOError.
    static std::optional<std::string> Read(const std::string& path);
    // The text as a log line shows it: whole when short, else its start (never half a character) and "...".
    static std::string Excerpt(const std::string& text);

    // Replaces the file with a byte-order mark followed by text: written to a fresh temporary file beside it,
    // flushed to the disk, then renamed over it. Raises engine::IOError (the old file untouched) on failure.
    // A crash mid-write can leave that temporary file behind; the manifest itself is never torn.
    static void Write(const std::string& path, const std::string& text);
};

}  // namespace orvane
