/*
 * Builds and tears down the asset configuration records. Constructors fill the shared sub-records
 * with new instances, and the Dispose methods pass lists to Release and shared sub-records to
 * DisposeAndDrop.
 */
#include "scene/action.h"
#include "scene/atlas_config.h"
#include "scene/effect_config.h"
#include "scene/internal/record_lists.h"
#include "scene/mat_config.h"
#include "scene/packaging_configs.h"
#include "scene/renderer_config.h"

namespace Orvane::Tools::Model {

using detail::DisposeAndDrop;
using detail::Release;

void ActionData::Dispose() {
    Release(ActionEvents);
}

// Hit and Fire start as two separate records, so filling one leaves the other untouched.
Action::Action() : Hit(std::make_shared<ActionData>()), Fire(std::make_shared<ActionData>()) {}

void Action::Dispose() {
    Release(Effects);
    DisposeAndDrop(Hit);
    DisposeAndDrop(Fire);
}

void MatConfig::Dispose() {
    Release(Configs);
}

void EffectMatConfig::Dispose() {
    Release(Renderers);
    Release(Configs);
}

void AtlasConfig::Dispose() {
    Release(NodeConfigs);
}

void ClipConfig::Dispose() {
    Release(Clips);
}

// Mat is non-null from construction, so code can fill it without creating it first; after Dispose
// that no longer holds.
RendererConfig::RendererConfig() : Mat(std::make_shared<MatConfig>()) {}

void RendererConfig::Dispose() {
    DisposeAndDrop(Mat);
}

BuildRendererConfig::BuildRendererConfig() : Mat(std::make_shared<MatConfig>()) {}

void BuildRendererConfig::Dispose() {
    DisposeAndDrop(Mat);
    Release(Skins);
}

MaskRendererConfig::MaskRendererConfig() : Mat(std::make_shared<MatConfig>()) {}

void SceneConfig::Dispose() {
    Release(sceneAssets);
}

}  // namespace Orvane::Tools::Model
