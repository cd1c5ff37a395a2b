#pragma once

#include <string>

#include "engine/base/errors.h"

namespace engine {

// A packaged resource that cannot be read: names the file (or bundle entry), the field when one is at fault,
// and what is wrong with it.
class ResourceError : public Error {
  public:
    ResourceError(std::string file, std::string field, std::string reason)
        : Error(Compose(file, field, reason)),
          file_(std::move(file)),
          field_(std::move(field)),
          reason_(std::move(reason)) {}

    const std::string& file() const { return file_; }
    const std::string& field() const { return field_; }
    const std::string& reason() const { return reason_; }

  private:
    static std::string Compose(const std::string& file, const std::string& field, const std::string& reason) {
        return file + ": " + (field.empty() ? std::string() : field + ": ") + reason;
    }

    std::string file_;
    std::string field_;
    std::string reason_;
};

}  // namespace engine
