/*
 * Checks FileRemover on real files, links and permissions in a temporary tree. Both of its calls
 * take a root folder before the path they act on: EmptyFolder deletes what a folder holds but
 * keeps the folder, and DeleteFile removes a single file or link. A missing path is no error for
 * either, whereas a linked folder or an entry that cannot be deleted makes EmptyFolder throw
 * engine::IOError.
 */
#include "boot/file_remover.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "engine/base/errors.h"
#include "tests/boot/temp_tree.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

// is_directory goes first because is_empty throws for a missing path and is true for a file of
// zero bytes.
bool IsEmptyFolder(const std::string& path) {
    return fs::is_directory(path) && fs::is_empty(path);
}

TEST(FileRemover, EmptiesFilesFoldersAndReadOnlyFilesButKeepsTheFolder) {
    testing::TempTree tree;
    tree.Write("dl/a.bin", "a");
    tree.Write("dl/res/deep/b.bin", "b");
    tree.Write("dl/ro.bin", "r");
    tree.Write("dl/res/ro-deep.bin", "r");
    ::chmod(tree.path("dl/ro.bin").c_str(), 0444);
    ::chmod(tree.path("dl/res/ro-deep.bin").c_str(), 0400);
    tree.MakeFolder("dl/empty");

    FileRemover::EmptyFolder(tree.root(), tree.path("dl/"));
    EXPECT_TRUE(IsEmptyFolder(tree.path("dl")));
}

TEST(FileRemover, LinksInsideAreRemovedAsLinksAndTheirTargetsSurvive) {
    testing::TempTree tree;
    tree.Write("outside/keep.txt", "keep");
    tree.Write("outside/dir/inner.txt", "inner");
    ::chmod(tree.path("outside/keep.txt").c_str(), 0444);
    tree.MakeFolder("dl/sub");
    ASSERT_EQ(::symlink(tree.path("outside/keep.txt").c_str(), tree.path("dl/file-link").c_str()), 0);
    ASSERT_EQ(::symlink(tree.path("outside/dir").c_str(), tree.path("dl/dir-link").c_str()), 0);
    ASSERT_EQ(::symlink(tree.path("outside").c_str(), tree.path("dl/sub/up-link").c_str()), 0);
    // A check that follows links reports this one as nonexistent; it would then stay behind and
    // the folder would not be empty.
    ASSERT_EQ(::symlink("/nonexistent/target", tree.path("dl/dangling").c_str()), 0);

    FileRemover::EmptyFolder(tree.root(), tree.path("dl"));
    EXPECT_TRUE(IsEmptyFolder(tree.path("dl")));
    EXPECT_EQ(tree.Read("outside/keep.txt"), "keep");
    EXPECT_EQ(tree.Read("outside/dir/inner.txt"), "inner");
    // A chmod on the link's path would act on keep.txt, which was made read-only above so that
    // such a change shows here.
    EXPECT_EQ(fs::status(tree.path("outside/keep.txt")).permissions() & fs::perms::owner_write,
              fs::perms::none)
        << "the link's target must not be made writable";
}

TEST(FileRemover, AFolderThatIsALinkIsRefusedAndAMissingOneIgnored) {
    testing::TempTree tree;
    tree.Write("elsewhere/data.bin", "data");
    ASSERT_EQ(::symlink(tree.path("elsewhere").c_str(), tree.path("dl").c_str()), 0);
    // The trailing slash makes the system resolve the link, so the refusal must hold for that
    // spelling too.
    EXPECT_THROW(FileRemover::EmptyFolder(tree.root(), tree.path("dl/")), engine::IOError);
    EXPECT_EQ(tree.Read("elsewhere/data.bin"), "data");
    EXPECT_NO_THROW(FileRemover::EmptyFolder(tree.root(), tree.path("missing/")));
}

TEST(FileRemover, EntryThatCannotBeDeletedStopsTheEmptying) {
    testing::TempTree tree;
    // Without write permission on locked its file cannot be unlinked, except by root; hence the
    // unprivileged run.
    tree.Write("dl/locked/stuck.bin", "s");
    ::chmod(tree.path("dl/locked").c_str(), 0555);
    int status = testing::RunUnprivileged(tree, [&] {
        try {
            FileRemover::EmptyFolder(tree.root(), tree.path("dl/"));
        } catch (const engine::IOError& e) {
            return std::string(e.what()).find("locked/stuck.bin") != std::string::npos ? 0 : 2;
        }
        return 1;
    });
    if (status == -1) GTEST_SKIP() << "cannot drop to an unprivileged user on this machine";
    EXPECT_EQ(status, 0) << "1: no error, 2: the error does not name the entry";
    EXPECT_EQ(tree.Read("dl/locked/stuck.bin"), "s");
}

TEST(FileRemover, DeleteFileRemovesFilesAndLinksOnly) {
    testing::TempTree tree;
    tree.Write("ro.bin", "r");
    ::chmod(tree.path("ro.bin").c_str(), 0444);
    tree.Write("target.bin", "t");
    ASSERT_EQ(::symlink(tree.path("target.bin").c_str(), tree.path("link").c_str()), 0);
    tree.Write("folder/inside.bin", "i");

    FileRemover::DeleteFile(tree.root(), tree.path("ro.bin"));
    FileRemover::DeleteFile(tree.root(), tree.path("link"));
    // A folder is skipped without an error and keeps its contents.
    FileRemover::DeleteFile(tree.root(), tree.path("folder"));
    FileRemover::DeleteFile(tree.root(), tree.path("missing"));
    EXPECT_FALSE(tree.Exists("ro.bin"));
    EXPECT_FALSE(tree.Exists("link"));
    EXPECT_EQ(tree.Read("target.bin"), "t");
    EXPECT_EQ(tree.Read("folder/inside.bin"), "i");
}

}  // namespace
}  // namespace orvane
