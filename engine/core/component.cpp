/*
 * Drives a component's callbacks from its enabled flag, its object's activity and its destruction.
 * Refresh compares the state these call for with the state last announced, and Call runs the
 * callback that closes the gap, reporting failures to the engine. Scheduled calls reach methods by
 * name through the method table, and scheduling or starting a routine lists the component with its
 * engine, whose frame loop does the stepping. A callback may destroy the component, so code that
 * continues after one checks a handle or the engine slot first.
 */
#include "engine/core/component.h"

#include <cmath>

#include "engine/base/errors.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace engine {

Component::Component() = default;

Component::~Component() = default;

Transform& Component::transform() const {
    return sceneObject_->transform();
}

const std::string& Component::name() const {
    return sceneObject_ ? sceneObject_->name() : Object::name();
}

void Component::setName(std::string name) {
    if (sceneObject_) {
        sceneObject_->setName(std::move(name));
    } else {
        Object::setName(std::move(name));
    }
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Refresh();
}

void Component::RegisterMethod(std::string name, std::function<void()> method) {
    methods_.Add(std::move(name), std::move(method));
}

void Component::RegisterMethod(std::string name, MethodTable::Method method) {
    methods_.Add(std::move(name), std::move(method));
}

bool Component::CallMethod(std::string_view name, const std::any& argument) {
    const MethodTable::Method* method = methods_.Find(name);
    if (!method) return false;
    // A copy: the method may register methods, and so move the one that runs.
    const MethodTable::Method call = *method;
    call(argument);
    return true;
}

void Component::Schedule(std::string method, double delay) {
    AddScheduled(std::move(method), delay, std::nullopt);
}

void Component::ScheduleRepeating(std::string method, double delay, double period) {
    // The negated comparison also rejects NaN, which compares false with everything; isfinite then
    // rejects infinity.
    if (!(period > 0) || !std::isfinite(period)) throw ArgumentOutOfRangeError("period");
    AddScheduled(std::move(method), delay, period);
}

void Component::AddScheduled(std::string method, double delay, std::optional<double> period) {
    if (!std::isfinite(delay)) throw ArgumentOutOfRangeError("delay");
    if (!HasMethod(method))
        throw ArgumentError("'" + name() + "' has no method named '" + method + "'.", "method");
    Engine* engine = owningEngine();
    if (engine) engine->AddTimed(*this);
    // The due time is absolute: at clock time 12.0, a delay of 1.5 is stored as 13.5. With no
    // engine the base is 0.
    scheduled_.Add(std::move(method), (engine ? engine->clock().time() : 0.0) + delay, period);
}

int Component::StartRoutine(Routine routine) {
    Engine* engine = owningEngine();
    // A null engine covers a missing scene object too, so it must be tested before sceneObject_ is
    // used.
    if (!engine || !sceneObject_->activeInHierarchy() || destroying_) {
        throw InvalidOperationError("A routine cannot start on '" + name() +
                                    "': its object is not active in a running scene.");
    }
    engine->AddTimed(*this);
    return routines_.Start(
        std::move(routine), engine->routineClock(), Handle<Object>(this),
        [engine](std::exception_ptr e, const Object* owner) { engine->ReportFailure(e, owner); });
}

void Component::CopyFrom(const Component&, const ObjectRemap&) {}

Engine* Component::owningEngine() const {
    Scene* scene = sceneObject_ ? sceneObject_->scene() : nullptr;
    return scene ? &scene->engine() : nullptr;
}

void Component::Refresh() {
    const Handle<Object> self(this);
    const bool active = !destroying_ && owningEngine() && sceneObject_->activeInHierarchy();
    if (active && !created_) {
        // Set before the callback, so that a Refresh from inside OnCreate does not run OnCreate
        // again.
        created_ = true;
        Call(&Component::OnCreate);
        if (!self) return;
        // OnCreate may have changed what the rest of this refresh sees, and refreshed it already.
        Refresh();
        return;
    }
    if (!active) routines_.StopAll();
    const bool shouldBeEnabled = active && enabled_;
    if (shouldBeEnabled == enabledState_) return;
    // Recorded before the callback runs, so that a nested Refresh compares with the new state and
    // does not repeat the callback.
    enabledState_ = shouldBeEnabled;
    if (shouldBeEnabled && !started_) {
        // OnStart does not run here; the flag makes the engine look for unstarted components at
        // its next start step.
        if (Engine* engine = owningEngine()) engine->startPending_ = true;
    }
    Call(shouldBeEnabled ? &Component::OnEnabled : &Component::OnDisabled);
}

void Component::Call(void (Component::*callback)()) {
    // Read beforehand, because this component's memory may be gone once the callback has run.
    const std::size_t slot = engineSlot_;
    try {
        (this->*callback)();
    } catch (...) {
        // The callback may have destroyed this component before it failed. Callbacks run only in the running
        // engine, so that is the one to ask.
        Engine* engine = Engine::currentOrNull();
        const bool alive = engine && engine->HoldsComponent(slot, this);
        if (engine) engine->ReportFailure(std::current_exception(), alive ? this : nullptr);
    }
}

void Component::BeginDestroy() {
    // With this set, Refresh sees the component as inactive: it stops the routines and, if the
    // component was enabled, runs OnDisabled.
    destroying_ = true;
    Refresh();
}

void Component::FinishDestroy() {
    const Handle<Object> self(this);
    if (created_) Call(&Component::OnDestroyed);
    if (!self) return;
    scheduled_.Cancel();
    routines_.StopAll();
}

void Component::DestroyImmediately() {
    // Also ends a repeated destroy made from this component's own OnDisabled or OnDestroyed.
    if (destroying_) return;
    const Handle<Object> self(this);
    BeginDestroy();
    if (self) FinishDestroy();
    // A destroy callback may have destroyed the whole object, this component with it.
    if (!self) return;
    // The engine's lists must drop their pointers before the next call frees the component.
    if (Engine* engine = owningEngine()) engine->RemoveComponent(*this);
    sceneObject_->RemoveComponent(*this);  // frees this component
}

}  // namespace engine
