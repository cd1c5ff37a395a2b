#pragma once

#include <cstdint>

namespace engine {

class Animator;

// What a state behaviour is told about the state it is called for.
struct AnimatorStateInfo {
    std::int32_t shortNameHash = 0;
    // Seconds spent in the state so far (on exit, how long it ran).
    float time = 0;
};

// Code attached to states of an animator's machine, by registered class name. Each animator makes its own
// instances, so a behaviour may keep per-animator state in its fields. The animator is the one calling.
class StateBehaviour {
  public:
    virtual ~StateBehaviour() = default;

    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) {
        (void)animator;
        (void)state;
    }
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state) {
        (void)animator;
        (void)state;
    }
};

}  // namespace engine
