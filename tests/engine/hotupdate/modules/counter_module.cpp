// A second module, loaded after the first, with a plain (non-component) class.
#include "engine/core/type_registry.h"

namespace {

struct CounterSettings {
    int limit = 3;
};

}  // namespace

extern "C" void orvane_module_register(engine::TypeRegistry& registry) {
    registry.Register<CounterSettings>("CounterSettings").Field("limit", &CounterSettings::limit);
}
