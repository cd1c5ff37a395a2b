#pragma once

#include <string>

namespace orvane {

// Deletes downloaded files and empties download folders without ever leaving them: every step works on
// descriptors of folders already opened without following links, so a symbolic link inside a folder (or one
// swapped in while it is being emptied) is removed as a link and whatever it points to is left alone.
class FileRemover {
  public:
    // Deletes every entry directly in folder, in the order the file system lists them: a file (made writable
    // first) or a link is unlinked, a folder removed with everything below it. The first entry that cannot be
    // deleted stops the emptying with engine::IOError naming it; the remaining entries stay. A missing folder
    // is left alone; a folder path that is itself a symbolic link is refused with engine::IOError.
    static void EmptyFolder(const std::string& folder);

    // Deletes the file at path if one exists (made writable first); a symbolic link is removed, not its
    // target; a folder or nothing at path is left alone. Raises engine::IOError when the delete fails.
    static void DeleteFile(const std::string& path);
};

}  // namespace orvane
