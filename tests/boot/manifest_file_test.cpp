#include "boot/manifest_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "engine/base/errors.h"
#include "tests/boot/temp_tree.h"
#include "tests/support/planted_pipe.h"

namespace orvane {
namespace {

const std::string kBom = "\xEF\xBB\xBF";

std::vector<std::string> FolderNames(const testing::TempTree& tree) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(tree.root()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Runs body in a forked child whose files may not grow past 8 bytes; at the limit the kernel either ends the
// child on the spot (its default signal action: a crash mid-write) or fails the write. Returns the wait
// status.
int RunWithTinyFileSizeLimit(void (*onExcess)(int), const std::function<int()>& body) {
    pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, onExcess);
        rlimit limit{8, 8};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

TEST(ManifestFile, WritesABomAndReadsWithoutIt) {
    testing::TempTree tree;
    const std::string path = tree.path("app_version.manifest");
    EXPECT_EQ(ManifestFile::Read(path), std::nullopt);

    ManifestFile::Write(path, "1.2.3");
    EXPECT_EQ(tree.Read("app_version.manifest"), kBom + "1.2.3");
    EXPECT_EQ(ManifestFile::Read(path), "1.2.3");
    EXPECT_EQ(FolderNames(tree), std::vector<std::string>{"app_version.manifest"});

    ManifestFile::Write(path, "1.10.0");
    EXPECT_EQ(ManifestFile::Read(path), "1.10.0");
}

// A folder or a pipe where a manifest belongs is no manifest; a pipe must not hang the start that reads it.
TEST(ManifestFile, AnythingButARegularFileIsNoManifest) {
    testing::TempTree tree;
    std::filesystem::create_directories(tree.path("folder.manifest"));
    EXPECT_EQ(ManifestFile::Read(tree.path("folder.manifest")), std::nullopt);
    testing::PlantedPipe pipe(tree.path("app_version.manifest"));
    ASSERT_TRUE(pipe.made());
    EXPECT_TRUE(pipe.ReturnsWithoutBlocking(
        [&] { EXPECT_EQ(ManifestFile::Read(tree.path("app_version.manifest")), std::nullopt); }));
}

TEST(ManifestFile, ReadsAtMostItsBoundAndExcerptsShortly) {
    testing::TempTree tree;
    tree.Write("huge.manifest", kBom + "1.2.3" + std::string(100000, ' '));
    std::optional<std::string> text = ManifestFile::Read(tree.path("huge.manifest"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->size(), ManifestFile::kMaxReadBytes - kBom.size());
    EXPECT_TRUE(text->starts_with("1.2.3 "));

    EXPECT_EQ(ManifestFile::Excerpt("1.2.3"), "1.2.3");
    const std::string cut =
        ManifestFile::Excerpt(std::string(ManifestFile::kMaxExcerptBytes - 1, 'a') + "é" + "b");
    EXPECT_EQ(cut, std::string(ManifestFile::kMaxExcerptBytes - 1, 'a') + "...");  // never half a character
}

TEST(ManifestFile, ReadKeepsTheTextUntrimmedAndAcceptsFilesWithoutBom) {
    testing::TempTree tree;
    tree.Write("a", "1.2.3\n");
    tree.Write("b", kBom + " 2.0 ");
    tree.Write("c", "");
    EXPECT_EQ(ManifestFile::Read(tree.path("a")), "1.2.3\n");
    EXPECT_EQ(ManifestFile::Read(tree.path("b")), " 2.0 ");
    EXPECT_EQ(ManifestFile::Read(tree.path("c")), "");
}

TEST(ManifestFile, UnwritablePathsAreIoErrors) {
    testing::TempTree tree;
    tree.MakeFolder("folder");
    EXPECT_THROW(ManifestFile::Write(tree.path("missing/app.manifest"), "1"), engine::IOError);
    // A folder where the manifest should be: the rename fails and no temporary file stays behind.
    tree.Write("folder/keep", "x");
    EXPECT_THROW(ManifestFile::Write(tree.path("folder"), "1"), engine::IOError);
    EXPECT_EQ(FolderNames(tree), std::vector<std::string>{"folder"});
    EXPECT_EQ(tree.Read("folder/keep"), "x");
}

// A link planted where a temporary file could go neither redirects the write nor stops it.
TEST(ManifestFile, TemporaryNameThatIsALinkIsNotFollowed) {
    testing::TempTree tree;
    tree.Write("outside", "precious");
    ASSERT_EQ(::symlink(tree.path("outside").c_str(), tree.path("m.manifest.tmp").c_str()), 0);
    ManifestFile::Write(tree.path("m.manifest"), "1.0.0");
    EXPECT_EQ(ManifestFile::Read(tree.path("m.manifest")), "1.0.0");
    EXPECT_EQ(tree.Read("outside"), "precious");
}

// A process killed in the middle of writing (here by the file-size limit, whose signal ends it on the spot)
// leaves the previous manifest whole; the torn bytes stay in a temporary file that no later write reuses.
TEST(ManifestFile, ProcessKilledMidWriteLeavesTheOldManifest) {
    testing::TempTree tree;
    const std::string path = tree.path("app_version.manifest");
    ManifestFile::Write(path, "1.4.2");

    int status = RunWithTinyFileSizeLimit(SIG_DFL, [&] {
        ManifestFile::Write(path, std::string(4096, '9'));
        return 0;
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << "the write was expected to be cut short";
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);

    EXPECT_EQ(ManifestFile::Read(path), "1.4.2");
    EXPECT_EQ(FolderNames(tree).size(), 2u) << "the torn write is only in a temporary file";
    ManifestFile::Write(path, "1.5.0");
    EXPECT_EQ(ManifestFile::Read(path), "1.5.0");
}

// A write that fails without killing the process (the disk full, say) reports it and keeps the old file.
TEST(ManifestFile, FailedWriteReportsAndKeepsTheOldManifest) {
    testing::TempTree tree;
    const std::string path = tree.path("app_version.manifest");
    ManifestFile::Write(path, "1.4.2");

    int status = RunWithTinyFileSizeLimit(SIG_IGN, [&] {
        try {
            ManifestFile::Write(path, std::string(4096, '9'));
        } catch (const engine::IOError&) {
            return FolderNames(tree).size() == 1 ? 0 : 2;
        }
        return 1;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no error reported, 2: temporary file left behind";
    EXPECT_EQ(ManifestFile::Read(path), "1.4.2");
}

}  // namespace
}  // namespace orvane
