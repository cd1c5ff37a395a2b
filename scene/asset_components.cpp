/*
 * Releases the records held by the character, building, asset map and scene components, and sends
 * the scene's specular settings to global shader properties. Lists whose records need disposing go
 * through DisposeEachAndRelease, the others through Release.
 */
#include "engine/core/application.h"
#include "engine/render/shader.h"
#include "engine/render/shader_property.h"
#include "scene/asset_map.h"
#include "scene/asset_scene.h"
#include "scene/build.h"
#include "scene/internal/record_lists.h"
#include "scene/role.h"
#include "scene/role_ma.h"

namespace Orvane::Tools::Model {

using detail::DisposeAndDrop;
using detail::DisposeEachAndRelease;
using detail::Release;

// Inside the class the member ClipConfig hides the type of the same name, hence the Model::
// qualifier.
Role::Role() : ClipConfig(std::make_shared<Model::ClipConfig>()) {}

void Role::ReleaseRecords() {
    DisposeEachAndRelease(CommonAssets);  // each as the material config it is
    DisposeEachAndRelease(RenderConfigs);
    Release(Bones);
    Release(Effects);
    DisposeAndDrop(ClipConfig);
}

void RoleMa::ReleaseRecords() {
    DisposeEachAndRelease(MatConfigs);
}

void Build::ReleaseRecords() {
    DisposeEachAndRelease(RenderConfigs);
    Release(Effects);
    Release(Roles);
}

void AssetMap::ReleaseRecords() {
    Release(TexList);
    DisposeEachAndRelease(Mats);
    DisposeEachAndRelease(Atlas);
}

void AssetScene::OnCreate() {
    glossId_ = engine::PropertyId("_GlobalGloss");
    shininessId_ = engine::PropertyId("_GlobalShininess");
    specColorId_ = engine::PropertyId("_Global_SpecColor");
    specLightDirId_ = engine::PropertyId("_GlobalSpecLightDir");
    // Has to follow the lookups above, because PushGlobals returns while glossId_ is negative.
    // That one id stands for all four, which are set together.
    PushGlobals();
}

void AssetScene::PushGlobals() const {
    if (glossId_ < 0) return;  // not created yet: OnCreate pushes them
    engine::Shader::SetGlobalFloat(glossId_, Gloss);
    engine::Shader::SetGlobalFloat(shininessId_, Shininess);
    engine::Shader::SetGlobalColor(specColorId_, SpecColor.toColor());
    engine::Shader::SetGlobalVector(specLightDirId_, SpecLightDir);
}

// Repeating the push lets edits to the settings show while authoring. Elsewhere this callback does
// nothing, so a value changed at run time needs its own PushGlobals call.
void AssetScene::OnFrame() {
    if (engine::Application::isAuthoringEnvironment()) PushGlobals();
}

void AssetScene::ReleaseRecords() {
    Release(MatConfigs);
    Release(Effects);
    DisposeEachAndRelease(decorConfigs);
    Release(decorPath);
}

}  // namespace Orvane::Tools::Model
