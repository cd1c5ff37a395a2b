#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Base of every failure the shell reports. Carries the message and, for argument failures, the name of the
// offending parameter (empty when there is none).
class Error : public std::runtime_error {
  public:
    explicit Error(const std::string& message, std::string paramName = {})
        : std::runtime_error(message), paramName_(std::move(paramName)) {}

    const char* message() const noexcept { return what(); }
    const std::string& paramName() const noexcept { return paramName_; }

  private:
    std::string paramName_;
};

// Declares an error kind with a default message, derived from the given base kind. Name and Base are class
// names, which cannot take the parentheses a macro argument usually wants.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define ORVANE_DECLARE_ERROR(Name, Base, DefaultMessage)                      \
    class Name : public Base {                                                \
      public:                                                                 \
        Name() : Base(DefaultMessage) {}                                      \
        explicit Name(const std::string& message, std::string paramName = {}) \
            : Base(message, std::move(paramName)) {}                          \
    };
// NOLINTEND(bugprone-macro-parentheses)

ORVANE_DECLARE_ERROR(ArgumentError, Error, "Value does not fall within the expected range.")
ORVANE_DECLARE_ERROR(KeyNotFoundError, Error, "The given key was not present in the dictionary.")
ORVANE_DECLARE_ERROR(InvalidOperationError, Error,
                     "Operation is not valid due to the current state of the object.")
ORVANE_DECLARE_ERROR(IndexOutOfRangeError, Error, "Index was outside the bounds of the array.")
ORVANE_DECLARE_ERROR(NotSupportedError, Error, "Specified method is not supported.")
ORVANE_DECLARE_ERROR(OverflowError, Error, "Arithmetic operation resulted in an overflow.")
ORVANE_DECLARE_ERROR(FormatError, Error, "Input string was not in a correct format.")
ORVANE_DECLARE_ERROR(NullReferenceError, Error, "Object reference not set to an instance of an object.")
ORVANE_DECLARE_ERROR(InvalidCastError, Error, "Specified cast is not valid.")
ORVANE_DECLARE_ERROR(IOError, Error, "I/O error occurred.")
ORVANE_DECLARE_ERROR(FileNotFoundError, IOError, "Unable to find the specified file.")

#undef ORVANE_DECLARE_ERROR

// A required argument was null. Its message names the parameter.
class ArgumentNullError : public ArgumentError {
  public:
    explicit ArgumentNullError(std::string paramName)
        : ArgumentError(withParam("Value cannot be null.", paramName), paramName) {}
    ArgumentNullError(const std::string& message, std::string paramName)
        : ArgumentError(message, std::move(paramName)) {}

    static std::string withParam(const std::string& message, const std::string& paramName) {
        return paramName.empty() ? message : message + " (Parameter '" + paramName + "')";
    }
};

// An argument lay outside the range the operation accepts.
class ArgumentOutOfRangeError : public ArgumentError {
  public:
    explicit ArgumentOutOfRangeError(std::string paramName)
        : ArgumentError(ArgumentNullError::withParam(
                            "Specified argument was out of the range of valid values.", paramName),
                        paramName) {}
    ArgumentOutOfRangeError(const std::string& message, std::string paramName)
        : ArgumentError(message, std::move(paramName)) {}
};

// The object was used after it was disposed; the message names the object.
class ObjectDisposedError : public InvalidOperationError {
  public:
    explicit ObjectDisposedError(const std::string& objectName)
        : InvalidOperationError("Cannot access a disposed object. Object name: '" + objectName + "'.") {}
    ObjectDisposedError(const std::string& message, std::string paramName)
        : InvalidOperationError(message, std::move(paramName)) {}
};

}  // namespace engine
