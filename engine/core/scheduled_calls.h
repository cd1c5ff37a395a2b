#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

// The pending timed calls of one component's named methods. Times are the engine's scaled time. A call runs
// in the first frame step at or after its time; a repeating one then every period after that, at most once
// per frame (periods that pass entirely within one frame are skipped).
class ScheduledCalls {
  public:
    void Add(std::string method, double due, std::optional<double> period);
    void Cancel();
    void Cancel(std::string_view method);
    bool Has() const { return !calls_.empty(); }
    bool Has(std::string_view method) const;

    // Runs the calls due at `time` through `call`. Stops early when a call destroyed the owner.
    void Step(double time, const Handle<Object>& owner, const std::function<void(const std::string&)>& call);

  private:
    struct Call {
        int id;
        std::string method;
        double due;
        std::optional<double> period;
    };

    std::vector<Call> calls_;
    int nextId_ = 1;
};

}  // namespace engine
