#include "engine/assets/zip_archive.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/zip_writer.h"
#include "engine/base/errors.h"
#include "engine/resources/file_bytes.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

using orvane::testing::Bytes;
using orvane::testing::TempFolder;

std::vector<uint8_t> ZipBytes(const std::vector<ZipWriter::Entry>& entries) {
    TempFolder dir;
    ZipWriter writer;
    for (const auto& e : entries)
        writer.Add(e.name, e.bytes);
    writer.Write(dir / "bundle.zip");
    return ReadFileBytes(dir / "bundle.zip");
}

void PutLittleEndian32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

// Rewrites the uncompressed size that both headers of every entry declare, leaving the data as it is.
void DeclareSize(std::vector<uint8_t>& zip, uint32_t size) {
    const uint8_t local[] = {'P', 'K', 3, 4}, central[] = {'P', 'K', 1, 2};
    for (auto [signature, offset] : {std::pair{local, size_t{22}}, std::pair{central, size_t{24}}}) {
        for (auto at = zip.begin(); (at = std::search(at, zip.end(), signature, signature + 4)) != zip.end();
             ++at)
            PutLittleEndian32(zip, static_cast<size_t>(at - zip.begin()) + offset, size);
    }
}

// The decompressed data, not the header, decides what an entry holds, and it may never hold more than its
// header declares: a small archive cannot make the reader allocate or inflate more than it claims.
TEST(ZipArchive, AnEntryThatInflatesPastItsDeclaredSizeIsRefused) {
    std::vector<uint8_t> zip = ZipBytes({{"big.bin", Bytes(std::string(5000, 'x'))}});
    DeclareSize(zip, 1000);
    ZipArchive archive = ZipArchive::OpenMemory(zip);
    try {
        archive.Read("big.bin");
        FAIL() << "an entry larger than its header says was read";
    } catch (const FormatError& error) {
        EXPECT_NE(std::string(error.what()).find("more than the 1000 bytes"), std::string::npos)
            << error.what();
    }
}

TEST(ZipArchive, AnHonestEntryReadsWhole) {
    std::vector<uint8_t> payload(200000);
    for (size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<uint8_t>((i * 2654435761u) >> 13);
    std::vector<uint8_t> zip = ZipBytes({{"a.bin", payload}, {"empty", {}}});
    ZipArchive archive = ZipArchive::OpenMemory(zip);
    EXPECT_EQ(archive.Read("a.bin"), payload);
    EXPECT_TRUE(archive.Read("empty").empty());
}

// Entries that together declare more than any bundle may hold are refused when the archive is opened.
TEST(ZipArchive, AnArchiveDeclaringMoreThanItsCapIsRefusedOnOpening) {
    std::vector<uint8_t> zip = ZipBytes({{"a", Bytes("a")}, {"b", Bytes("b")}, {"c", Bytes("c")}});
    DeclareSize(zip, static_cast<uint32_t>(ZipArchive::kMaxArchiveSize / 3 + 1));
    EXPECT_THROW(ZipArchive::OpenMemory(zip), FormatError);
}

// A bzip2 entry of 1,713 bytes that inflates to 2.4 GB of zeros while its header declares 1,000 bytes: the
// reader stops right after the declared size instead of inflating gigabytes.
TEST(ZipArchive, TheBzip2BombStopsAtItsDeclaredSize) {
    std::vector<uint8_t> bundle =
        ReadFileBytes(std::string(ORVANE_SOURCE_DIR) + "/fuzz/corpus/protected_bundle_fuzz/bzip2-bomb");
    ASSERT_EQ(bundle.size(), 1875u);
    std::vector<uint8_t> zip(bundle.begin() + 40, bundle.end());  // after the name prefix
    ZipArchive archive = ZipArchive::OpenMemory(zip);
    EXPECT_THROW(archive.Read("launcher.dll"), FormatError);
}

}  // namespace
}  // namespace engine
