#pragma once

#include <any>

namespace orvane {

// One key and value of a dictionary seen without its types.
struct DictionaryEntry {
    std::any Key;
    std::any Value;
};

}  // namespace orvane
