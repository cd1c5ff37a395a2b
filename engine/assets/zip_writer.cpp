#include "engine/assets/zip_writer.h"

#include <zip.h>

#include <cstdio>
#include <filesystem>

#include "engine/assets/file_bytes.h"
#include "engine/base/errors.h"

namespace engine {
namespace {

// 2020-01-01 00:00:00 UTC: any fixed instant will do, it only has to be the same on every build.
constexpr time_t kFixedTime = 1577836800;

[[noreturn]] void Fail(zip_t* archive, const std::string& temporary, const std::string& path) {
    std::string reason = zip_strerror(archive);
    zip_discard(archive);
    std::remove(temporary.c_str());
    throw IOError("Could not write bundle '" + path + "': " + reason, "path");
}

}  // namespace

void ZipWriter::Add(std::string name, std::vector<uint8_t> bytes) {
    entries_.push_back({std::move(name), std::move(bytes)});
}

void ZipWriter::Write(const std::string& path, const Progress& progress) const {
    if (entries_.empty()) {
        // libzip writes no file for an archive without entries; an empty archive is just its end record.
        static constexpr uint8_t kEmptyArchive[22] = {0x50, 0x4b, 0x05, 0x06};
        WriteFileAtomically(path, kEmptyArchive, sizeof kEmptyArchive);
        return;
    }
    std::string temporary = path + ".tmp";
    int code = 0;
    zip_t* archive = zip_open(temporary.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw IOError("Could not write bundle '" + path + "': " + reason, "path");
    }
    for (const Entry& entry : entries_) {
        zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        if (!source) Fail(archive, temporary, path);
        zip_int64_t index =
            zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(source);
            Fail(archive, temporary, path);
        }
        auto at = static_cast<zip_uint64_t>(index);
        if (zip_set_file_compression(archive, at, ZIP_CM_DEFLATE, 6) != 0 ||
            zip_file_set_mtime(archive, at, kFixedTime, 0) != 0)
            Fail(archive, temporary, path);
    }
    if (progress) {
        zip_register_progress_callback_with_state(
            archive, 0.01,
            [](zip_t*, double done, void* state) { (*static_cast<const Progress*>(state))(done); }, nullptr,
            const_cast<Progress*>(&progress));
    }
    if (zip_close(archive) != 0) Fail(archive, temporary, path);
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        throw IOError("Could not write bundle '" + path + "': " + ec.message(), "path");
    }
}

}  // namespace engine
