#pragma once

#include <memory>
#include <string>

namespace engine {

class Engine;
class Object;

// Shared between an object and every handle to it. The object clears it when it goes away, which is how a
// handle learns, without touching freed memory, that its object no longer exists.
struct ObjectLife {
    Object* object = nullptr;
};

// Base of everything the engine identifies and can destroy: scene objects, components and assets.
// Objects have identity: they are never copied; a deep copy of a scene object is a `Clone`.
class Object {
  public:
    Object();
    explicit Object(std::string name);
    virtual ~Object();

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the life of the process, never reused.
    int instanceId() const { return instanceId_; }

    virtual const std::string& name() const { return name_; }
    virtual void setName(std::string name) { name_ = std::move(name); }

    // True from `Destroy` until the object is actually destroyed at the end of the frame.
    bool isDestroyRequested() const { return destroyRequested_; }

    const std::shared_ptr<ObjectLife>& life() const { return life_; }

    // Destroys the object at the end of the current frame (scene objects, their children and components).
    // Null is ignored.
    static void Destroy(Object* object);
    // Destroys the object at once, running its OnDisabled and OnDestroyed callbacks before returning.
    static void DestroyNow(Object* object);

  protected:
    // The engine that runs this object, or null when none does (assets, objects inside a template). A destroy
    // of an object that an engine runs waits for the end of the frame.
    virtual Engine* owningEngine() const { return nullptr; }
    // Refuses a destroy the object does not allow. Assets go with their last reference, so by default an
    // object cannot be destroyed at all.
    virtual void CheckCanDestroy() const;
    // Runs the destroy callbacks and frees the object.
    virtual void DestroyImmediately() {}
    // Turns every handle to this object false; destructors that take down more than the object itself call
    // it first, so that nothing reaches a half-destroyed object through a handle.
    void MarkGone() { life_->object = nullptr; }

  private:
    friend class Engine;

    int instanceId_;
    bool destroyRequested_ = false;
    std::string name_;
    std::shared_ptr<ObjectLife> life_;
};

}  // namespace engine
