/*
 * Writes entries through the static log and checks what reaches its three outputs: captures, the
 * console on stderr and file sinks. Captures are compared entry by entry, while console and file
 * text is searched for the end of a line, from the bracket before the level. The log is shared by
 * the whole process, so a test that adds a sink or switches the console off puts that back itself.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/base/errors.h"
#include "engine/core/log_capture.h"
#include "engine/core/object.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

// Gives the whole file as text, or an empty string when it cannot be opened.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LogTest, CaptureCollectsLevelAndTextInOrder) {
    LogCapture capture;
    Log::Info("starting");
    Log::Warning("low memory");
    Log::Error("gate unreachable");
    // The text of an exception starts with its qualified type name, so "disk full" is stored as
    // "engine::IOError: disk full".
    Log::Exception(IOError("disk full"));
    // An empty text still makes an entry.
    Log::Info("");

    std::vector<LogEntry> entries = capture.entries();
    ASSERT_EQ(entries.size(), 5u);
    const LogLevel levels[] = {LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::Exception,
                               LogLevel::Info};
    for (size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries[i].level, levels[i]) << i;
    EXPECT_EQ(entries[0].text, "starting");
    EXPECT_EQ(entries[3].text, "engine::IOError: disk full");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "gate unreachable"));
    EXPECT_FALSE(capture.Contains(LogLevel::Info, "gate unreachable"));
    EXPECT_EQ(capture.texts(LogLevel::Info), (std::vector<std::string>{"starting", ""}));
    capture.Clear();
    EXPECT_EQ(capture.count(), 0u);
}

TEST(LogTest, ContextObjectIsKeptAndNamed) {
    Object player("Player");
    LogCapture capture;
    // Holds back what is written to stderr until GetCapturedStderr, so the console line can be
    // compared with the captured entry.
    testing::internal::CaptureStderr();
    Log::Warning("low health", &player);
    Log::Exception(std::runtime_error("no target"), &player);
    Log::Info("plain");
    std::string console = testing::internal::GetCapturedStderr();

    std::vector<LogEntry> entries = capture.entries();
    ASSERT_EQ(entries.size(), 3u);
    // The captured text stays without the context, which has its own fields; the console line adds
    // it in brackets.
    EXPECT_EQ(entries[0].text, "low health");
    EXPECT_EQ(entries[0].context, &player);
    EXPECT_EQ(entries[0].contextName, "Player");
    EXPECT_EQ(entries[1].text, "std::runtime_error: no target");
    EXPECT_EQ(entries[1].context, &player);
    EXPECT_EQ(entries[2].context, nullptr);
    EXPECT_EQ(entries[2].contextName, "");
    EXPECT_NE(console.find("] [warning] low health (context: Player)\n"), std::string::npos) << console;
    EXPECT_NE(console.find("] [info] plain\n"), std::string::npos) << console;
}

TEST(LogTest, EachCaptureSeesOnlyItsOwnLifetime) {
    LogCapture outer;
    Log::Info("one");
    {
        // The inner capture does not take entries away from the outer one, which also gets "two".
        LogCapture inner;
        Log::Info("two");
        EXPECT_EQ(inner.texts(LogLevel::Info), std::vector<std::string>{"two"});
    }
    Log::Info("three");
    EXPECT_EQ(outer.texts(LogLevel::Info), (std::vector<std::string>{"one", "two", "three"}));
}

TEST(LogTest, FileSinkAppendsLinesWithTheEngineLevelNames) {
    orvane::testing::TempFolder folder;
    const auto path = folder / "player.log";
    // The temporary stream closes at the end of the statement, so the old line is on disk before
    // the sink opens the file.
    std::ofstream(path) << "earlier run\n";
    Log::AddFileSink(path);
    // Adding a path again changes nothing: an entry is still written once, and a single removal
    // ends it. The second removal further down is harmless.
    Log::AddFileSink(path);
    Log::Warning("written once");
    Log::Exception(std::runtime_error("boom"));
    Log::RemoveFileSink(path);
    Log::Info("after removal");
    Log::RemoveFileSink(path);

    std::string text = ReadFile(path);
    EXPECT_EQ(text.rfind("earlier run\n", 0), 0u) << text;
    EXPECT_NE(text.find("] [warning] written once\n"), std::string::npos) << text;
    // The first and the last match are at the same place, so the text occurs exactly once.
    EXPECT_EQ(text.find("written once"), text.rfind("written once")) << "one line per entry";
    EXPECT_NE(text.find("] [exception] std::runtime_error: boom\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("after removal"), std::string::npos);
}

TEST(LogTest, UnopenableLogFileIsAnIoError) {
    orvane::testing::TempFolder folder;
    // A folder cannot be opened for writing, and the failed call leaves the log working.
    EXPECT_THROW(Log::AddFileSink(folder.path()), IOError);
    LogCapture capture;
    Log::Info("still logging");
    EXPECT_EQ(capture.count(), 1u);
}

TEST(LogTest, ConsoleCanBeSwitchedOff) {
    testing::internal::CaptureStderr();
    Log::Error("to the console");
    Log::SetConsoleEnabled(false);
    Log::Error("nowhere");
    Log::SetConsoleEnabled(true);
    // Switching on twice must not double the output, which the find and rfind comparison below
    // would notice.
    Log::SetConsoleEnabled(true);
    Log::Info("back again");
    std::string console = testing::internal::GetCapturedStderr();
    EXPECT_NE(console.find("] [error] to the console\n"), std::string::npos) << console;
    EXPECT_EQ(console.find("nowhere"), std::string::npos) << console;
    EXPECT_EQ(console.find("back again"), console.rfind("back again")) << console;
    EXPECT_NE(console.find("[info] back again"), std::string::npos) << console;
}

}  // namespace
}  // namespace engine
