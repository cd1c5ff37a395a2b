#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/method_table.h"
#include "engine/core/object.h"
#include "engine/core/object_remap.h"
#include "engine/core/routine.h"
#include "engine/core/scheduled_calls.h"

namespace engine {

class SceneObject;
class Transform;

// Behaviour attached to a scene object. The engine calls the virtual callbacks below, in this order over a
// component's life:
//   OnCreate     once, when the component first exists on an object that is active in its hierarchy
//   OnEnabled    whenever it becomes enabled on an active object (right after OnCreate the first time)
//   OnStart      once, at the start of the first frame in which it is enabled, before its first OnFrame
//   OnFrame      every frame while enabled and active; then its routines and scheduled calls run
//   OnLateFrame  every frame, after every component's OnFrame and every routine
//   OnDisabled   whenever it stops being enabled on an active object (disabled, deactivated, destroyed)
//   OnDestroyed  once, when it is destroyed, if OnCreate ran
// An object that is never active never runs any of them. Components inside a template never run them either.
class Component : public Object {
  public:
    Component();
    ~Component() override;

    // The scene object the component is attached to.
    SceneObject& sceneObject() const { return *sceneObject_; }
    Transform& transform() const;

    // A component has the name of its object.
    const std::string& name() const override;
    void setName(std::string name) override;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabledState_; }

    // Methods other code can call by name: scheduled calls and delivered messages. Register them in the
    // constructor, so that every copy made by Clone or from a template has them too.
    void RegisterMethod(std::string name, std::function<void()> method);
    void RegisterMethod(std::string name, MethodTable::Method method);
    template <class A>
    void RegisterTypedMethod(std::string name, std::function<void(const A&)> method) {
        methods_.AddTyped<A>(std::move(name), std::move(method));
    }
    bool HasMethod(std::string_view name) const { return methods_.Find(name) != nullptr; }
    // Calls the named method; false when the component has none of that name.
    bool CallMethod(std::string_view name, const std::any& argument = {});

    // Calls the named method after `delay` seconds of scaled time, and again every `period` seconds when
    // repeating. Scheduled calls run whether or not the component is enabled or its object active, and end
    // with the component. An unknown method name is an error at once.
    void Schedule(std::string method, double delay);
    void ScheduleRepeating(std::string method, double delay, double period);
    void CancelScheduled() { scheduled_.Cancel(); }
    void CancelScheduled(std::string_view method) { scheduled_.Cancel(method); }
    bool IsScheduled() const { return scheduled_.Has(); }
    bool IsScheduled(std::string_view method) const { return scheduled_.Has(method); }

    // Starts a routine: it runs at once up to its first wait. Returns an id for StopRoutine (0 when it
    // already finished). Routines need an active object.
    int StartRoutine(Routine routine);
    void StopRoutine(int id) { routines_.Stop(id); }
    void StopAllRoutines() { routines_.StopAll(); }
    bool IsRoutineRunning(int id) const { return routines_.IsRunning(id); }

  protected:
    virtual void OnCreate() {}
    virtual void OnEnabled() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}

    // Clone copies every registered field, then calls this on the copy for the state that is not a field.
    virtual void CopyFrom(const Component& original, const ObjectRemap& remap);

    Engine* owningEngine() const override;
    void CheckCanDestroy() const override {}
    void DestroyImmediately() override;

  private:
    friend class SceneObject;
    friend class Transform;
    friend class Engine;
    friend class SceneObjectCloner;

    // Brings the callbacks in line with the enabled flag, the object's activity and destruction.
    void Refresh();
    // Runs one callback; a failure is reported and does not stop the frame.
    void Call(void (Component::*callback)());
    void AddScheduled(std::string method, double delay, std::optional<double> period);
    // Destruction in two steps, so that a whole hierarchy is disabled before any of it is destroyed:
    // first OnDisabled, then OnDestroyed and the end of scheduled calls and routines.
    void BeginDestroy();
    void FinishDestroy();

    SceneObject* sceneObject_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;       // OnCreate ran
    bool enabledState_ = false;  // OnEnabled ran without a matching OnDisabled since
    bool started_ = false;
    bool destroying_ = false;
    bool timed_ = false;  // listed among the engine's components with routines or scheduled calls
    std::size_t engineSlot_ = 0;
    MethodTable methods_;
    ScheduledCalls scheduled_;
    RoutineSet routines_;
};

}  // namespace engine
