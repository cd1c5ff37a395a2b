#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The whole content of a file, in one allocation of exactly its size. A missing file, or anything but a
// regular file (a folder, a named pipe: never waited on), raises engine::FileNotFoundError, a failed read
// engine::IOError.
std::vector<uint8_t> ReadFileBytes(const std::string& path);

// Replaces the file's content through a temporary file beside it and a rename, so that a failure leaves
// either the old or the new content, never half of one. The temporary file gets a fresh name and is created
// exclusively, never through a link, with the given permissions (less the process's umask) before any byte
// is written: nothing planted beside the file can redirect the write or read a secret on its way. A link at
// path itself is replaced, never followed. Raises engine::IOError when it cannot write.
void WriteFileAtomically(const std::string& path, const void* data, size_t size, int permissions = 0644);

}  // namespace engine
