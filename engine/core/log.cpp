/*
 * Sends each entry to one process-wide state object, which writes it through a spdlog logger and
 * then hands a copy to the registered captures. The static log functions and the capture's
 * constructor and destructor forward to that object, which is created on first use. The logger has
 * one distributing sink, so console and file sinks can come and go without touching the logger
 * itself. The state's mutex guards its lists, and each capture has a second mutex for its own
 * entries, taken while the first is held during recording.
 */
#include "engine/core/log.h"

#include <cxxabi.h>
#include <spdlog/logger.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/dist_sink.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <vector>

#include "engine/base/errors.h"
#include "engine/core/log_capture.h"
#include "engine/core/object.h"

#ifdef __ANDROID__
#include <spdlog/sinks/android_sink.h>
#else
#include <spdlog/sinks/stdout_color_sinks.h>
#endif

namespace engine {

namespace {

constexpr spdlog::level::level_enum ToSpdlog(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
        case LogLevel::Exception:
            return spdlog::level::critical;
    }
    // Reached only by a value outside the four enumerators, which is then logged as info.
    return spdlog::level::info;
}

// Inverse of ToSpdlog for the four levels it produces; the remaining spdlog levels, such as debug,
// read as Info.
LogLevel FromSpdlog(spdlog::level::level_enum level) {
    switch (level) {
        case spdlog::level::warn:
            return LogLevel::Warning;
        case spdlog::level::err:
            return LogLevel::Error;
        case spdlog::level::critical:
            return LogLevel::Exception;
        default:
            return LogLevel::Info;
    }
}

// "%*" in the pattern: the engine's own level names instead of spdlog's.
class LevelNameFlag final : public spdlog::custom_flag_formatter {
  public:
    void format(const spdlog::details::log_msg& msg, const std::tm&, spdlog::memory_buf_t& dest) override {
        std::string_view name = LogLevelName(FromSpdlog(msg.level));
        dest.append(name.data(), name.data() + name.size());
    }
    // spdlog clones custom flags along with their formatter. The flag holds no state, so a new one
    // is as good as a copy.
    std::unique_ptr<custom_flag_formatter> clone() const override {
        return std::make_unique<LevelNameFlag>();
    }
};

// Builds a new formatter on each call because a sink takes ownership of the one it is given.
std::unique_ptr<spdlog::formatter> MakeFormatter() {
    auto formatter = std::make_unique<spdlog::pattern_formatter>();
    // The flag has to be added before set_pattern, which compiles the pattern with the flags known
    // by then.
    formatter->add_flag<LevelNameFlag>('*').set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%*] %v");
    return formatter;
}

std::shared_ptr<spdlog::sinks::sink> MakeConsoleSink() {
#ifdef __ANDROID__
    auto sink = std::make_shared<spdlog::sinks::android_sink_mt>("Orvane");
#else
    auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
#endif
    sink->set_formatter(MakeFormatter());
    return sink;
}

// typeid looks through the reference at the dynamic type, so an error caught by its base class is
// still named after its real class. The demangled text is allocated with malloc, hence the
// std::free deleter; if demangling fails, the mangled name is used.
std::string TypeName(const std::exception& error) {
    const char* mangled = typeid(error).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? demangled.get() : mangled;
}

// The process's log: spdlog sinks behind one distributing sink, plus the live captures.
class LogState {
  public:
    static LogState& Instance() {
        // Never destroyed, so that objects torn down at exit can still log.
        static LogState* state = new LogState();
        // C++ initialises a local static once even when several threads arrive here together, so
        // no lock is needed.
        return *state;
    }

    // The context is followed only during this call, so it must be alive until the call returns.
    // The suffix goes to the sinks alone: "Missing mesh" about an object named Door prints as
    // "Missing mesh (context: Door)", while captures get the text "Missing mesh" and the name
    // separately.
    void Write(LogLevel level, std::string_view message, const Object* context) {
        std::string contextName = context != nullptr ? context->name() : std::string();
        if (context == nullptr) {
            logger_.log(ToSpdlog(level), spdlog::string_view_t(message.data(), message.size()));
        } else {
            std::string line = std::string(message) + " (context: " + contextName + ")";
            logger_.log(ToSpdlog(level), spdlog::string_view_t(line.data(), line.size()));
        }
        // Held while recording, so that a capture being destroyed on another thread waits in
        // RemoveCapture until its Record call is over. The sinks above do their own locking.
        std::lock_guard lock(mutex_);
        if (captures_.empty()) return;
        LogEntry entry{level, std::string(message), context, std::move(contextName)};
        for (LogCapture* capture : captures_)
            capture->Record(entry);
    }

    void AddFileSink(const std::filesystem::path& path) {
        std::lock_guard lock(mutex_);
        if (files_.count(path) != 0) return;
        std::shared_ptr<spdlog::sinks::basic_file_sink_mt> sink;
        try {
            // The false argument means append instead of truncate, so what earlier runs wrote
            // stays in the file.
            sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path.string(), false);
        } catch (const spdlog::spdlog_ex& error) {
            throw IOError("Log: cannot open the log file '" + path.string() + "': " + error.what());
        }
        // Set before the distributor sees the sink, so no line can go out in spdlog's default
        // format.
        sink->set_formatter(MakeFormatter());
        files_.emplace(path, sink);
        distributor_->add_sink(sink);
    }

    // The path must be spelled as it was when added: the lookup compares paths as given and
    // resolves neither relative parts nor links.
    void RemoveFileSink(const std::filesystem::path& path) {
        std::lock_guard lock(mutex_);
        auto found = files_.find(path);
        if (found == files_.end()) return;
        // Detached first, so no further entry reaches the sink. Erasing the map entry then drops
        // the reference held here, and the file closes with the last one.
        distributor_->remove_sink(found->second);
        found->second->flush();
        files_.erase(found);
    }

    void SetConsoleEnabled(bool enabled) {
        std::lock_guard lock(mutex_);
        // The distributor does not look for duplicates: adding the console twice would print each
        // line twice.
        if (enabled == consoleEnabled_) return;
        if (enabled) {
            distributor_->add_sink(console_);
        } else {
            distributor_->remove_sink(console_);
        }
        consoleEnabled_ = enabled;
    }

    void Flush() { logger_.flush(); }

    // The pointer is not owned. It stays valid because the capture removes itself in its
    // destructor.
    void AddCapture(LogCapture* capture) {
        std::lock_guard lock(mutex_);
        captures_.push_back(capture);
    }

    void RemoveCapture(LogCapture* capture) {
        std::lock_guard lock(mutex_);
        captures_.erase(std::remove(captures_.begin(), captures_.end(), capture), captures_.end());
    }

  private:
    LogState()
        : distributor_(std::make_shared<spdlog::sinks::dist_sink_mt>()),
          console_(MakeConsoleSink()),
          logger_("engine", distributor_) {
        distributor_->add_sink(console_);
        // The lowest level, so the logger filters nothing out.
        logger_.set_level(spdlog::level::trace);
        // Entries are few and matter most just before a crash: none may wait in a buffer.
        logger_.flush_on(spdlog::level::trace);
    }

    // Guards consoleEnabled_, files_ and captures_; the logger is used without it.
    std::mutex mutex_;
    // Must stay declared before logger_, which is constructed from it.
    std::shared_ptr<spdlog::sinks::dist_sink_mt> distributor_;
    std::shared_ptr<spdlog::sinks::sink> console_;
    bool consoleEnabled_ = true;
    spdlog::logger logger_;
    // File sinks by path, needed because the distributor removes a sink by its pointer.
    std::map<std::filesystem::path, std::shared_ptr<spdlog::sinks::basic_file_sink_mt>> files_;
    std::vector<LogCapture*> captures_;
};

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Exception:
            return "exception";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
    LogState::Instance().Write(level, message, context);
}
void Log::Info(std::string_view message, const Object* context) {
    Write(LogLevel::Info, message, context);
}
void Log::Warning(std::string_view message, const Object* context) {
    Write(LogLevel::Warning, message, context);
}
void Log::Error(std::string_view message, const Object* context) {
    Write(LogLevel::Error, message, context);
}
void Log::Exception(const std::exception& error, const Object* context) {
    Write(LogLevel::Exception, TypeName(error) + ": " + error.what(), context);
}

void Log::AddFileSink(const std::filesystem::path& path) {
    LogState::Instance().AddFileSink(path);
}
void Log::RemoveFileSink(const std::filesystem::path& path) {
    LogState::Instance().RemoveFileSink(path);
}
void Log::SetConsoleEnabled(bool enabled) {
    LogState::Instance().SetConsoleEnabled(enabled);
}
void Log::Flush() {
    LogState::Instance().Flush();
}

// Registering comes last, when the members are ready, because another thread may record into this
// capture at once.
LogCapture::LogCapture(size_t keepLast) : keepLast_(keepLast) {
    LogState::Instance().AddCapture(this);
}
// Unregisters before the members are destroyed, waiting for any entry that is being recorded.
LogCapture::~LogCapture() {
    LogState::Instance().RemoveCapture(this);
}

// Counts first, then applies the limit. With keepLast 2, the entries a, b and c leave b and c
// stored and recorded_ at 3.
void LogCapture::Record(const LogEntry& entry) {
    std::lock_guard lock(mutex_);
    ++recorded_;
    // With a limit of zero the size check below would match an empty deque, and pop_front on that
    // is undefined.
    if (keepLast_ == 0) return;
    if (entries_.size() == keepLast_) entries_.pop_front();
    entries_.push_back(entry);
}

// Returns a copy made under the lock, so the caller can walk it while other threads keep logging.
std::vector<LogEntry> LogCapture::entries() const {
    std::lock_guard lock(mutex_);
    return {entries_.begin(), entries_.end()};
}

std::vector<std::string> LogCapture::texts(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> result;
    for (const LogEntry& entry : entries_)
        if (entry.level == level) result.push_back(entry.text);
    return result;
}

// Compares the whole text, without any context suffix: "Missing" does not match an entry "Missing
// mesh".
bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& entry) { return entry.level == level && entry.text == text; });
}

size_t LogCapture::count() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

uint64_t LogCapture::recorded() const {
    std::lock_guard lock(mutex_);
    return recorded_;
}

// Leaves recorded_ alone, so readers that compare it with an earlier value do not see it go
// backwards.
void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace engine
