#pragma once

#include <functional>

#include "framework/c_object.h"
#include "framework/class_id.h"
#include "framework/handler.h"

namespace orvane {

// Makes sure the callback types that hot-update code binds to exist in compiled form in the shell: the
// scripting binding's native-function callback and the framework's two object callbacks. Nothing in the shell
// calls it, and it has no other behaviour.
class RefType {
  public:
    // The scripting binding's native-function callback: takes the binding's state, returns a result count.
    using NativeFunction = int(void* state);

    NativeFunction* native_function = nullptr;
    OnEventRecv<> event_callback;
    std::function<void(CObject* sender, ClassId type)> class_callback;

    // Binds every field to a no-op of its own and calls each once with a new CObject.
    void RefClass();

  private:
    static int NativeNoOp(void* state);
    void EventNoOp(CObject* sender, IEvent& event);
    void ClassNoOp(CObject* sender, ClassId type);
};

}  // namespace orvane
