// A module the authoring tools leave as a plain file.
#include "engine/core/type_registry.h"

namespace {

struct PlainFileRecord {
    int value = 0;
};

}  // namespace

extern "C" void orvane_module_register(engine::TypeRegistry& registry) {
    registry.Register<PlainFileRecord>("PlainFileRecord").Field("value", &PlainFileRecord::value);
}
