#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/log_capture.h"

namespace orvane {

// The on-screen console: the latest lines of the log, information, warnings and errors each in its own
// colour, in a text below the object's "Panel" scroll view, scrolled to the newest line whenever one arrives.
// It listens from its creation; while hidden it only keeps the latest entries, and it lays out again only
// when something was logged since it last did.
class ConsoleView : public engine::Component {
  public:
    // Entries kept and shown, and the length (in bytes) at which one is cut.
    static constexpr size_t kLines = 60;
    static constexpr size_t kLineLength = 400;
    // Below the console's root: the scroll view and the text inside it.
    static constexpr const char* kScrollPath = "Panel";
    static constexpr const char* kTextPath = "Panel/Output";

    // One entry as the console shows it: coloured by level, cut to kLineLength on a character boundary, and
    // with its angle brackets shown as written rather than read as styling.
    static std::string Line(const engine::LogEntry& entry);

  protected:
    void OnCreate() override;
    void OnFrame() override;

  private:
    void Show();

    std::unique_ptr<engine::LogCapture> capture_;
    uint64_t shown_ = 0;
};

}  // namespace orvane
