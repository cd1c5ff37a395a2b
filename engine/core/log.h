#pragma once

#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Object;

// The four kinds of entry the engine's log knows. There are no others.
enum class LogLevel { Info, Warning, Error, Exception };

// "info", "warning", "error" or "exception": the name each line of the log carries.
const char* LogLevelName(LogLevel level);

// One entry as the log received it. The context is kept to tell which object an entry was about: compare it,
// never follow it, since the object may be gone by the time the entry is read. Its name is taken when logged.
struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string text;
    const Object* context = nullptr;
    std::string contextName;
};

// The engine's log: every entry goes to the console (logcat on Android), to each file added with
// AddFileSink, and to every LogCapture alive at the time. Lines read "[time] [level] text", followed by
// " (context: name)" when the entry names the object it is about.
// Every call is safe from any thread; entries from one thread keep their order.
class Log {
  public:
    static void Info(std::string_view message, const Object* context = nullptr);
    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);
    // Logs the error's type and message ("engine::IOError: ...").
    static void Exception(const std::exception& error, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

    // Appends every later entry to the file at path as well (created when missing). Whoever knows the
    // persistent data folder adds it there. Adding a path twice does nothing; IOError when it cannot be
    // opened.
    static void AddFileSink(const std::filesystem::path& path);
    // Stops writing to that file and closes it; an unknown path does nothing.
    static void RemoveFileSink(const std::filesystem::path& path);
    // The console is on from the start.
    static void SetConsoleEnabled(bool enabled);
    // Writes out whatever the file sinks still buffer.
    static void Flush();
};

}  // namespace engine
