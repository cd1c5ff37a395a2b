/*
 * Hammers the log from six writer threads while another thread adds and removes captures and a
 * file sink, then reads one long-lived capture back to see that nothing was lost, repeated or
 * reordered within a thread.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/log_capture.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

// Several threads log while captures and file sinks come and go: nothing is lost from a capture that lives
// throughout, and each thread's entries keep their order.
TEST(LogThreadsTest, ConcurrentWritersKeepEveryEntryInPerThreadOrder) {
    constexpr int kThreads = 6;
    constexpr int kEntries = 400;
    orvane::testing::TempFolder folder;
    Log::SetConsoleEnabled(false);
    LogCapture capture;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([t] {
            for (int i = 0; i < kEntries; ++i)
                Log::Write(i % 2 == 0 ? LogLevel::Info : LogLevel::Warning,
                           std::to_string(t) + ":" + std::to_string(i));
        });
    }
    std::thread churn([&] {
        for (int i = 0; i < 50; ++i) {
            LogCapture shortLived;
            Log::AddFileSink(folder / "churn.log");
            Log::RemoveFileSink(folder / "churn.log");
        }
    });
    // The capture is read only after the threads are joined, when its contents are final.
    for (std::thread& writer : writers)
        writer.join();
    churn.join();
    Log::SetConsoleEnabled(true);

    // Holds the index expected next from each thread. After "3:0" and "3:1" next[3] is 2, so "3:3"
    // or a second "3:1" fails at once. Entries of different threads may interleave freely.
    std::vector<int> next(kThreads, 0);
    for (const LogEntry& entry : capture.entries()) {
        size_t colon = entry.text.find(':');
        int thread = std::stoi(entry.text.substr(0, colon));
        int index = std::stoi(entry.text.substr(colon + 1));
        ASSERT_EQ(index, next[static_cast<size_t>(thread)]) << entry.text;
        EXPECT_EQ(entry.level, index % 2 == 0 ? LogLevel::Info : LogLevel::Warning);
        ++next[static_cast<size_t>(thread)];
    }
    // Catches entries missing at a thread's end, which leave no gap for the loop above to notice.
    for (int count : next)
        EXPECT_EQ(count, kEntries);
}

}  // namespace
}  // namespace engine
