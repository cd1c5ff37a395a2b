/*
 * Pins the resource cipher to fixed vectors for key, name prefix and keystream, then tests the
 * properties that follow from them. A key comes from the key string and a salt cut from the file
 * name, and the keystream it gives is combined with the bytes by stream position. A name with an
 * extension also gets a prefix in front of its content. Protecting a file therefore takes two
 * calls in order: Encrypt writes the prefix into the file, then SecurityEncryptBytes returns the
 * transformed bytes for the caller to store. Loading undoes the transform and drops the prefix.
 */
#include "boot/resource_cipher.h"

#include <gtest/gtest.h>

#include <numeric>

#include "boot/encrypt_helper.h"
#include "boot/encrypt_util.h"
#include "engine/assets/zip_writer.h"
#include "engine/base/errors.h"
#include "engine/core/log_capture.h"
#include "tests/support/temp_folder.h"

namespace orvane {
namespace {

using Orvane::Tools::EncryptUtil;
using testing::Bytes;
using testing::TempFolder;

// Reads two hex digits per byte, so "2785" gives 0x27 and 0x85. An odd last digit is dropped by
// the loop condition, and a pair that starts with no hex digit makes std::stoi throw.
std::vector<uint8_t> FromHex(const std::string& hex) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// Keystream of "launcher.assets" under the default key: AES-128 of counters 1 and 2, computed independently.
const std::vector<uint8_t> kLauncherKeystream =
    FromHex("278575a4c7de083c11ee621073510397a1e4a94f78e11767aaca2a8e84d54bec");

TEST(ResourceCipherTest, KeyDerivationMatchesIndependentVectors) {
    struct Case {
        const char* salt;
        const char* key;
    } cases[] = {
        {"launcher", "f3b220566489f6bbe53212a6809c90ef"},
        {"数据", "86d6680d5cde77d0f1b07e19607724c8"},  // the salt is the name's UTF-8 bytes
    };
    for (const Case& c : cases) {
        // The key is a fixed-size array, so it is copied into a vector before it can be compared
        // with the parsed hex.
        ResourceCipher::Key key = ResourceCipher::DeriveKey("pelicanqrtw", c.salt);
        EXPECT_EQ(std::vector<uint8_t>(key.begin(), key.end()), FromHex(c.key)) << c.salt;
    }
}

// The expected lengths follow from the name alone: "x.tar.gz" has 8 UTF-16 units, so 16 bytes, and
// 4 characters for each started group of 3 bytes make 24. Folders don't count:
// "res/launcher.assets" gives the prefix of its last part.
TEST(ResourceCipherTest, NamePrefixAndItsLength) {
    struct Case {
        const char* path;
        const char* prefix;
        int32_t length;
    } cases[] = {
        {"res/launcher.assets", "bABhAHUAbgBjAGgAZQByAC4AYQBzAHMAZQB0AHMA", 40},
        {"aotgame.assets", "YQBvAHQAZwBhAG0AZQAuAGEAcwBzAGUAdABzAA==", 40},
        {"a", "YQA=", 4},
        {"dir/数据.bin", "cGVuYy4AYgBpAG4A", 16},  // the prefix is built from UTF-16 code units
        {"x.tar.gz", "eAAuAHQAYQByAC4AZwB6AA==", 24},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResourceCipher::NamePrefix(ResourceCipher::FileName(c.path)), c.prefix) << c.path;
        // GetEncryptKey returns the length a prefix for this name would have, even for "a", where
        // Encrypt writes none.
        EXPECT_EQ(EncryptUtil::GetEncryptKey(c.path), c.length) << c.path;
    }
    // Only the last extension is cut from the salt, and a name without one is used whole.
    EXPECT_EQ(ResourceCipher::Salt("x.tar.gz"), "x.tar");
    EXPECT_EQ(ResourceCipher::Salt("noext"), "noext");
}

TEST(ResourceCipherTest, KeystreamStartsAtCounterOneAndCrossesBlocks) {
    TempFolder dir;
    // Zero bytes show the keystream itself; the 17th byte is the first of the second block.
    std::string path = dir.Write("launcher.assets", std::vector<uint8_t>(17, 0));
    // SecurityEncryptBytes adds no prefix of its own: 17 bytes in give 17 bytes out, and the file
    // on disk is left for the caller to rewrite.
    std::vector<uint8_t> out = EncryptUtil::SecurityEncryptBytes(path);
    EXPECT_EQ(out, std::vector<uint8_t>(kLauncherKeystream.begin(), kLauncherKeystream.begin() + 17));

    // An empty file is valid input and gives an empty result, not an error.
    std::string empty = dir.Write("empty.assets", std::vector<uint8_t>{});
    EXPECT_TRUE(EncryptUtil::SecurityEncryptBytes(empty).empty());
}

TEST(ResourceCipherTest, PartialRangesAgreeWithTheWholeStream) {
    ResourceCipher::Key key = ResourceCipher::DeriveKey("pelicanqrtw", "launcher");
    // This makes 12365 bytes, so the last block is only partly used.
    const size_t size = 256 * 16 * 3 + 77;  // several batches of counter blocks and a ragged end
    std::vector<uint8_t> whole(size);
    std::iota(whole.begin(), whole.end(), uint8_t{0});
    std::vector<uint8_t> original = whole;
    // The arguments after the buffer are the range's begin and end in the buffer, then the stream
    // position of its first byte.
    ResourceCipher::Apply(key, whole, 0, whole.size(), 0);

    // Any piece, at its stream position, gives the same bytes as the whole transform.
    for (size_t start :
         {size_t{0}, size_t{1}, size_t{15}, size_t{16}, size_t{4095}, size_t{4097}, size_t{9000}}) {
        // The last length reaches exactly to the end of the data, whatever the start. A start such
        // as 4097 falls on the second byte of a block, so the keystream has to be entered
        // mid-block.
        for (size_t length : {size_t{0}, size_t{1}, size_t{16}, size_t{33}, size_t{4096}, size - start}) {
            // For example, 9000 + 4096 is 13096, past the 12365 bytes there are.
            if (start + length > size) continue;
            // The piece is a full copy, so buffer index and stream position stay equal and the
            // results can be compared at the same offsets.
            std::vector<uint8_t> piece(original.begin(), original.end());
            ResourceCipher::Apply(key, piece, start, start + length, start);
            EXPECT_TRUE(std::equal(piece.begin() + static_cast<long>(start),
                                   piece.begin() + static_cast<long>(start + length),
                                   whole.begin() + static_cast<long>(start)))
                << start << "+" << length;
            // Bytes in front of the range must be left as they were.
            EXPECT_TRUE(
                std::equal(piece.begin(), piece.begin() + static_cast<long>(start), original.begin()));
        }
    }
    // Applying the same keystream a second time cancels it, so one function serves for both
    // directions.
    ResourceCipher::Apply(key, whole, 0, whole.size(), 0);
    EXPECT_EQ(whole, original);
}

TEST(ResourceCipherTest, ProtectingTwiceGivesBackTheFile) {
    TempFolder dir;
    // The payload is 43 bytes, which takes three blocks of 16.
    std::string path = dir.Write("round.bin", Bytes("some payload that spans more than one block"));
    std::vector<uint8_t> once = EncryptUtil::SecurityEncryptBytes(path);
    EXPECT_NE(once, Bytes("some payload that spans more than one block"));
    dir.Write("round.bin", once);
    EXPECT_EQ(EncryptUtil::SecurityEncryptBytes(path), Bytes("some payload that spans more than one block"));
}

// Encrypt rewrites the file in place and leaves the content itself readable; only the later
// SecurityEncryptBytes call transforms prefix and content together.
TEST(ResourceCipherTest, EncryptPutsThePrefixInFrontOnlyForNamesWithAnExtension) {
    TempFolder dir;
    std::string named = dir.Write("data.assets", Bytes("zip"));
    EncryptUtil::Encrypt(named);
    EXPECT_EQ(TempFolder::Read(named), Bytes(ResourceCipher::NamePrefix("data.assets") + "zip"));

    // A name that ends in a dot counts as having no extension, so its file is left alone too.
    for (const char* name : {"noext", "trailing."}) {
        std::string path = dir.Write(name, Bytes("unchanged"));
        EncryptUtil::Encrypt(path);
        EXPECT_EQ(TempFolder::Read(path), Bytes("unchanged")) << name;
    }
}

// Protected and loaded again under every shape of name, the payload comes back whole: the loader drops a
// name prefix only where one was written.
TEST(ResourceCipherTest, EveryNameShapeRoundTrips) {
    TempFolder dir;
    const std::vector<uint8_t> payload = Bytes("fifteen bytes!!");
    for (const char* name : {"a", "README", "name", "name.", "launcher.assets", "a.b.c", ".hidden",
                             "名前.txt", "名前", "x.y."}) {
        SCOPED_TRACE(name);
        std::string path = dir.Write(std::string("round/") + name, payload);
        EncryptUtil::Encrypt(path);
        // This has to come after Encrypt, because the prefix is part of the transformed stream and
        // moves the payload's stream position.
        std::vector<uint8_t> protectedBytes = EncryptUtil::SecurityEncryptBytes(path);
        dir.Write(std::string("round/") + name, protectedBytes);
        EXPECT_EQ(EncryptHelper::LoadPayload(path), payload);
        // DecryptPayload works in place and shortens its buffer, so it gets a copy. It is given
        // another folder than the file on disk, which shows that only the file name matters.
        std::vector<uint8_t> inMemory = protectedBytes;
        ResourceCipher::DecryptPayload(EncryptUtil::SecurityKey, std::string("res/") + name, inMemory);
        EXPECT_EQ(inMemory, payload);
    }
}

// A loader's payload, read and transformed a piece at a time, is exactly the whole transform with the stored
// prefix cut off, at every size around the pieces' edges, from a file and from memory alike.
TEST(ResourceCipherTest, PayloadsAgreeWithTheWholeTransformAtEverySize) {
    TempFolder dir;
    constexpr size_t kPiece = size_t{256} << 10;
    for (const char* name : {"launcher.assets", "a"}) {
        // The largest size is 2 * 262144 + 4097 = 528385 bytes, two full pieces and a ragged
        // third.
        for (size_t size : {size_t{0}, size_t{1}, kPiece - 1, kPiece, kPiece + 1, 2 * kPiece + 4097}) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(size));
            std::vector<uint8_t> file(ResourceCipher::StoredPrefixLength(name) + size);
            // The bytes where a prefix would stand are just counting values, so the loader must
            // cut by length and not by comparing with the name's real prefix.
            std::iota(file.begin(), file.end(), uint8_t{7});
            std::string path = dir.Write(name, file);
            std::vector<uint8_t> whole = EncryptUtil::SecurityEncryptBytes(path);
            // The payload is the last size bytes of the whole transform. For "launcher.assets" its
            // keystream starts at position 40, not at 0.
            std::vector<uint8_t> expected(whole.end() - static_cast<std::ptrdiff_t>(size), whole.end());
            EXPECT_EQ(EncryptHelper::LoadPayload(path), expected);
            ResourceCipher::DecryptPayload(EncryptUtil::SecurityKey, path, file);
            EXPECT_EQ(file, expected);
        }
    }
    // Shorter than its prefix: an error, from a file and from memory.
    std::string shortFile = dir.Write("res/launcher.assets", Bytes("short"));
    // Five bytes can't hold the 40 of the prefix.
    EXPECT_THROW(EncryptHelper::LoadPayload(shortFile), engine::FormatError);
    std::vector<uint8_t> shortBytes = Bytes("short");
    EXPECT_THROW(ResourceCipher::DecryptPayload(EncryptUtil::SecurityKey, shortFile, shortBytes),
                 engine::FormatError);
    // The failed call must leave the caller's buffer untouched, so the length has to be checked
    // before any byte is transformed.
    EXPECT_EQ(shortBytes, Bytes("short"));
}

TEST(ResourceCipherTest, NamesAndExtensionsChangeTheProtectedBytes) {
    TempFolder dir;
    // Goes through both protection steps, so the result covers prefix and content.
    auto protect = [&](const std::string& name) {
        std::string path = dir.Write(name, Bytes("identical content"));
        EncryptUtil::Encrypt(path);
        return EncryptUtil::SecurityEncryptBytes(path);
    };
    std::vector<uint8_t> a = protect("alpha.assets");
    std::vector<uint8_t> b = protect("beta.assets");   // other salt, so another key
    std::vector<uint8_t> c = protect("alpha.bundle");  // same key, other prefix
    EXPECT_NE(a, b);
    // Both names have 12 characters and so prefixes of 32, which gives 49 bytes each. The test
    // stops here on a mismatch because std::equal below would read past the end of a shorter c.
    ASSERT_EQ(a.size(), c.size());
    EXPECT_NE(a, c);
    // Same key: the payload after the equally long prefixes is protected identically.
    size_t prefix = static_cast<size_t>(EncryptUtil::GetEncryptKey("alpha.assets"));
    EXPECT_TRUE(
        std::equal(a.begin() + static_cast<long>(prefix), a.end(), c.begin() + static_cast<long>(prefix)));
}

TEST(ResourceCipherTest, TheKeyStringIsASetting) {
    TempFolder dir;
    std::string path = dir.Write("launcher.assets", std::vector<uint8_t>(16, 0));
    std::vector<uint8_t> standard = EncryptUtil::SecurityEncryptBytes(path);
    // SecurityKey is shared by the whole process. It is put back because other tests here expect
    // results under the default key.
    std::string saved = EncryptUtil::SecurityKey;
    EncryptUtil::SecurityKey = "another key";
    std::vector<uint8_t> other = EncryptUtil::SecurityEncryptBytes(path);
    EncryptUtil::SecurityKey = saved;
    EXPECT_NE(standard, other);
    // Deriving the key directly from the new string and transforming zeros gives the bare
    // keystream, which shows that the setting is read at each call.
    EXPECT_EQ(other, [] {
        std::vector<uint8_t> zeros(16, 0);
        ResourceCipher::Apply(ResourceCipher::DeriveKey("another key", "launcher"), zeros, 0, 16, 0);
        return zeros;
    }());
}

TEST(ResourceCipherTest, ReadsPackagedAddressesWhenNoFileExists) {
    TempFolder dir;
    std::string plain = dir.Write("launcher.assets", std::vector<uint8_t>(17, 0));
    engine::ZipWriter package;
    package.Add("assets/res/launcher.assets", std::vector<uint8_t>(17, 0));
    package.Write(dir / "app.zip");
    // The packaged entry has the same file name as this one, hence the same key, so one expected
    // result serves for both kinds of address.
    std::vector<uint8_t> expected = EncryptUtil::SecurityEncryptBytes(plain);

    EXPECT_EQ(EncryptUtil::UnSecurityEncryptBytes("file://" + plain), expected);
    EXPECT_EQ(EncryptUtil::UnSecurityEncryptBytes("jar:file://" + (dir / "app.zip") +
                                                  "!/assets/res/launcher.assets"),
              expected);
    // A missing package entry is an IOError, while the plain path below gives a FileNotFoundError.
    EXPECT_THROW(EncryptUtil::UnSecurityEncryptBytes("jar:file://" + (dir / "app.zip") +
                                                     "!/assets/res/missing.assets"),
                 engine::IOError);
    EXPECT_THROW(EncryptUtil::SecurityEncryptBytes(dir / "missing.assets"), engine::FileNotFoundError);
}

TEST(ResourceCipherTest, OnlyTheBootCipherLogsAFailedPackagedRead) {
    TempFolder dir;
    std::string plain = dir.Write("launcher.assets", Bytes("same bytes"));
    EXPECT_EQ(EncryptHelper::UnSecurityBytes(plain), EncryptUtil::UnSecurityEncryptBytes(plain));
    EXPECT_EQ(EncryptHelper::SecurityEncryptBytes(plain), EncryptUtil::SecurityEncryptBytes(plain));
    EXPECT_EQ(EncryptHelper::GetEncryptKey("res/launcher.assets"), 40);

    // No app.zip is written in this test, so the read has to fail.
    std::string missing = "jar:file://" + (dir / "app.zip") + "!/assets/res/launcher.assets";
    engine::LogCapture log;
    EXPECT_THROW(EncryptUtil::UnSecurityEncryptBytes(missing), engine::IOError);
    // Checked before the EncryptHelper call, which logs one error with the full address and then
    // throws as well.
    EXPECT_EQ(log.count(), 0u);
    EXPECT_THROW(EncryptHelper::UnSecurityBytes(missing), engine::IOError);
    EXPECT_EQ(log.texts(engine::LogLevel::Error),
              std::vector<std::string>{"load fail:HTTP/1.1 404 Not Found,path:" + missing});
}

}  // namespace
}  // namespace orvane
