#include "engine/render/light.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"

namespace engine {

std::vector<Light*> Light::allLights() {
    Engine* engine = Engine::currentOrNull();
    return engine ? engine->FindComponents<Light>() : std::vector<Light*>{};
}

Vector3 Light::direction() const {
    return transform().forward();
}

}  // namespace engine
