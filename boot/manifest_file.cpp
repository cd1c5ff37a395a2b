#include "boot/manifest_file.h"

#include "engine/assets/file_bytes.h"
#include "engine/assets/regular_file.h"

namespace orvane {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::optional<std::string> ManifestFile::Read(const std::string& path) {
    std::optional<engine::RegularFile> file = engine::RegularFile::Open(path);
    if (!file) return std::nullopt;
    std::string text;
    char buffer[4096];
    while (size_t got = file->Read(buffer, sizeof buffer))
        text.append(buffer, got);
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
