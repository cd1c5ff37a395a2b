#pragma once

#include <string>

namespace orvane {

// Deletes downloaded files and empties download folders without ever leaving the data folder they belong to:
// every step works on descriptors of folders opened from that root without following links, so a symbolic
// link below it (or one swapped in while a folder is being emptied) is removed as a link, or refused on the
// way, and whatever it points to is left alone.
class FileRemover {
  public:
    // Deletes every entry directly in folder, in the order the file system lists them: a file (made writable
    // first) or a link is unlinked, a folder removed with everything below it. The first entry that cannot be
    // deleted stops the emptying with engine::IOError naming it; the remaining entries stay. A missing folder
    // is left alone. A folder outside root, or one reached through a symbolic link below root, is refused
    // with engine::IOError.
    static void EmptyFolder(const std::string& root, const std::string& folder);

    // Deletes the file at path if one exists (made writable first); a symbolic link is removed, not its
    // target; a folder or nothing at path is left alone. Raises engine::IOError when the delete fails, and
    // refuses (engine::IOError) a path outside root or one whose folders below root include a link.
    static void DeleteFile(const std::string& root, const std::string& path);
};

}  // namespace orvane
