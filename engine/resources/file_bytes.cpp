#include "engine/resources/file_bytes.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

#include "engine/base/errors.h"
#include "engine/resources/file_descriptor.h"
#include "engine/resources/regular_file.h"

namespace engine {

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
    std::optional<RegularFile> file = RegularFile::Open(path);
    if (!file) throw FileNotFoundError("Could not find file '" + path + "'.", "path");
    std::vector<uint8_t> bytes(static_cast<size_t>(file->size()));
    // A file that shrank since it was opened gives what it still holds.
    bytes.resize(file->Read(bytes.data(), bytes.size()));
    return bytes;
}

namespace {

[[noreturn]] void FailWrite(const std::string& path, int error) {
    throw IOError("Could not write file '" + path + "': " + std::strerror(error), "path");
}

std::string RandomSuffix() {
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 generator{std::random_device{}()};
    std::string suffix(12, ' ');
    for (char& c : suffix)
        c = kAlphabet[generator() % (sizeof kAlphabet - 1)];
    return suffix;
}

// Creates a temporary file that did not exist before: O_EXCL refuses any name already taken, a link
// included, so a planted name is skipped rather than written through.
int CreateTemporary(const std::string& path, int permissions, std::string& temporary) {
    constexpr int kTries = 16;
    for (int i = 0; i < kTries; ++i) {
        temporary = path + ".tmp-" + RandomSuffix();
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        static_cast<mode_t>(permissions));
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

int WriteAll(int fd, const uint8_t* bytes, size_t size) {
    size_t written = 0;
    while (written < size) {
        ssize_t n = ::write(fd, bytes + written, size - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        written += static_cast<size_t>(n);
    }
    return 0;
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

}  // namespace

void WriteFileAtomically(const std::string& path, const void* data, size_t size, int permissions) {
    std::string temporary;
    FileDescriptor file(CreateTemporary(path, permissions, temporary));
    if (file.get() < 0) FailWrite(path, errno);
    int failure = WriteAll(file.get(), static_cast<const uint8_t*>(data), size);
    if (failure == 0 && ::fsync(file.get()) != 0) failure = errno;
    if (file.close() != 0 && failure == 0) failure = errno;
    if (failure == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) failure = errno;
    if (failure != 0) {
        ::unlink(temporary.c_str());
        FailWrite(path, failure);
    }
    SyncFolder(path);
}

}  // namespace engine
