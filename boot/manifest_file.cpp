#include "boot/manifest_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/base/errors.h"

namespace orvane {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

[[noreturn]] void FailIo(const std::string& what, const std::string& path, int error) {
    throw engine::IOError(what + " '" + path + "': " + std::strerror(error));
}

// Closes the descriptor on every path out of a function.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now, reporting the error a delayed write may surface only here.
    int close() {
        int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

  private:
    int fd_;
};

void WriteAll(int fd, std::string_view bytes, const std::string& path) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            FailIo("Cannot write", path, errno);
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The rename is durable only once the folder that holds the name is on the disk too.
void SyncFolder(const std::string& path) {
    FileDescriptor folder(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0) ::fsync(folder.get());
}

void WriteTemporary(const std::string& temporary, const std::string& text) {
    FileDescriptor file(
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (file.get() < 0) FailIo("Cannot create", temporary, errno);
    WriteAll(file.get(), kByteOrderMark, temporary);
    WriteAll(file.get(), text, temporary);
    if (::fsync(file.get()) != 0) FailIo("Cannot flush", temporary, errno);
    if (file.close() != 0) FailIo("Cannot close", temporary, errno);
}

}  // namespace

std::string ManifestFile::TemporaryPath(const std::string& path) {
    return path + ".tmp";
}

std::optional<std::string> ManifestFile::Read(const std::string& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        if (errno == ENOENT) return std::nullopt;
        FailIo("Cannot open", path, errno);
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            FailIo("Cannot read", path, errno);
        }
        if (got == 0) break;
        text.append(buffer, static_cast<size_t>(got));
    }
    if (text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
    return text;
}

void ManifestFile::Write(const std::string& path, const std::string& text) {
    const std::string temporary = TemporaryPath(path);
    try {
        WriteTemporary(temporary, text);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        int error = errno;
        ::unlink(temporary.c_str());
        FailIo("Cannot replace", path, error);
    }
    SyncFolder(path);
}

}  // namespace orvane
