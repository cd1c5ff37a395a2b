/*
 * Serves resource files from disk by joining each name to the folder, reporting a file that cannot
 * be opened and a failed read as different errors.
 */
#include "engine/resources/internal/folder_resource_source.h"

#include <fstream>
#include <iterator>

#include "engine/base/errors.h"

namespace engine {

bool FolderResourceSource::Contains(const std::string& fileName) const {
    std::error_code error;
    // Passing the error code makes a file system error count as absent instead of throwing.
    return !folder_.empty() && std::filesystem::is_regular_file(folder_ / fileName, error);
}

std::vector<std::uint8_t> FolderResourceSource::ReadBytes(const std::string& fileName) const {
    std::ifstream in(folder_ / fileName, std::ios::binary);
    if (!in) throw FileNotFoundError("Could not open '" + Describe(fileName) + "'.");
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw IOError("Could not read '" + Describe(fileName) + "'.");
    return bytes;
}

}  // namespace engine
