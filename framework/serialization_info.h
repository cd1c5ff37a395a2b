#pragma once

#include <any>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane {

// Named values that a serializable container writes and later reads back, in the order they were added.
class SerializationInfo {
  public:
    using Member = std::pair<std::string, std::any>;

    void AddValue(std::string name, std::any value) {
        members_.emplace_back(std::move(name), std::move(value));
    }

    // The value stored under name, or nullptr when there is none.
    const std::any* Find(std::string_view name) const {
        for (const Member& member : members_) {
            if (member.first == name) {
                return &member.second;
            }
        }
        return nullptr;
    }

    int MemberCount() const { return static_cast<int>(members_.size()); }
    auto begin() const { return members_.begin(); }
    auto end() const { return members_.end(); }

  private:
    std::vector<Member> members_;
};

// Where serialized data goes to or comes from; the containers here do not look at it.
struct StreamingContext {};

}  // namespace orvane
