// A module whose registration fails.
#include "engine/base/errors.h"
#include "engine/core/type_registry.h"

extern "C" void orvane_module_register(engine::TypeRegistry&) {
    throw engine::InvalidOperationError("this module refuses to register");
}
