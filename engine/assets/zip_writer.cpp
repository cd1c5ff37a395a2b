#include "engine/assets/zip_writer.h"

#include <zip.h>

#include "engine/base/errors.h"
#include "engine/resources/file_bytes.h"

namespace engine {
namespace {

// 2020-01-01 00:00:00 UTC: any fixed instant will do, it only has to be the same on every build.
constexpr time_t kFixedTime = 1577836800;

[[noreturn]] void Fail(const std::string& path, const std::string& reason) {
    throw IOError("Could not write bundle '" + path + "': " + reason, "path");
}

[[noreturn]] void Fail(zip_t* archive, const std::string& path) {
    std::string reason = zip_strerror(archive);
    zip_discard(archive);
    Fail(path, reason);
}

// The finished archive, read back out of the memory source it was written to.
std::vector<uint8_t> TakeBytes(zip_source_t* source, const std::string& path) {
    zip_stat_t info;
    if (zip_source_stat(source, &info) != 0 || (info.valid & ZIP_STAT_SIZE) == 0 ||
        zip_source_open(source) != 0)
        Fail(path, zip_error_strerror(zip_source_error(source)));
    std::vector<uint8_t> bytes(static_cast<size_t>(info.size));
    zip_int64_t got = zip_source_read(source, bytes.data(), bytes.size());
    zip_source_close(source);
    if (got != static_cast<zip_int64_t>(bytes.size()))
        Fail(path, zip_error_strerror(zip_source_error(source)));
    return bytes;
}

// Owns a memory source that outlives the archive written into it.
class MemorySource {
  public:
    explicit MemorySource(const std::string& path) {
        zip_error_t error;
        zip_error_init(&error);
        source_ = zip_source_buffer_create(nullptr, 0, 0, &error);
        if (!source_) {
            std::string reason = zip_error_strerror(&error);
            zip_error_fini(&error);
            Fail(path, reason);
        }
        zip_source_keep(source_);
    }
    MemorySource(const MemorySource&) = delete;
    MemorySource& operator=(const MemorySource&) = delete;
    ~MemorySource() { zip_source_free(source_); }
    zip_source_t* get() const { return source_; }

  private:
    zip_source_t* source_ = nullptr;
};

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
    // The archive is built in memory and reaches the disk through the one atomic writer, so no name beside
    // the file is ever opened by anything that could follow a link planted there.
    MemorySource buffer(path);
    zip_error_t error;
    zip_error_init(&error);
    zip_t* archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error);
    if (!archive) {
        std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        Fail(path, reason);
    }
    for (const Entry& entry : entries_) {
        zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        if (!source) Fail(archive, path);
        zip_int64_t index =
            zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(source);
            Fail(archive, path);
        }
        auto at = static_cast<zip_uint64_t>(index);
        if (zip_set_file_compression(archive, at, ZIP_CM_DEFLATE, 6) != 0 ||
            zip_file_set_mtime(archive, at, kFixedTime, 0) != 0)
            Fail(archive, path);
    }
    if (progress) {
        zip_register_progress_callback_with_state(
            archive, 0.01,
            [](zip_t*, double done, void* state) { (*static_cast<const Progress*>(state))(done); }, nullptr,
            const_cast<Progress*>(&progress));
    }
    if (zip_close(archive) != 0) Fail(archive, path);
    std::vector<uint8_t> bytes = TakeBytes(buffer.get(), path);
    WriteFileAtomically(path, bytes.data(), bytes.size());
}

}  // namespace engine
