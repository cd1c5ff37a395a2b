#include "boot/ref_type.h"

#include <memory>
#include <typeinfo>

namespace orvane {

namespace {

struct NoEvent final : IEvent {};

}  // namespace

int RefType::NativeNoOp(void* /*state*/) {
    return 0;
}

void RefType::EventNoOp(CObject* /*sender*/, IEvent& /*event*/) {}

void RefType::ClassNoOp(CObject* /*sender*/, ClassId /*type*/) {}

void RefType::RefClass() {
    native_function = &RefType::NativeNoOp;
    event_callback = [this](CObject* sender, IEvent& event) { EventNoOp(sender, event); };
    class_callback = [this](CObject* sender, ClassId type) { ClassNoOp(sender, type); };
    // The callback type's own identity; a native function type has no nested types to list.
    const ClassId nativeType = typeid(NativeFunction);
    const auto object = std::make_shared<CObject>();
    NoEvent event;
    native_function(object.get());
    event_callback(object.get(), event);
    class_callback(object.get(), nativeType);
}

}  // namespace orvane
