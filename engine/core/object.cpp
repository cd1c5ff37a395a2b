/*
 * Gives each object an id and a shared life record, and decides whether a destroy happens at once
 * or is queued with the engine.
 */
#include "engine/core/object.h"

#include <atomic>

#include "engine/base/errors.h"
#include "engine/core/engine.h"

namespace engine {

namespace {

int NextInstanceId() {
    // Ids are handed out from any thread that creates assets; they count up and are never reused.
    static std::atomic<unsigned> next{1};
    // The mask clears the top bit, so the id is not negative after the cast.
    return static_cast<int>(next.fetch_add(1, std::memory_order_relaxed) & 0x7fffffffu);
}

}  // namespace

Object::Object() : instanceId_(NextInstanceId()), life_(std::make_shared<ObjectLife>()) {
    life_->object = this;
}

Object::Object(std::string name) : Object() {
    name_ = std::move(name);
}

Object::~Object() {
    life_->object = nullptr;
}

void Object::CheckCanDestroy() const {
    throw InvalidOperationError("Object '" + name_ +
                                "' cannot be destroyed: an asset goes with its last reference.");
}

void Object::Destroy(Object* object) {
    if (!object || object->destroyRequested_) return;
    object->CheckCanDestroy();
    Engine* engine = object->owningEngine();
    // Without an engine there is no end of frame to wait for.
    if (!engine) {
        object->DestroyImmediately();
        return;
    }
    // Marked before queueing, so a repeated Destroy returns early and the object is queued once.
    object->destroyRequested_ = true;
    engine->QueueDestroy(*object);
}

void Object::DestroyNow(Object* object) {
    if (!object) return;
    object->CheckCanDestroy();
    object->DestroyImmediately();
}

}  // namespace engine
