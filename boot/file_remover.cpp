#include "boot/file_remover.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/base/errors.h"
#include "engine/resources/file_descriptor.h"

namespace orvane {
namespace {

using engine::FileDescriptor;

[[noreturn]] void FailIo(const char* what, const std::string& path, int error) {
    throw engine::IOError(std::string(what) + " '" + path + "': " + std::strerror(error));
}

// Owns an open folder stream (and the descriptor below it).
class FolderStream {
  public:
    explicit FolderStream(int fd) : dir_(fd >= 0 ? ::fdopendir(fd) : nullptr) {
        if (fd >= 0 && dir_ == nullptr) ::close(fd);
    }
    FolderStream(const FolderStream&) = delete;
    FolderStream& operator=(const FolderStream&) = delete;
    ~FolderStream() {
        if (dir_ != nullptr) ::closedir(dir_);
    }
    DIR* get() const { return dir_; }
    int fd() const { return ::dirfd(dir_); }

  private:
    DIR* dir_;
};

int OpenFolderAt(int parent, const char* name) {
    return ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Files are made writable before they go, the way a read-only attribute is cleared elsewhere; done through a
// descriptor of the file itself so that a link swapped in meanwhile cannot redirect it.
void MakeWritableAt(int parent, const char* name) {
    int fd = ::openat(parent, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return;  // unreadable files still unlink; the permission that matters is the folder's
    struct stat info;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & S_IWUSR) == 0) {
        ::fchmod(fd, (info.st_mode & 07777) | S_IWUSR);
    }
    ::close(fd);
}

void RemoveEntryAt(int parent, const char* name, const std::string& path);

void EmptyFolderAt(DIR* folder, const std::string& path) {
    for (;;) {
        errno = 0;
        dirent* entry = ::readdir(folder);
        if (entry == nullptr) {
            if (errno != 0) FailIo("Cannot list", path, errno);
            return;
        }
        std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        RemoveEntryAt(::dirfd(folder), entry->d_name, path + "/" + entry->d_name);
    }
}

void RemoveEntryAt(int parent, const char* name, const std::string& path) {
    struct stat info;
    if (::fstatat(parent, name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) return;  // gone meanwhile: nothing left to delete
        FailIo("Cannot inspect", path, errno);
    }
    if (S_ISDIR(info.st_mode)) {
        FolderStream folder(OpenFolderAt(parent, name));
        if (folder.get() == nullptr) FailIo("Cannot open", path, errno);
        EmptyFolderAt(folder.get(), path);
        if (::unlinkat(parent, name, AT_REMOVEDIR) != 0) FailIo("Cannot delete", path, errno);
        return;
    }
    if (S_ISREG(info.st_mode) && (info.st_mode & S_IWUSR) == 0) MakeWritableAt(parent, name);
    if (::unlinkat(parent, name, 0) != 0) FailIo("Cannot delete", path, errno);
}

std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// The names that lead from root to path, one per folder level. A path that is not below root, or that
// climbs with "..", is refused: only what lies inside the data folder may be deleted through it.
std::vector<std::string> StepsBelow(const std::string& root, const std::string& path) {
    if (root.empty()) throw engine::IOError("Refusing to delete '" + path + "': no data folder is set");
    const std::string base = WithoutTrailingSlashes(root);
    const bool inside = path.starts_with(base) &&
                        (path.size() == base.size() || path[base.size()] == '/' || base.back() == '/');
    if (!inside) throw engine::IOError("Refusing to delete '" + path + "': it is outside '" + base + "'");
    std::vector<std::string> steps;
    std::string_view rest = std::string_view(path).substr(base.size());
    while (!rest.empty()) {
        size_t slash = rest.find('/');
        std::string_view step = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        if (step.empty() || step == ".") continue;
        if (step == "..")
            throw engine::IOError("Refusing to delete '" + path + "': it climbs out with \"..\"");
        steps.emplace_back(step);
    }
    return steps;
}

// Opens the folder reached from root by the steps, never following a link below root (root itself may be
// one: platforms reach their data folders that way). Returns -1 with errno ENOENT when a step is missing.
int OpenFolderBelow(const std::string& root, const std::vector<std::string>& steps, size_t count,
                    const std::string& path) {
    int folder = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        if (errno == ENOENT) return -1;
        FailIo("Cannot open", root, errno);
    }
    for (size_t i = 0; i < count; ++i) {
        int next = OpenFolderAt(folder, steps[i].c_str());
        int error = errno;
        ::close(folder);
        if (next < 0) {
            errno = error;
            if (error == ENOENT) return -1;
            if (error == ELOOP || error == ENOTDIR)
                throw engine::IOError("Refusing to delete '" + path + "': '" + steps[i] +
                                      "' on the way is a symbolic link or not a folder");
            FailIo("Cannot open", path, error);
        }
        folder = next;
    }
    return folder;
}

}  // namespace

void FileRemover::EmptyFolder(const std::string& root, const std::string& folder) {
    const std::string path = WithoutTrailingSlashes(folder);
    const std::vector<std::string> steps = StepsBelow(root, path);
    FolderStream stream(OpenFolderBelow(root, steps, steps.size(), path));
    if (stream.get() == nullptr) {
        if (errno == ENOENT) return;
        FailIo("Cannot open", path, errno);
    }
    EmptyFolderAt(stream.get(), path);
}

void FileRemover::DeleteFile(const std::string& root, const std::string& path) {
    const std::vector<std::string> steps = StepsBelow(root, path);
    if (steps.empty()) return;  // the data folder itself is no file
    FileDescriptor parent(OpenFolderBelow(root, steps, steps.size() - 1, path));
    if (parent.get() < 0) return;  // a folder on the way is missing: so is the file
    const char* name = steps.back().c_str();
    struct stat info;
    if (::fstatat(parent.get(), name, &info, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(info.st_mode)) return;
    if (S_ISREG(info.st_mode) && (info.st_mode & S_IWUSR) == 0) MakeWritableAt(parent.get(), name);
    if (::unlinkat(parent.get(), name, 0) != 0 && errno != ENOENT) FailIo("Cannot delete", path, errno);
}

}  // namespace orvane
