#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The whole content of a file, in one allocation of exactly its size. A missing file (or a folder) raises
// engine::FileNotFoundError, a failed read engine::IOError.
std::vector<uint8_t> ReadFileBytes(const std::string& path);

// Replaces the file's content through a temporary file beside it and a rename, so that a failure leaves
// either the old or the new content, never half of one. Raises engine::IOError when it cannot write.
void WriteFileAtomically(const std::string& path, const void* data, size_t size);

}  // namespace engine
