#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace engine {

// Collects every log entry written while it lives, from any thread, for a test to inspect. Several may be
// alive at once; each sees the entries written during its own life.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> entries() const;
    // The texts of the entries of one level, in order.
    std::vector<std::string> texts(LogLevel level) const;
    // Whether an entry of that level has exactly that text.
    bool Contains(LogLevel level, std::string_view text) const;
    size_t count() const;
    void Clear();

    // Called by the log for each entry.
    void Record(const LogEntry& entry);

  private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
};

}  // namespace engine
