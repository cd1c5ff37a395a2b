#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace engine {

// Collects every log entry written while it lives, from any thread, for a test or an on-screen console to
// read. Several may be alive at once; each sees the entries written during its own life. A capture made with
// a limit keeps only the latest `keepLast` entries, so one that lives for the process stays small.
class LogCapture {
  public:
    explicit LogCapture(size_t keepLast = std::numeric_limits<size_t>::max());
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> entries() const;
    // The texts of the entries of one level, in order.
    std::vector<std::string> texts(LogLevel level) const;
    // Whether an entry of that level has exactly that text.
    bool Contains(LogLevel level, std::string_view text) const;
    size_t count() const;
    // How many entries were recorded in all, including those the limit dropped: a reader that remembers it
    // knows whether anything arrived since.
    uint64_t recorded() const;
    void Clear();

    // Called by the log for each entry.
    void Record(const LogEntry& entry);

  private:
    mutable std::mutex mutex_;
    const size_t keepLast_;
    uint64_t recorded_ = 0;
    std::deque<LogEntry> entries_;
};

}  // namespace engine
