#include "boot/file_remover.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "engine/base/errors.h"

namespace orvane {
namespace {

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

}  // namespace

void FileRemover::EmptyFolder(const std::string& folder) {
    // Trailing slashes would make the kernel follow a final link, so they go before the folder is opened.
    const std::string path = WithoutTrailingSlashes(folder);
    FolderStream stream(OpenFolderAt(AT_FDCWD, path.c_str()));
    if (stream.get() == nullptr) {
        if (errno == ENOENT) return;
        if (errno == ELOOP) throw engine::IOError("Refusing to empty '" + path + "': it is a symbolic link");
        FailIo("Cannot open", path, errno);
    }
    EmptyFolderAt(stream.get(), path);
}

void FileRemover::DeleteFile(const std::string& path) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return;
    if (S_ISREG(info.st_mode) && (info.st_mode & S_IWUSR) == 0) MakeWritableAt(AT_FDCWD, path.c_str());
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) FailIo("Cannot delete", path, errno);
}

}  // namespace orvane
