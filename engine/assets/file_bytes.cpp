/*
 * Reads whole files into memory, and replaces files by writing a sibling and renaming it over the
 * target. The writer notes the first errno in a local, so that closing and deleting the temporary
 * file cannot overwrite the reason it reports.
 */
#include "engine/assets/file_bytes.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/base/errors.h"

namespace engine {

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw FileNotFoundError("Could not find file '" + path + "'.", "path");
    // Opening at the end makes tellg return the file's size, hence the seek back before reading.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) throw IOError("Could not open file '" + path + "': " + std::strerror(errno), "path");
    std::streamoff size = in.tellg();
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.seekg(0);
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size))
        throw IOError("Could not read file '" + path + "'.", "path");
    return bytes;
}

void WriteFileAtomically(const std::string& path, const void* data, size_t size) {
    std::string temporary = path + ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw IOError("Could not write file '" + path + "': " + std::strerror(errno), "path");
    const auto* bytes = static_cast<const uint8_t*>(data);
    size_t written = 0;
    int failure = 0;
    while (written < size) {
        // A write may accept fewer bytes than asked, so the loop resumes at the first unwritten
        // one.
        ssize_t n = ::write(fd, bytes + written, size - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            failure = errno;
            break;
        }
        written += static_cast<size_t>(n);
    }
    // Flushing before the rename keeps a crash from leaving the new name on incomplete data.
    if (failure == 0 && ::fsync(fd) != 0) failure = errno;
    if (::close(fd) != 0 && failure == 0) failure = errno;
    if (failure == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) failure = errno;
    if (failure != 0) {
        ::unlink(temporary.c_str());
        throw IOError("Could not write file '" + path + "': " + std::strerror(failure), "path");
    }
}

}  // namespace engine
