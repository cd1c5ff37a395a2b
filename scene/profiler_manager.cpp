/*
 * Switches a scene between quality levels. SetLigthShadows sets the global shader state, then
 * ApplyResources brings the two scenery groups and the gathered lights into line with it. The
 * lights come from InitData, which runs at creation, so a light added later is missed until
 * InitData runs again. The scenery groups are not filled by this code.
 */
#include "scene/profiler_manager.h"

#include "engine/core/transform.h"
#include "engine/render/shader.h"
#include "scene/core_utility.h"
#include "scene/scene_types.h"

namespace Orvane::Tools::Model {

namespace {

constexpr const char* kShadowKeyword = "_SHADOW";

void SetActiveIfChanged(engine::SceneObject& object, bool active) {
    if (object.activeSelf() != active) object.SetActive(active);
}

}  // namespace

ProfilerManager::ProfilerManager() {
    orvane::RegisterSceneTypes();
}

void ProfilerManager::OnCreate() {
    InitData();
}

void ProfilerManager::InitData() {
    // Cleared first, so that a second call does not list a light twice.
    rendererLights.clear();
    CoreUtility::ForEach(&transform(), [this](engine::Transform& node) {
        for (engine::Light* light : node.sceneObject().GetComponents<engine::Light>())
            rendererLights.emplace_back(light);
        return false;
    });
}

void ProfilerManager::SetLigthShadows(Profiler level) {
    profiler = level;
    switch (level) {
        case Profiler::Low:
            engine::Shader::DisableKeyword(kShadowKeyword);
            engine::Shader::setGlobalMaximumLOD(100);
            ApplyResources(engine::LightShadows::kNone, false);
            break;
        case Profiler::Medium:
            engine::Shader::DisableKeyword(kShadowKeyword);
            engine::Shader::setGlobalMaximumLOD(200);
            ApplyResources(engine::LightShadows::kNone, false);
            break;
        case Profiler::High:
            engine::Shader::EnableKeyword(kShadowKeyword);
            engine::Shader::setGlobalMaximumLOD(300);
            ApplyResources(engine::LightShadows::kSoft, true);
            break;
    }
}

// The two groups end up opposite: `active` true hides the low one and shows the high one. An empty
// handle is skipped.
void ProfilerManager::ApplyResources(engine::LightShadows shadow, bool active) {
    for (const engine::Handle<engine::SceneObject>& object : lowResoures) {
        if (object) SetActiveIfChanged(*object, !active);
    }
    for (const engine::Handle<engine::SceneObject>& object : highResoure) {
        if (object) SetActiveIfChanged(*object, active);
    }
    for (const engine::Handle<engine::Light>& light : rendererLights) {
        if (light && light->shadows() != shadow) light->setShadows(shadow);
    }
}

void ProfilerManager::OnDisabled() {
    ClearLists();
}

void ProfilerManager::OnDestroyed() {
    ClearLists();
}

// Once the lists are empty, a level change reaches only the shader keyword and the level-of-detail
// limit. InitData fills the lights again, but not the scenery groups.
void ProfilerManager::ClearLists() {
    rendererLights.clear();
    lowResoures.clear();
    highResoure.clear();
}

}  // namespace Orvane::Tools::Model
