// orvane-pack run as a program, on real files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "boot/encrypt_util.h"
#include "engine/assets/zip_writer.h"
#include "tests/support/command.h"
#include "tests/support/temp_folder.h"

namespace {

using orvane::testing::Bytes;
using orvane::testing::TempFolder;

using orvane::testing::CommandResult;

CommandResult Pack(const std::string& arguments) {
    return orvane::testing::RunCommand(std::string(ORVANE_PACK) + " " + arguments);
}

std::string Quote(const std::string& path) {
    return "'" + path + "'";
}

TEST(PackToolTest, PacksListsAndExtractsEveryInputForm) {
    TempFolder dir;
    dir.Write("in/launcher.dll", Bytes("module bytes"));
    dir.Write("in/folder/sub/名前.txt", Bytes("non-ASCII name"));
    dir.Write("in/folder/top.json", Bytes("{}"));
    std::string out = dir / "out/res/launcher.assets";

    CommandResult packed =
        Pack("pack " + Quote(out) + " " + Quote(dir / "in/launcher.dll") + " " + Quote(dir / "in/folder") +
             " renamed.txt=" + Quote(dir / "in/folder/top.json"));
    ASSERT_EQ(packed.exitCode, 0) << packed.output;

    // The file on disk is protected: it decrypts, under its own name, to a prefix and a zip archive.
    std::vector<uint8_t> plain = Orvane::Tools::EncryptUtil::SecurityEncryptBytes(out);
    ASSERT_GT(plain.size(), 44u);
    EXPECT_EQ(std::string(plain.begin(), plain.begin() + 40), "bABhAHUAbgBjAGgAZQByAC4AYQBzAHMAZQB0AHMA");
    EXPECT_EQ(std::string(plain.begin() + 40, plain.begin() + 42), "PK");

    CommandResult listed = Pack("unpack --list " + Quote(out));
    EXPECT_EQ(listed.exitCode, 0);
    EXPECT_EQ(listed.output, "launcher.dll\nsub/名前.txt\ntop.json\nrenamed.txt\n");

    ASSERT_EQ(Pack("unpack " + Quote(out) + " -o " + Quote(dir / "x")).exitCode, 0);
    EXPECT_EQ(TempFolder::Read(dir / "x/launcher.dll"), Bytes("module bytes"));
    EXPECT_EQ(TempFolder::Read(dir / "x/sub/名前.txt"), Bytes("non-ASCII name"));
    EXPECT_EQ(TempFolder::Read(dir / "x/renamed.txt"), Bytes("{}"));
}

// What orvane-pack packs it unpacks, whatever the bundle's name: with an extension, without one, ending in a
// dot, hidden, non-ASCII.
TEST(PackToolTest, UnpacksWhatItPacksUnderEveryNameShape) {
    TempFolder dir;
    dir.Write("in/entry.bin", Bytes("fifteen bytes!!"));
    int shape = 0;
    for (const char* name : {"a", "README", "name.", "launcher.assets", "a.b.c", ".hidden", "名前"}) {
        SCOPED_TRACE(name);
        std::string bundle = dir / (std::string("bundles/") + name);
        std::string out = dir / ("out" + std::to_string(shape++));
        ASSERT_EQ(Pack("pack " + Quote(bundle) + " " + Quote(dir / "in/entry.bin")).exitCode, 0);
        CommandResult unpacked = Pack("unpack " + Quote(bundle) + " -o " + Quote(out));
        ASSERT_EQ(unpacked.exitCode, 0) << unpacked.output;
        EXPECT_EQ(TempFolder::Read(out + "/entry.bin"), Bytes("fifteen bytes!!"));
    }
}

TEST(PackToolTest, SignsAndVerifiesWithAGeneratedKey) {
    TempFolder dir;
    dir.Write("a.txt", Bytes("payload"));
    std::string out = dir / "b.assets";
    ASSERT_EQ(Pack("pack " + Quote(out) + " " + Quote(dir / "a.txt")).exitCode, 0);

    CommandResult keygen =
        Pack("keygen " + Quote(dir / "key.pem") + " --public-out " + Quote(dir / "key.pub"));
    ASSERT_EQ(keygen.exitCode, 0) << keygen.output;
    std::string publicKey = keygen.output.substr(0, keygen.output.find('\n'));
    EXPECT_EQ(publicKey.size(), 44u);
    EXPECT_EQ(TempFolder::Read(dir / "key.pub"), Bytes(publicKey + "\n"));
    EXPECT_EQ(std::filesystem::status(dir / "key.pem").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    EXPECT_EQ(Pack("verify " + Quote(out) + " --public-key " + publicKey).exitCode, 1);  // not signed yet
    ASSERT_EQ(Pack("sign " + Quote(out) + " --private-key " + Quote(dir / "key.pem")).exitCode, 0);
    EXPECT_EQ(std::filesystem::file_size(out + ".sig"), 64u);
    EXPECT_EQ(Pack("verify " + Quote(out) + " --public-key " + publicKey).exitCode, 0);

    std::string otherKey = Pack("keygen " + Quote(dir / "other.pem")).output.substr(0, 44);
    EXPECT_EQ(Pack("verify " + Quote(out) + " --public-key " + otherKey).exitCode, 1);
    std::vector<uint8_t> tampered = TempFolder::Read(out);
    tampered.back() ^= 1;
    dir.Write("b.assets", tampered);
    EXPECT_EQ(Pack("verify " + Quote(out) + " --public-key " + publicKey).exitCode, 1);
    EXPECT_EQ(Pack("verify " + Quote(out) + " --public-key not-base64").exitCode, 1);
}

// Links planted beside the key files must neither receive the private key nor stop the key from being made.
TEST(PackToolTest, KeygenNeverWritesTheKeyThroughAPlantedLink) {
    TempFolder dir;
    std::string victim = dir.Write("victim", Bytes("precious"));
    for (const char* planted : {"key.pem.tmp", "key.pub.tmp"})
        ASSERT_EQ(::symlink(victim.c_str(), (dir / planted).c_str()), 0);

    CommandResult keygen =
        Pack("keygen " + Quote(dir / "key.pem") + " --public-out " + Quote(dir / "key.pub"));
    ASSERT_EQ(keygen.exitCode, 0) << keygen.output;
    EXPECT_EQ(TempFolder::Read(victim), Bytes("precious"));
    EXPECT_EQ(std::filesystem::status(dir / "key.pem").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::vector<uint8_t> pem = TempFolder::Read(dir / "key.pem");
    EXPECT_EQ(std::string(pem.begin(), pem.begin() + 27), "-----BEGIN PRIVATE KEY-----");
}

TEST(PackToolTest, RefusesHostileAndBrokenBundlesWithoutWriting) {
    TempFolder dir;
    // A bundle whose entry climbs out of the extraction folder.
    engine::ZipWriter zip;
    zip.Add("fine.txt", Bytes("ok"));
    zip.Add("../escape.txt", Bytes("bad"));
    zip.Write(dir / "evil.assets");
    Orvane::Tools::EncryptUtil::Encrypt(dir / "evil.assets");
    dir.Write("evil.assets", Orvane::Tools::EncryptUtil::SecurityEncryptBytes(dir / "evil.assets"));

    CommandResult evil = Pack("unpack " + Quote(dir / "evil.assets") + " -o " + Quote(dir / "x"));
    EXPECT_EQ(evil.exitCode, 1);
    EXPECT_NE(evil.output.find("would leave the folder"), std::string::npos) << evil.output;
    EXPECT_FALSE(std::filesystem::exists(dir / "escape.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir / "x/fine.txt"));

    dir.Write("junk.assets", Bytes("short"));
    CommandResult junk = Pack("unpack --list " + Quote(dir / "junk.assets"));
    EXPECT_EQ(junk.exitCode, 1);
    EXPECT_NE(junk.output.find("shorter than its name prefix"), std::string::npos) << junk.output;

    CommandResult missing = Pack("pack " + Quote(dir / "o.assets") + " " + Quote(dir / "nothing-here"));
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "o.assets"));
}

// A 1,875-byte bundle whose entry inflates to 2.4 GB: refused after the kilobyte its header declares.
TEST(PackToolTest, RefusesABzip2BombWithoutInflatingIt) {
    TempFolder dir;
    std::vector<uint8_t> decrypted =
        TempFolder::Read(std::string(ORVANE_SOURCE_DIR) + "/fuzz/corpus/protected_bundle_fuzz/bzip2-bomb");
    ASSERT_EQ(decrypted.size(), 1875u);
    std::string bundle =
        dir.Write("res/launcher.assets", std::vector<uint8_t>(decrypted.begin() + 40, decrypted.end()));
    Orvane::Tools::EncryptUtil::Encrypt(bundle);
    dir.Write("res/launcher.assets", Orvane::Tools::EncryptUtil::SecurityEncryptBytes(bundle));
    ASSERT_EQ(Orvane::Tools::EncryptUtil::SecurityEncryptBytes(bundle), decrypted);

    CommandResult unpacked = Pack("unpack " + Quote(bundle) + " -o " + Quote(dir / "x"));
    EXPECT_EQ(unpacked.exitCode, 1);
    EXPECT_TRUE(unpacked.Printed("more than the 1000 bytes")) << unpacked.output;
    EXPECT_FALSE(std::filesystem::exists(dir / "x")) << "no half-written output";
}

// A bundle made by hand from the given entries, protected the way orvane-pack protects one.
std::string ProtectedBundle(const TempFolder& dir, const std::vector<engine::ZipWriter::Entry>& entries) {
    engine::ZipWriter zip;
    for (const auto& entry : entries)
        zip.Add(entry.name, entry.bytes);
    std::string path = dir / "hand.assets";
    zip.Write(path);
    Orvane::Tools::EncryptUtil::Encrypt(path);
    dir.Write("hand.assets", Orvane::Tools::EncryptUtil::SecurityEncryptBytes(path));
    return path;
}

// Entries that cannot all be written ("a" as a file and as a folder) are found before anything is written.
TEST(PackToolTest, UnpackChecksEveryEntryBeforeWritingAny) {
    TempFolder dir;
    for (const std::vector<engine::ZipWriter::Entry>& entries :
         {std::vector<engine::ZipWriter::Entry>{
              {"first.txt", Bytes("1")}, {"a", Bytes("file")}, {"a/b", Bytes("in")}},
          std::vector<engine::ZipWriter::Entry>{{"a/b", Bytes("in")}, {"a", Bytes("file")}},
          std::vector<engine::ZipWriter::Entry>{{"a/", {}}, {"a", Bytes("file")}}}) {
        std::string bundle = ProtectedBundle(dir, entries);
        CommandResult unpacked = Pack("unpack " + Quote(bundle) + " -o " + Quote(dir / "x"));
        EXPECT_EQ(unpacked.exitCode, 1) << unpacked.output;
        EXPECT_TRUE(unpacked.Printed("as a file and as a folder")) << unpacked.output;
        EXPECT_FALSE(std::filesystem::exists(dir / "x"));
    }
}

// An output folder that already holds something (here a link out of it) is refused, so nothing is ever
// written through what was there; an empty one is filled.
TEST(PackToolTest, UnpackWritesOnlyIntoAMissingOrEmptyFolder) {
    TempFolder dir;
    std::string bundle = ProtectedBundle(dir, {{"sub/x.txt", Bytes("payload")}});
    dir.Write("elsewhere/x.txt", Bytes("theirs"));
    std::filesystem::create_directories(dir / "x");
    ASSERT_EQ(::symlink((dir / "elsewhere").c_str(), (dir / "x/sub").c_str()), 0);
    CommandResult linked = Pack("unpack " + Quote(bundle) + " -o " + Quote(dir / "x"));
    EXPECT_EQ(linked.exitCode, 1);
    EXPECT_TRUE(linked.Printed("is not empty")) << linked.output;
    EXPECT_EQ(TempFolder::Read(dir / "elsewhere/x.txt"), Bytes("theirs"));

    ASSERT_EQ(::symlink((dir / "elsewhere").c_str(), (dir / "link-out").c_str()), 0);
    EXPECT_EQ(Pack("unpack " + Quote(bundle) + " -o " + Quote(dir / "link-out")).exitCode, 1);
    EXPECT_EQ(TempFolder::Read(dir / "elsewhere/x.txt"), Bytes("theirs"));

    std::filesystem::create_directories(dir / "empty");
    ASSERT_EQ(Pack("unpack " + Quote(bundle) + " -o " + Quote(dir / "empty")).exitCode, 0);
    EXPECT_EQ(TempFolder::Read(dir / "empty/sub/x.txt"), Bytes("payload"));
    EXPECT_EQ(std::filesystem::status(dir / "empty").permissions() & std::filesystem::perms::others_read,
              std::filesystem::perms::others_read);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".orvane-pack-"), std::string::npos)
            << "scratch left";
}

TEST(PackToolTest, ShowsProgressForLargeBundlesAndHelp) {
    TempFolder dir;
    std::vector<uint8_t> big(5u << 20);
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<uint8_t>((i * 2654435761u) >> 13);
    dir.Write("big.bin", big);
    CommandResult packed = Pack("pack " + Quote(dir / "big.assets") + " " + Quote(dir / "big.bin"));
    EXPECT_EQ(packed.exitCode, 0);
    EXPECT_NE(packed.output.find("packing big.assets 100%"), std::string::npos);

    CommandResult help = Pack("--help");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* command : {"pack", "sign", "keygen", "verify", "unpack", "bake-unit"})
        EXPECT_NE(help.output.find(command), std::string::npos) << command;
}

// The baked stand-in figure lands in the resources folder as a unit asset and its frames, and a path that
// leaves the folder is refused before anything is written.
TEST(PackToolTest, BakesTheStandInUnitInsideTheResourcesFolderOnly) {
    TempFolder dir;
    CommandResult baked = Pack("bake-unit " + Quote(dir / "res") + " --path units/stand_in");
    ASSERT_EQ(baked.exitCode, 0) << baked.output;
    EXPECT_TRUE(baked.Printed("units/stand_in: 144 vertices, 6 motions, 125 frames")) << baked.output;
    EXPECT_GT(std::filesystem::file_size(dir / "res/units/stand_in_frames.bytes"), 100000u);
    const std::vector<uint8_t> bytes = TempFolder::Read(dir / "res/units/stand_in.asset.json");
    const std::string asset(bytes.begin(), bytes.end());
    EXPECT_NE(asset.find("\"VertexAnimationAsset\""), std::string::npos);
    EXPECT_NE(asset.find("\"units/stand_in_frames\""), std::string::npos);

    CommandResult outside = Pack("bake-unit " + Quote(dir / "res") + " --path ../escaped");
    EXPECT_EQ(outside.exitCode, 1);
    EXPECT_TRUE(outside.Printed("is not a resource path")) << outside.output;
    EXPECT_FALSE(std::filesystem::exists(dir / "escaped.asset.json"));
    EXPECT_FALSE(std::filesystem::exists(dir / "escaped_frames.bytes"));
}

}  // namespace
