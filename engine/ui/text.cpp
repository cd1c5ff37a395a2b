#include "engine/ui/text.h"

#include "engine/core/type_registry.h"

namespace engine {

void RegisterTextType() {
    TypeRegistry::Instance().Register<Text>("Text").Field("text", &Text::text_);
}

namespace {
// Templates find the component by name.
[[maybe_unused]] const bool kRegistered = (RegisterTextType(), true);
}  // namespace

}  // namespace engine
