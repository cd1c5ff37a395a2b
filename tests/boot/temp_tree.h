#pragma once

#include <functional>
#include <string>

#include "tests/support/temp_folder.h"

namespace orvane::testing {

// A real folder tree under the system's temporary folder, removed with everything below it at the end, even
// where a test took permissions away.
class TempTree {
  public:
    TempTree();
    ~TempTree();
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    // The root, without a trailing slash.
    const std::string& root() const { return root_; }
    std::string path(const std::string& relative) const { return root_ + "/" + relative; }

    // Writes a file (creating its folders) and reads one back; Read of a missing file is "<missing>".
    void Write(const std::string& relative, const std::string& bytes) const;
    std::string Read(const std::string& relative) const;
    bool Exists(const std::string& relative) const;
    void MakeFolder(const std::string& relative) const;

  private:
    TempFolder folder_;
    std::string root_;
};

// Runs body in a forked child that has dropped to the unprivileged user nobody when the test runs as root
// (CI does), so that permission failures are real; returns the child's exit status, or -1 when it could not
// drop its privileges. The tree is made traversable for that user first.
int RunUnprivileged(const TempTree& tree, const std::function<int()>& body);

}  // namespace orvane::testing
