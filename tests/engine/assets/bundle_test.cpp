/*
 * Tests reading a zip archive from memory as a bundle of named entries, including damaged and
 * empty archives. Each archive is written by ZipWriter to a temporary folder and read back as
 * bytes, so writer and reader are checked together. An opened bundle stays in a list of loaded
 * bundles until Unload, which is why the tests unload what they open.
 */
#include "engine/assets/bundle.h"

#include <gtest/gtest.h>

#include "engine/assets/zip_writer.h"
#include "engine/base/errors.h"
#include "engine/resources/file_bytes.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

using orvane::testing::Bytes;
using orvane::testing::TempFolder;

// Every call writes the same file name, so a second call with the same folder replaces the first
// archive; the returned bytes are independent of the file.
std::vector<uint8_t> ZipBytes(const TempFolder& dir, const std::vector<ZipWriter::Entry>& entries) {
    ZipWriter writer;
    for (const auto& e : entries)
        writer.Add(e.name, e.bytes);
    writer.Write(dir / "bundle.zip");
    return ReadFileBytes(dir / "bundle.zip");
}

TEST(BundleTest, ReadsNamedEntriesAsTextAndBytes) {
    TempFolder dir;
    std::vector<uint8_t> big(300000);
    // The cast keeps the value modulo 256, so i = 37 gives 259 and is stored as 3. The changing
    // pattern would reveal bytes that were lost or moved.
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<uint8_t>(i * 7);
    auto bundle = Bundle::LoadFromMemory(ZipBytes(dir, {{"aotgame.txt", Bytes("[\"a.bytes\"]\nignored")},
                                                        {"data/big.bin", big},
                                                        {"名前.txt", Bytes("ok")}}),
                                         "res/aotgame.assets");

    EXPECT_EQ(bundle->LoadText("aotgame.txt"), "[\"a.bytes\"]\nignored");
    EXPECT_EQ(bundle->LoadBytes("data/big.bin"), big);
    EXPECT_EQ(bundle->LoadText("名前.txt"), "ok");
    EXPECT_TRUE(bundle->Contains("data/big.bin"));
    // Entries are found by their full path, not by the file name alone.
    EXPECT_FALSE(bundle->Contains("big.bin"));
    EXPECT_EQ(bundle->EntryNames(), (std::vector<std::string>{"aotgame.txt", "data/big.bin", "名前.txt"}));
    EXPECT_THROW(bundle->LoadBytes("missing"), KeyNotFoundError);
    bundle->Unload();
}

TEST(BundleTest, StaysLoadedUntilUnloaded) {
    TempFolder dir;
    std::weak_ptr<Bundle> weak;
    {
        auto bundle = Bundle::LoadFromMemory(ZipBytes(dir, {{"a.txt", Bytes("A")}}), "kept");
        weak = bundle;
    }
    // The only shared_ptr of the test is gone by now, so the lock succeeds only because the list
    // of loaded bundles holds one too.
    auto kept = weak.lock();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->LoadText("a.txt"), "A");
    kept->Unload();
    // Unloading closes the bundle but does not destroy it: kept still points to a valid object,
    // whose reads now throw.
    EXPECT_FALSE(kept->isLoaded());
    EXPECT_THROW(kept->LoadText("a.txt"), InvalidOperationError);
    for (const auto& b : Bundle::AllLoaded())
        EXPECT_NE(b.get(), kept.get());
}

TEST(BundleTest, RejectsBytesThatAreNotAnArchive) {
    TempFolder dir;
    std::vector<uint8_t> good = ZipBytes(dir, {{"a.txt", Bytes(std::string(5000, 'x'))}});
    // A zip archive has its directory at the end, so the first half alone has no list of entries.
    std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    std::vector<uint8_t> flipped = good;
    // The local header takes 30 bytes and the name a.txt another 5, so with no extra field the
    // data begins at offset 35.
    flipped[40] ^= 0xFF;  // inside the compressed data: the checksum no longer matches

    EXPECT_THROW(Bundle::LoadFromMemory({}), FormatError);
    EXPECT_THROW(Bundle::LoadFromMemory(Bytes("not a zip archive at all")), FormatError);
    EXPECT_THROW(Bundle::LoadFromMemory(truncated), FormatError);
    try {
        // The damage may be noticed on opening or only when the entry is read, and either way it
        // must be a FormatError. If opening succeeds, the bundle has to be unloaded again.
        auto bundle = Bundle::LoadFromMemory(flipped);
        EXPECT_THROW(bundle->LoadBytes("a.txt"), FormatError);
        bundle->Unload();
    } catch (const FormatError&) {
        // Refusing it when opening is as good.
    }
}

TEST(BundleTest, AnEmptyArchiveIsAnEmptyBundle) {
    TempFolder dir;
    // An archive without entries still has its end record and opens normally, unlike the zero
    // bytes refused in the test above.
    auto bundle = Bundle::LoadFromMemory(ZipBytes(dir, {}));
    EXPECT_TRUE(bundle->EntryNames().empty());
    bundle->Unload();
}

}  // namespace
}  // namespace engine
