#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace orvane {

// The text boot writes for an error it stops: the error's kind and message, and where it was caught.
class ErrorReport {
  public:
    // The error's type, readable ("engine::IOError").
    static std::string KindOf(const std::exception& error);
    // The trace entry for an error caught in the operation `where`.
    static std::string StackTrace(const std::exception& error, std::string_view where);
    // Kind, message and trace in one text, the form "version error: {0}" and the boot failure log use.
    static std::string FullText(const std::exception& error, std::string_view where);
};

}  // namespace orvane
