/*
 * Reads and replaces small text files stored behind a UTF-8 byte-order mark. Write puts the mark
 * in front and Read strips it, so callers exchange bare text. Excerpt shortens such text for the
 * log.
 */
#include "boot/manifest_file.h"

#include "engine/resources/file_bytes.h"
#include "engine/resources/regular_file.h"

namespace orvane {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::optional<std::string> ManifestFile::Read(const std::string& path) {
    std::optional<engine::RegularFile> file = engine::RegularFile::Open(path);
    if (!file) return std::nullopt;
    std::string text(kMaxReadBytes, '\0');
    text.resize(file->Read(text.data(), text.size()));
    if (text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
    return text;
}

std::string ManifestFile::Excerpt(const std::string& text) {
    if (text.size() <= kMaxExcerptBytes) return text;
    size_t end = kMaxExcerptBytes;
    // With 63 ASCII bytes before a two-byte character, text[64] is its second byte, so end steps
    // back to 63 and the character is dropped whole.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)  // a continuation byte
        --end;
    return text.substr(0, end) + "...";
}

void ManifestFile::Write(const std::string& path, const std::string& text) {
    std::string content;
    content.reserve(kByteOrderMark.size() + text.size());
    content.append(kByteOrderMark).append(text);
    engine::WriteFileAtomically(path, content.data(), content.size());
}

}  // namespace orvane
