#include "engine/core/scheduled_calls.h"

#include <algorithm>

namespace engine {

namespace {

// A call due after exactly n fixed steps runs after n steps, whatever the rounding of the step.
constexpr double kTimeSlack = 1e-9;

}  // namespace

void ScheduledCalls::Add(std::string method, double due, std::optional<double> period) {
    calls_.push_back(Call{nextId_++, std::move(method), due, period});
}

void ScheduledCalls::Cancel() {
    calls_.clear();
}

void ScheduledCalls::Cancel(std::string_view method) {
    calls_.erase(
        std::remove_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.method == method; }),
        calls_.end());
}

bool ScheduledCalls::Has(std::string_view method) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) { return c.method == method; });
}

void ScheduledCalls::Step(double time, const Handle<Object>& owner,
                          const std::function<void(const std::string&)>& call) {
    std::vector<int> due;
    for (const Call& c : calls_) {
        if (time + kTimeSlack >= c.due) due.push_back(c.id);
    }
    for (const int id : due) {
        // An earlier call of this step may have cancelled this one.
        const auto found =
            std::find_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.id == id; });
        if (found == calls_.end()) continue;
        const std::string method = found->method;
        if (found->period) {
            // Periods that passed entirely within one frame are skipped, not made up in a burst.
            do {
                found->due += *found->period;
            } while (time + kTimeSlack >= found->due);
        } else {
            calls_.erase(found);
        }
        call(method);
        if (!owner) return;
    }
}

}  // namespace engine
