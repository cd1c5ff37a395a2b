/*
 * Gives tests a disposable folder tree and a way to run code against it without root's power to
 * ignore permissions. RunUnprivileged hands the tree to another user, runs the body in a forked
 * child and takes the tree back, while the destructor reopens locked folders so that they can be
 * removed.
 */
#include "tests/boot/temp_tree.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace orvane::testing {
namespace {

constexpr uid_t kNobody = 65534;

// Restores permissions below root so that removal succeeds whatever a test locked.
void Unlock(const fs::path& root) {
    // Runs from a destructor, so errors are collected here instead of thrown.
    std::error_code ignored;
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (auto it = fs::recursive_directory_iterator(root, ignored); it != fs::recursive_directory_iterator();
         it.increment(ignored)) {
        // Each folder is opened before the iterator advances into it. Links are skipped, since
        // changing permissions would follow them to their targets.
        if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
    }
}

void HandTreeTo(const fs::path& root, uid_t user) {
    std::error_code ignored;
    ::lchown(root.c_str(), user, user);
    for (auto it = fs::recursive_directory_iterator(root, ignored); it != fs::recursive_directory_iterator();
         it.increment(ignored)) {
        ::lchown(it->path().c_str(), user, user);
    }
}

}  // namespace

TempTree::TempTree() : root_(folder_.path().string()) {}

// The folder itself is removed after this, by its own fixture.
TempTree::~TempTree() {
    Unlock(root_);
}

void TempTree::Write(const std::string& relative, const std::string& bytes) const {
    folder_.Write(relative, bytes);
}

std::string TempTree::Read(const std::string& relative) const {
    std::ifstream in(path(relative), std::ios::binary);
    if (!in) return "<missing>";
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool TempTree::Exists(const std::string& relative) const {
    std::error_code ignored;
    // Looks at the link itself, so a dangling link exists.
    return fs::exists(fs::symlink_status(path(relative), ignored));
}

void TempTree::MakeFolder(const std::string& relative) const {
    fs::create_directories(path(relative));
}

int RunUnprivileged(const TempTree& tree, const std::function<int()>& body) {
    const bool root = ::geteuid() == 0;
    if (root) HandTreeTo(tree.root(), kNobody);
    pid_t child = ::fork();
    if (child == 0) {
        // The user is changed last, because after that the process may no longer change its
        // groups.
        if (root && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
            ::_exit(255);
        }
        if (::access(tree.root().c_str(), W_OK | X_OK) != 0) ::_exit(255);  // temporary folder out of reach
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (root) HandTreeTo(tree.root(), 0);
    // Death by a signal gives -2. Since 255 marks a failed setup, body should return 0 to 254.
    if (!WIFEXITED(status)) return -2;
    return WEXITSTATUS(status) == 255 ? -1 : WEXITSTATUS(status);
}

}  // namespace orvane::testing
