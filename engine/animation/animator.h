#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/animation/state_behaviour.h"
#include "engine/core/component.h"

namespace engine {

// Runs a state machine on its object. It enters the controller's default state when first enabled, and each
// frame advances the state's time by the scaled frame time and takes the first transition whose trigger is
// set and whose exit time has passed: the old state's behaviours are told OnStateExit, then the new state's
// OnStateEnter. At most one transition is taken per frame; a trigger stays set until a transition uses it.
class Animator : public Component {
  public:
    Animator();
    ~Animator() override;

    const std::shared_ptr<AnimatorController>& controller() const { return controller_; }
    // Assigns a machine and makes its behaviours; it starts in its default state on the next frame or enable.
    // InvalidOperationError for a machine that names a state it lacks or a behaviour class that is unknown
    // or no state behaviour; the animator then keeps the machine it had.
    void setController(std::shared_ptr<AnimatorController> controller);

    void SetTrigger(std::string_view name) { triggers_.emplace(name); }
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const { return triggers_.find(name) != triggers_.end(); }

    // Moves to the named state at once (exit and entry behaviours run). InvalidOperationError for a state
    // the machine lacks.
    void Play(std::string_view state);

    // The state the machine is in; a zero hash before it entered one.
    AnimatorStateInfo currentState() const;
    const AnimatorState* currentStateDefinition() const { return current_ ? &current_->definition : nullptr; }

    // The behaviours made for a state (for tests and tools).
    const std::vector<std::unique_ptr<StateBehaviour>>& BehavioursOf(std::string_view state) const;

  protected:
    void OnEnabled() override;
    void OnFrame() override;
    void OnDestroyed() override;
    void CopyFrom(const Component& original, const ObjectRemap& remap) override;

  private:
    friend void RegisterAnimatorType();

    // The animator runs its own copy of each state, so that a machine edited (or freed) after it was
    // assigned cannot pull states out from under it; edits take effect on the next assignment.
    struct StateRuntime {
        AnimatorState definition;
        std::int32_t hash = 0;
        std::vector<std::unique_ptr<StateBehaviour>> behaviours;
    };

    void EnterDefaultState();
    void Enter(StateRuntime& state);
    void ExitCurrent();
    StateRuntime* RuntimeOf(std::string_view state);
    const AnimatorTransition* ReadyTransition() const;
    void SetUp();

    std::shared_ptr<AnimatorController> controller_;
    std::vector<StateRuntime> runtime_;
    StateRuntime* current_ = nullptr;
    StateRuntime* start_ = nullptr;
    bool setUp_ = false;  // runtime_ holds the states of controller_
    float stateTime_ = 0;
    std::set<std::string, std::less<>> triggers_;
    bool calling_ = false;  // inside a behaviour's callback
};

// Makes "Animator" and "AnimatorController" known to templates and settings assets; idempotent.
void RegisterAnimatorType();

}  // namespace engine
