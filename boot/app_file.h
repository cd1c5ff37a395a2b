#pragma once

#include <cstdint>
#include <string>

namespace orvane {

// One file of the downloadable content package: where it sits in its package and how big it is.
struct AppFile {
    std::string File;       // relative path
    uint64_t Offset = 0;    // byte offset in the package
    int64_t Size = 0;       // bytes
    std::string SizeLabel;  // the size as display text
};

}  // namespace orvane
