#include "boot/manifest_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/assets/file_bytes.h"
#include "engine/assets/file_descriptor.h"
#include "engine/base/errors.h"

namespace orvane {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

[[noreturn]] void FailIo(const std::string& what, const std::string& path, int error) {
    throw engine::IOError(what + " '" + path + "': " + std::strerror(error));
}

using engine::FileDescriptor;

}  // namespace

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
    std::string content;
    content.reserve(kByteOrderMark.size() + text.size());
    content.append(kByteOrderMark).append(text);
    engine::WriteFileAtomically(path, content.data(), content.size());
}

}  // namespace orvane
