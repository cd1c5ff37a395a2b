#pragma once

#include <string>
#include <string_view>

namespace orvane {

// The installed application's version as boot compares it: white space trimmed from both ends.
class AppVersion {
  public:
    static std::string Current();
    static std::string Trim(std::string_view text);
};

}  // namespace orvane
