/*
 * Drives a state machine from private copies of a controller's states. SetUp builds those copies
 * with their behaviours, either on assignment or on first use, and the default state is entered on
 * enable or on the next frame. From then on OnFrame adds time, asks ReadyTransition for a way out
 * and moves with ExitCurrent followed by Enter, the same pair Play uses. The current and start
 * states are pointers into the runtime vector, so it may be rebuilt only together with them, and
 * not while a behaviour is being called.
 */
#include "engine/animation/animator.h"

#include "engine/base/errors.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"

namespace engine {

namespace {

// Marks the animator as calling its behaviours, also when one of them throws.
class CallGuard {
  public:
    // The earlier value is kept because guards nest: a behaviour that calls Play opens a second
    // one, and when that closes the outer callback is still running and the flag must stay true.
    explicit CallGuard(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~CallGuard() { flag_ = was_; }
    CallGuard(const CallGuard&) = delete;
    CallGuard& operator=(const CallGuard&) = delete;

  private:
    bool& flag_;
    bool was_;
};

}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::setController(std::shared_ptr<AnimatorController> controller) {
    // Behaviours being called belong to the machine; swapping it under them would free them mid-call.
    if (calling_)
        throw InvalidOperationError("An animator's machine cannot change inside its state behaviours.");
    std::swap(controller_, controller);
    try {
        SetUp();
    } catch (...) {
        // The parameter holds the previous machine since the first swap. SetUp has already dropped
        // its states, so they are built afresh and that machine starts over in its default state,
        // with new behaviours.
        std::swap(controller_, controller);
        SetUp();
        throw;
    }
}

// Drops the running state without calling OnStateExit. Triggers are left as they are, so one set
// before a machine is assigned can still fire in it.
void Animator::SetUp() {
    runtime_.clear();
    current_ = nullptr;
    start_ = nullptr;
    stateTime_ = 0;
    setUp_ = controller_ != nullptr;
    if (!controller_) return;
    const AnimatorState* start = controller_->CheckedDefaultState();
    const auto& registry = TypeRegistry::Instance();
    // Filled on the side, so an unknown behaviour class in a later state leaves no half-built
    // machine in runtime_.
    std::vector<StateRuntime> runtime;
    runtime.reserve(controller_->states.size());
    for (const AnimatorState& state : controller_->states) {
        StateRuntime entry;
        entry.definition = state;
        entry.hash = AnimatorController::NameHash(state.name);
        for (const std::string& behaviour : state.behaviours) {
            const TypeInfo* info = registry.Find(behaviour);
            if (!info || !info->IsA(typeid(StateBehaviour)))
                throw InvalidOperationError("The state '" + state.name + "' names '" + behaviour +
                                            "', which is not a state behaviour class.");
            entry.behaviours.push_back(registry.Create<StateBehaviour>(*info));
        }
        runtime.push_back(std::move(entry));
    }
    runtime_ = std::move(runtime);
    // The copies keep the controller's order, so the offset carries over: a default at states[2]
    // becomes runtime_[2]. The pointer is taken after the move, once the vector has its final
    // storage.
    if (start) start_ = &runtime_[static_cast<std::size_t>(start - controller_->states.data())];
}

void Animator::ResetTrigger(std::string_view name) {
    const auto found = triggers_.find(name);
    if (found != triggers_.end()) triggers_.erase(found);
}

void Animator::Play(std::string_view state) {
    if (!setUp_) SetUp();
    StateRuntime* target = RuntimeOf(state);
    // Checked before anything is left, so an unknown name does not disturb the running state.
    // Naming the current state restarts it, with both exit and entry calls.
    if (!target) throw InvalidOperationError("The animator has no state '" + std::string(state) + "'.");
    ExitCurrent();
    Enter(*target);
}

AnimatorStateInfo Animator::currentState() const {
    if (!current_) return {};
    return {current_->hash, stateTime_};
}

const std::vector<std::unique_ptr<StateBehaviour>>& Animator::BehavioursOf(std::string_view state) const {
    for (const StateRuntime& entry : runtime_) {
        if (entry.definition.name == state) return entry.behaviours;
    }
    // Gives the returned reference something to refer to when the name is unknown or the machine
    // is not set up yet.
    static const std::vector<std::unique_ptr<StateBehaviour>> kNone;
    return kNone;
}

Animator::StateRuntime* Animator::RuntimeOf(std::string_view state) {
    for (StateRuntime& entry : runtime_) {
        if (entry.definition.name == state) return &entry;
    }
    return nullptr;
}

void Animator::Enter(StateRuntime& state) {
    current_ = &state;
    stateTime_ = 0;
    const AnimatorStateInfo info{state.hash, 0};
    const CallGuard guard(calling_);
    for (const auto& behaviour : state.behaviours)
        behaviour->OnStateEnter(*this, info);
}

void Animator::ExitCurrent() {
    if (!current_) return;
    StateRuntime& state = *current_;
    const AnimatorStateInfo info{state.hash, stateTime_};
    // Cleared before the callbacks, so a behaviour asking for currentState during its exit sees a
    // zero hash; the time it ran is passed in info instead.
    current_ = nullptr;
    const CallGuard guard(calling_);
    for (const auto& behaviour : state.behaviours)
        behaviour->OnStateExit(*this, info);
}

// Needs a current state. With trigger "attack" and exitTime 0.5, a set trigger is passed over at
// 0.4 seconds and taken at 0.5. An exitTime of 0 counts as a time condition that is met at once,
// while the default of -1 means there is none.
const AnimatorTransition* Animator::ReadyTransition() const {
    for (const AnimatorTransition& transition : current_->definition.transitions) {
        const bool hasTrigger = !transition.trigger.empty();
        const bool hasTime = transition.exitTime >= 0;
        if (!hasTrigger && !hasTime) continue;
        if (hasTrigger && !IsTriggerSet(transition.trigger)) continue;
        if (hasTime && stateTime_ < transition.exitTime) continue;
        return &transition;
    }
    return nullptr;
}

void Animator::EnterDefaultState() {
    // Enabling again while a state is current keeps that state and its time.
    if (current_ || !controller_) return;
    if (!setUp_) SetUp();
    if (start_) Enter(*start_);
}

void Animator::OnEnabled() {
    EnterDefaultState();
}

void Animator::OnFrame() {
    if (!current_) {
        // A machine assigned while enabled starts here.
        EnterDefaultState();
        return;
    }
    stateTime_ += Time::frameTime();
    const AnimatorTransition* transition = ReadyTransition();
    if (!transition) return;
    if (!transition->trigger.empty()) ResetTrigger(transition->trigger);
    // Not null: SetUp accepts a machine only after CheckedDefaultState has found every
    // transition's target.
    StateRuntime* target = RuntimeOf(transition->to);
    ExitCurrent();
    // Time past the exit is dropped: leaving at 0.52 for an exitTime of 0.5 starts the next state
    // at 0, not 0.02.
    Enter(*target);
}

void Animator::OnDestroyed() {
    current_ = start_ = nullptr;
    runtime_.clear();
    setUp_ = false;
}

void Animator::CopyFrom(const Component& original, const ObjectRemap& remap) {
    Component::CopyFrom(original, remap);
    // A copy makes behaviours of its own and starts over in the default state.
    current_ = start_ = nullptr;
    runtime_.clear();
    setUp_ = false;
    stateTime_ = 0;
}

void RegisterAnimatorType() {
    static const bool registered = [] {
        auto& registry = TypeRegistry::Instance();
        registry.Register<AnimatorTransition>("AnimatorTransition")
            .Field("to", &AnimatorTransition::to)
            .Field("trigger", &AnimatorTransition::trigger)
            .Field("exitTime", &AnimatorTransition::exitTime);
        registry.Register<AnimatorState>("AnimatorState")
            .Field("name", &AnimatorState::name)
            .Field("behaviours", &AnimatorState::behaviours)
            .Field("transitions", &AnimatorState::transitions);
        registry.Register<AnimatorController>("AnimatorController")
            .Field("defaultState", &AnimatorController::defaultState)
            .Field("states", &AnimatorController::states);
        // Bound to the member itself, not to setController, so a machine written this way is set
        // up on first use.
        registry.Register<Animator>("Animator").Field("controller", &Animator::controller_);
        return true;
    }();
    (void)registered;
}

namespace {
[[maybe_unused]] const bool kRegistered = (RegisterAnimatorType(), true);
}  // namespace

}  // namespace engine
