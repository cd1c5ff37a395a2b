#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

typedef struct zip zip_t;

namespace engine {

// A read-only zip archive, opened from a file or over bytes in memory that the caller keeps alive. Archives
// come from outside (downloads, packages), so every malformed structure, failed checksum or oversized entry
// is an engine::FormatError with libzip's reason. A declared size is trusted only as a limit: an entry is
// read in bounded chunks and refused as soon as its data passes what its header declares.
class ZipArchive {
  public:
    // Entries larger than this are refused, whatever their header claims.
    static constexpr uint64_t kMaxEntrySize = uint64_t{1} << 31;
    // Archives whose entries together declare more than this are refused when opened.
    static constexpr uint64_t kMaxArchiveSize = uint64_t{1} << 32;

    // Opens the archive file; a missing file raises engine::FileNotFoundError.
    static ZipArchive OpenFile(const std::string& path);
    // Opens an archive over `bytes`, which must outlive the archive.
    static ZipArchive OpenMemory(std::span<const uint8_t> bytes);

    ZipArchive(ZipArchive&&) noexcept;
    ZipArchive& operator=(ZipArchive&&) noexcept;
    ~ZipArchive();

    bool Contains(std::string_view name) const;
    // The decompressed bytes of a named entry; engine::KeyNotFoundError when there is none.
    std::vector<uint8_t> Read(std::string_view name) const;
    // Entry names in the archive's own order (folders included, as stored).
    std::vector<std::string> Names() const;

  private:
    struct ZipCloser {
        void operator()(zip_t* archive) const;
    };
    explicit ZipArchive(zip_t* archive, std::string label);
    int64_t Locate(std::string_view name) const;

    std::unique_ptr<zip_t, ZipCloser> archive_;
    std::string label_;  // what the archive is called in error messages
};

}  // namespace engine
