/*
 * Finds the enabled lights through the current engine, takes a light's direction from its
 * transform, and registers the component's properties by name during static initialization.
 */
#include "engine/render/light.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"

namespace engine {

std::vector<Light*> Light::allLights() {
    // With no engine running the list is empty, so callers need no check of their own.
    Engine* engine = Engine::currentOrNull();
    return engine ? engine->FindComponents<Light>() : std::vector<Light*>{};
}

Vector3 Light::direction() const {
    return transform().forward();
}

void RegisterLightType() {
    TypeRegistry::Instance()
        .Register<Light>("Light")
        .Property("type", &Light::type, &Light::setType)
        .Property("color", &Light::color, &Light::setColor)
        .Property("intensity", &Light::intensity, &Light::setIntensity)
        .Property("range", &Light::range, &Light::setRange)
        .Property("shadows", &Light::shadows, &Light::setShadows);
}

namespace {
[[maybe_unused]] const bool kLightRegistered = (RegisterLightType(), true);
}  // namespace

}  // namespace engine
