#pragma once

#include <any>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/composite_format.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

namespace orvane {

// The logging facade of the shell and the game code. Information and warnings are written only while
// EnableLog is on; errors and exceptions always. EnableLog also shows or hides the on-screen console.
//
// Formatting: with no arguments the format text is written as it stands (braces are not interpreted);
// otherwise it is expanded by composite formatting ("{0}", "{0,5:F2}", "{{"), and a placeholder that does not
// match the arguments raises engine::FormatError to the caller.
class LOG {
  public:
    // The packaged template the console overlay is created from.
    static constexpr const char* kConsoleTemplate = "Console";
    // The packaged template a debug build shows the measured frame rate with, below the meter.
    static constexpr const char* kFPSTextTemplate = "FPSText";

    // EnableLog from the configuration's debug flag, and a frame-rate meter that lives for the process (with
    // its text at the screen's top-left corner in debug builds).
    static void Initialize();

    static bool EnableLog() { return enableLog_; }
    // Stores the flag; on, creates the console the first time (or after it was destroyed) and activates it;
    // off, deactivates it. A missing "Console" template raises to the caller.
    static void EnableLog(bool on);
    // The console overlay instance, false until the first enable.
    static const engine::Handle<engine::SceneObject>& Console() { return console_; }

    template <typename... Args>
    static void Debug(std::string_view format, const Args&... args) {
        if (enableLog_) WriteInfo(Expand(format, args...));
    }
    template <typename... Args>
    static void Warning(std::string_view format, const Args&... args) {
        if (enableLog_) WriteWarning(Expand(format, args...));
    }
    template <typename... Args>
    static void Erro(std::string_view format, const Args&... args) {
        WriteError(Expand(format, args...));
    }
    // Expands always (so a bad format fails whatever EnableLog says), then writes like Debug.
    template <typename... Args>
    static void LogStackTrace(std::string_view format, const Args&... args) {
        std::string text = Expand(format, args...);
        Debug(text);
    }

    template <typename T>
    static void Log(const T& message, const engine::SceneObject* context = nullptr) {
        if (enableLog_) WriteInfo(engine::Format("{0}", message), context);
    }
    template <typename T>
    static void LogWarning(const T& message, const engine::SceneObject* context = nullptr) {
        if (enableLog_) WriteWarning(engine::Format("{0}", message), context);
    }
    template <typename T>
    static void LogError(const T& message, const engine::SceneObject* context = nullptr) {
        WriteError(engine::Format("{0}", message), context);
    }
    static void LogException(const std::exception& error, const engine::SceneObject* context = nullptr);

  private:
    friend class BootState;  // resets the process-wide state below

    template <typename... Args>
    static std::string Expand(std::string_view format, const Args&... args) {
        if constexpr (sizeof...(Args) == 0) {
            return std::string(format);
        } else {
            return engine::Format(format, args...);
        }
    }
    static std::string Expand(std::string_view format, const std::vector<std::any>& args) {
        return args.empty() ? std::string(format) : engine::Format(format, args);
    }

    static void WriteInfo(const std::string& text, const engine::SceneObject* context = nullptr);
    static void WriteWarning(const std::string& text, const engine::SceneObject* context = nullptr);
    static void WriteError(const std::string& text, const engine::SceneObject* context = nullptr);

    static inline bool enableLog_ = false;
    static inline engine::Handle<engine::SceneObject> console_;
};

}  // namespace orvane
