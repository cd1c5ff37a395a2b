#include "engine/resources/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "engine/base/errors.h"

namespace engine {
namespace {

[[noreturn]] void FailIo(const char* what, const std::string& path, int error) {
    throw IOError(std::string(what) + " '" + path + "': " + std::strerror(error), "path");
}

bool IsNoFile(int error) {
    // ENXIO: a socket (or a pipe's other end) where a file was expected.
    return error == ENOENT || error == ENOTDIR || error == ENXIO;
}

}  // namespace

RegularFile::RegularFile(std::string path, FileDescriptor fd, uint64_t size)
    : path_(std::move(path)), fd_(std::move(fd)), size_(size) {}

std::optional<RegularFile> RegularFile::Open(const std::string& path) {
    // The type is checked before opening, so that no device is ever opened, and again on what was opened, in
    // case the path changed in between.
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) {
        if (IsNoFile(errno)) return std::nullopt;
        FailIo("Could not inspect file", path, errno);
    }
    if (!S_ISREG(info.st_mode)) return std::nullopt;
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (IsNoFile(errno)) return std::nullopt;
        FailIo("Could not open file", path, errno);
    }
    if (::fstat(fd.get(), &info) != 0) FailIo("Could not inspect file", path, errno);
    if (!S_ISREG(info.st_mode)) return std::nullopt;
    return RegularFile(path, std::move(fd), static_cast<uint64_t>(info.st_size));
}

size_t RegularFile::Read(void* data, size_t count) {
    auto* out = static_cast<uint8_t*>(data);
    size_t done = 0;
    while (done < count) {
        ssize_t got = ::read(fd_.get(), out + done, count - done);
        if (got < 0) {
            if (errno == EINTR) continue;
            FailIo("Could not read file", path_, errno);
        }
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    return done;
}

}  // namespace engine
