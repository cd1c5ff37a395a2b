#include "engine/assets/zip_archive.h"

#include <zip.h>

#include <algorithm>
#include <filesystem>

#include "engine/base/errors.h"

namespace engine {
namespace {

constexpr size_t kReadChunk = 1 << 16;
// Reserved up front at most, however large an entry declares itself: the memory taken grows with the data.
constexpr uint64_t kLargestReservation = uint64_t{64} << 20;

std::string ErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

std::string ErrorText(zip_error_t* error) {
    return zip_error_strerror(error);
}

// Refuses an archive whose entries together declare more than any bundle may hold, before any is read.
void CheckDeclaredTotal(zip_t* archive, const std::string& label) {
    uint64_t total = 0;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, static_cast<uint64_t>(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
            continue;
        total += std::min<uint64_t>(stat.size, ZipArchive::kMaxArchiveSize + 1);
        if (total > ZipArchive::kMaxArchiveSize) {
            zip_discard(archive);
            throw FormatError(label + " declares more than " + std::to_string(ZipArchive::kMaxArchiveSize) +
                              " bytes of entries.");
        }
    }
}

}  // namespace

void ZipArchive::ZipCloser::operator()(zip_t* archive) const {
    zip_discard(archive);
}

ZipArchive::ZipArchive(zip_t* archive, std::string label) : archive_(archive), label_(std::move(label)) {}
ZipArchive::ZipArchive(ZipArchive&&) noexcept = default;
ZipArchive& ZipArchive::operator=(ZipArchive&&) noexcept = default;
ZipArchive::~ZipArchive() = default;

ZipArchive ZipArchive::OpenFile(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw FileNotFoundError("Could not find file '" + path + "'.", "path");
    int code = 0;
    // Application packages come from other tools, whose archives the strict consistency check may refuse.
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!archive) throw FormatError("'" + path + "' is not a readable zip archive: " + ErrorText(code));
    CheckDeclaredTotal(archive, "'" + path + "'");
    return ZipArchive(archive, "'" + path + "'");
}

ZipArchive ZipArchive::OpenMemory(std::span<const uint8_t> bytes) {
    // Shorter than an end-of-archive record: libzip would take it for a new, empty archive.
    if (bytes.size() < 22) throw FormatError("The bundle is not a readable zip archive: it is too short.");
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source) {
        std::string text = ErrorText(&error);
        zip_error_fini(&error);
        throw FormatError("The bundle could not be opened: " + text);
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive) {
        zip_source_free(source);
        std::string text = ErrorText(&error);
        zip_error_fini(&error);
        throw FormatError("The bundle is not a readable zip archive: " + text);
    }
    zip_error_fini(&error);
    CheckDeclaredTotal(archive, "The bundle");
    return ZipArchive(archive, "the bundle");
}

int64_t ZipArchive::Locate(std::string_view name) const {
    return zip_name_locate(archive_.get(), std::string(name).c_str(), ZIP_FL_ENC_RAW);
}

bool ZipArchive::Contains(std::string_view name) const {
    return Locate(name) >= 0;
}

std::vector<uint8_t> ZipArchive::Read(std::string_view name) const {
    int64_t index = Locate(name);
    if (index < 0) throw KeyNotFoundError("No entry '" + std::string(name) + "' in " + label_ + ".", "name");
    const std::string entry = "Entry '" + std::string(name) + "' of " + label_;

    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive_.get(), static_cast<uint64_t>(index), 0, &stat) != 0)
        throw FormatError(entry + " is unreadable.");
    // The declared size is only an upper bound: decompression stops one byte past it, so a header that
    // understates its data cannot make the reader inflate (or allocate) more than it claims.
    const uint64_t declared = (stat.valid & ZIP_STAT_SIZE) ? stat.size : kMaxEntrySize;
    if (declared > kMaxEntrySize) throw FormatError(entry + " is too large.");

    zip_file_t* file = zip_fopen_index(archive_.get(), static_cast<uint64_t>(index), 0);
    if (!file) throw FormatError(entry + " cannot be opened: " + ErrorText(zip_get_error(archive_.get())));
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(std::min<uint64_t>(declared, kLargestReservation)) + 1);
    std::string failure;
    for (;;) {
        const size_t used = bytes.size();
        if (used > declared) {
            failure = " inflates to more than the " + std::to_string(declared) + " bytes its header declares";
            break;
        }
        // Never ask for more than one byte past the declared size.
        const size_t chunk = static_cast<size_t>(std::min<uint64_t>(kReadChunk, declared + 1 - used));
        bytes.resize(used + chunk);
        zip_int64_t got = zip_fread(file, bytes.data() + used, chunk);
        if (got < 0) {
            failure = " is corrupt: " + ErrorText(zip_file_get_error(file));
            bytes.resize(used);
            break;
        }
        bytes.resize(used + static_cast<size_t>(got));
        if (got == 0) break;
    }
    zip_fclose(file);
    if (!failure.empty()) throw FormatError(entry + failure + ".");
    return bytes;
}

std::vector<std::string> ZipArchive::Names() const {
    std::vector<std::string> names;
    zip_int64_t count = zip_get_num_entries(archive_.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(archive_.get(), static_cast<uint64_t>(i), ZIP_FL_ENC_RAW);
        if (name) names.emplace_back(name);
    }
    return names;
}

}  // namespace engine
