#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/resources/file_descriptor.h"

namespace engine {

// A regular file opened for reading. Anything else at the path (a folder, a named pipe, a device, a socket)
// counts as no file at all, and opening never waits: a pipe planted where the shell expects a file must not
// hang a start, which a plain open for reading does until someone writes to it.
class RegularFile {
  public:
    // The file at path (links followed), or nullopt when no regular file is there. A regular file that
    // cannot be opened raises engine::IOError.
    static std::optional<RegularFile> Open(const std::string& path);

    RegularFile(RegularFile&&) noexcept = default;
    RegularFile& operator=(RegularFile&&) noexcept = default;

    // The size when the file was opened.
    uint64_t size() const { return size_; }
    // Reads up to `count` bytes from the current position into `data`; fewer only at the end of the file.
    // Raises engine::IOError when the read fails.
    size_t Read(void* data, size_t count);

  private:
    RegularFile(std::string path, FileDescriptor fd, uint64_t size);

    std::string path_;
    FileDescriptor fd_;
    uint64_t size_;
};

}  // namespace engine
