#include "engine/resources/file_bytes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "engine/base/errors.h"
#include "tests/support/planted_pipe.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using orvane::testing::Bytes;
using orvane::testing::TempFolder;

void Write(const std::string& path, const std::string& text, int permissions = 0644) {
    WriteFileAtomically(path, text.data(), text.size(), permissions);
}

std::vector<std::string> Names(const TempFolder& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Only a regular file is a file to read: a folder or a pipe at the path is reported as no file, at once.
TEST(ReadFileBytes, AnythingButARegularFileIsNoFileAndAPipeNeverBlocks) {
    TempFolder dir;
    fs::create_directories(dir / "folder");
    orvane::testing::PlantedPipe pipe(dir / "pipe");
    ASSERT_TRUE(pipe.made());
    EXPECT_THROW(ReadFileBytes(dir / "folder"), FileNotFoundError);
    EXPECT_TRUE(
        pipe.ReturnsWithoutBlocking([&] { EXPECT_THROW(ReadFileBytes(dir / "pipe"), FileNotFoundError); }));

    // A link to a regular file is read through; the content comes whole.
    std::string big(300000, 'b');
    Write(dir / "file", big);
    ASSERT_EQ(::symlink((dir / "file").c_str(), (dir / "link").c_str()), 0);
    EXPECT_EQ(ReadFileBytes(dir / "link"), Bytes(big));
    Write(dir / "empty", "");
    EXPECT_TRUE(ReadFileBytes(dir / "empty").empty());
}

// Links planted at the names a writer might use for its temporary file: whatever they point to must stay
// as it was, and the file itself still gets its new content.
TEST(WriteFileAtomically, NeverWritesThroughALinkAtATemporaryName) {
    TempFolder dir;
    std::string victim = dir.Write("victim", "precious");
    std::string path = dir / "record.json";
    for (const char* suffix : {".tmp", ".tmp~", ".new"})
        ASSERT_EQ(::symlink(victim.c_str(), (path + suffix).c_str()), 0);
    ASSERT_EQ(::symlink((dir / "absent").c_str(), (path + ".part").c_str()), 0);

    Write(path, "new");
    EXPECT_EQ(TempFolder::Read(path), Bytes("new"));
    EXPECT_EQ(TempFolder::Read(victim), Bytes("precious"));
    EXPECT_FALSE(fs::exists(dir / "absent"));
    EXPECT_TRUE(fs::is_symlink(path + ".tmp")) << "a planted link is left as it is, not written through";
}

TEST(WriteFileAtomically, ALinkAtTheFileItselfIsReplacedNotFollowed) {
    TempFolder dir;
    std::string victim = dir.Write("victim", "precious");
    std::string path = dir / "record.json";
    ASSERT_EQ(::symlink(victim.c_str(), path.c_str()), 0);
    Write(path, "new");
    EXPECT_FALSE(fs::is_symlink(path));
    EXPECT_EQ(TempFolder::Read(path), Bytes("new"));
    EXPECT_EQ(TempFolder::Read(victim), Bytes("precious"));
}

TEST(WriteFileAtomically, EachWriteUsesAFreshTemporaryNameAndLeavesNoneBehind) {
    TempFolder dir;
    std::string path = dir / "a.bin";
    for (int i = 0; i < 20; ++i)
        Write(path, std::to_string(i));
    EXPECT_EQ(TempFolder::Read(path), Bytes("19"));
    EXPECT_EQ(Names(dir), std::vector<std::string>{"a.bin"});
}

TEST(WriteFileAtomically, GivesTheRequestedPermissionsFromTheStart) {
    TempFolder dir;
    Write(dir / "shared", "s");
    Write(dir / "secret", "k", 0600);
    EXPECT_EQ(fs::status(dir / "secret").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(dir / "shared").permissions() & (fs::perms::group_read | fs::perms::others_read),
              fs::perms::group_read | fs::perms::others_read);
}

TEST(WriteFileAtomically, AFailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    TempFolder dir;
    fs::create_directories(dir / "folder");
    dir.Write("folder/keep", "x");
    EXPECT_THROW(Write(dir / "folder", "1"), IOError);  // a folder where the file should be
    EXPECT_THROW(Write(dir / "missing/a.bin", "1"), IOError);
    EXPECT_EQ(Names(dir), std::vector<std::string>{"folder"});
    EXPECT_EQ(TempFolder::Read(dir / "folder/keep"), Bytes("x"));
}

}  // namespace
}  // namespace engine
