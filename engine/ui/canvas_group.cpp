/*
 * Combines the canvas groups above an object into one alpha and two yes-or-no answers. The three
 * static queries share ForEachGroup, which climbs from the object to the root and lets a visitor
 * stop it early. Nothing is cached, so a changed group counts at the next query.
 */
#include "engine/ui/canvas_group.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/math/mathf.h"
#include "engine/ui/canvas_renderer.h"

namespace engine {

// NaN gives full opacity, since it would otherwise spread through every product in AlphaOf.
void CanvasGroup::setAlpha(float alpha) {
    alpha_ = std::isnan(alpha) ? 1.0f : Mathf::Clamp01(alpha);
}

namespace {

// Walks the enabled groups from `object` upward, stopping after one that ignores its parents.
template <class Visit>
void ForEachGroup(const SceneObject& object, Visit visit) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        // Selectables ask this every frame, and most objects have no group: skip those without copying
        // their component list.
        if (!t->sceneObject().GetComponent<CanvasGroup>()) continue;
        for (Component* component : t->sceneObject().components()) {
            auto* group = dynamic_cast<CanvasGroup*>(component);
            // The check above finds disabled groups too, so each one is tested here.
            if (!group || !group->enabled()) continue;
            // The group is visited before its ignoreParentGroups is read, so it still counts
            // itself and cuts off only what follows.
            if (!visit(*group) || group->ignoreParentGroups()) return;
        }
    }
}

}  // namespace

float CanvasGroup::AlphaOf(const SceneObject& object) {
    float alpha = 1.0f;
    // The comma makes the visitor return true, so all groups multiply in: 0.5 inside 0.5 gives
    // 0.25.
    ForEachGroup(object, [&](const CanvasGroup& group) { return alpha *= group.alpha(), true; });
    return alpha;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject& object) {
    bool allows = true;
    // The assigned value is also the return value, so the first group that refuses ends the walk
    // and its false stands.
    ForEachGroup(object, [&](const CanvasGroup& group) { return allows = group.blocksRaycasts(); });
    return allows;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    bool allows = true;
    ForEachGroup(object, [&](const CanvasGroup& group) { return allows = group.interactable(); });
    return allows;
}

void CanvasGroup::OnEnabled() {
    if (Engine* engine = Engine::currentOrNull()) CanvasRenderer::Of(*engine).Track(*this, true);
}

void CanvasGroup::OnDisabled() {
    if (Engine* engine = Engine::currentOrNull()) CanvasRenderer::Of(*engine).Track(*this, false);
}

// Alpha is registered through its setter, so values set this way are clamped as well; the plain
// flags need no check.
void RegisterCanvasGroupType() {
    TypeRegistry::Instance()
        .Register<CanvasGroup>("CanvasGroup")
        .Property("alpha", &CanvasGroup::alpha, &CanvasGroup::setAlpha)
        .Field("interactable", &CanvasGroup::interactable_)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
}

namespace {
[[maybe_unused]] const bool kRegistered = (RegisterCanvasGroupType(), true);
}  // namespace

}  // namespace engine
